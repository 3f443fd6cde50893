#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <limits>

// Two JSON texts of the same length: an object of `count` distinct keys, sent out of order as a server may send
// them, and a list of as many numbers. A reader whose key lookup is linear takes a hundred times longer over the
// first at fifty thousand keys, and that grows with the square of the count.
struct ManyKeys {
    QByteArray object = "{";
    QByteArray numbers = "[";

    explicit ManyKeys(int count) {
        for (int i = 0; i < count; ++i) {
            const QByteArray key = "k" + QByteArray::number(qint64(i) * 7919 % count);
            object += (i ? ",\"" : "\"") + key + "\":1";
            numbers += (i ? "," : "") + QByteArray::number(1000000 + i) + QByteArray(key.size() - 4, ' ');
        }
        object += '}';
        numbers += ']';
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
