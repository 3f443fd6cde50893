#pragma once

#include <QByteArray>
#include <QElapsedTimer>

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

    // The time of the fastest of three runs of `read`, in ns: the one least disturbed by the rest of the machine.
    static double Fastest(const std::function<void()>& read) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer clock;
            clock.start();
            read();
            best = std::min(best, clock.nsecsElapsed());
        }
        return double(best);
    }
};
