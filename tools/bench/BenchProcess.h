#pragma once

#include <chrono>
#include <fstream>
#include <string>

// The monotonic clock, which node's process.hrtime reads too, in milliseconds.
inline double SteadyMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// This process's resident memory, in kilobytes; 0 where /proc does not tell.
inline long long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return 0;
}
