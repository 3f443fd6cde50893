#pragma once

#include <QByteArray>

#include <time.h>

#include <algorithm>
#include <functional>
#include <limits>

// Two JSON texts of the same length: `count` distinct keys, sent out of order as a server may send them, in objects
// of `perObject` members side by side, and a list of as many numbers. A reader whose key lookup is linear takes ten
// times longer over the first at a thousand keys an object, and that grows with the keys of an object.
struct ManyKeys {
    QByteArray objects = "[{";
    QByteArray numbers = "[";

    ManyKeys(int count, int perObject) {
        for (int i = 0; i < count; ++i) {
            const QByteArray key = "k" + QByteArray::number(qint64(i) * 7919 % count);
            const bool first = i % perObject == 0;
            objects += (i == 0 ? "\"" : first ? "},{\"" : ",\"") + key + "\":1";
            numbers += (i ? "," : "") + QByteArray::number(1000000 + i) + QByteArray(key.size() - 4 + 2 * first, ' ');
        }
        objects += "}]";
        numbers += "  ]";
    }

    // The processor time of this thread in the fastest of five runs of `read`, in ns: the run least disturbed by
    // the rest of the machine, and none of the time that a busy machine gave to other threads counted in it.
    static double Fastest(const std::function<void()>& read) {
        double best = std::numeric_limits<double>::max();
        for (int run = 0; run < 5; ++run) {
            const double start = ThreadNanoseconds();
            read();
            best = std::min(best, ThreadNanoseconds() - start);
        }
        return best;
    }

    static double ThreadNanoseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
    }
};
