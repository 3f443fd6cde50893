#include "base/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A sink that another thread is writing to when it is replaced: SetSink returns only once that line is written,
// and the replaced sink is never called again, so that whatever it writes to may go at once (a test fixture's
// list of lines, as it is destroyed).
TEST(Log, ASinkReplacedWhileAnotherThreadWritesToItRunsNoMore) {
    for (int round = 0; round < 3; ++round) {
        std::atomic<int> inside = 0;  // calls of the sink under way
        std::atomic<bool> gone = false;
        std::atomic<int> callsAfter = 0;
        Log::SetSink([&](Log::Level, const QString&) {
            ++inside;
            callsAfter += gone.load();
            std::this_thread::sleep_for(50ms);  // a sink that takes its time over a line
            --inside;
        });
        std::atomic<bool> stop = false;
        std::thread worker([&] {
            while (!stop) {
                Log::Info(QStringLiteral("Socket: could not connect"));
                std::this_thread::sleep_for(5ms);
            }
        });
        while (inside == 0)
            std::this_thread::yield();

        Log::SetSink({});
        const int stillInside = inside;
        gone = true;
        std::this_thread::sleep_for(30ms);  // the worker writes on meanwhile
        stop = true;
        worker.join();
        EXPECT_EQ(stillInside, 0) << "SetSink returned while the old sink was still writing a line";
        EXPECT_EQ(callsAfter, 0) << "the old sink was called after it was replaced";
    }
}

}  // namespace
