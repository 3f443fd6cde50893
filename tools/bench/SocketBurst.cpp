// How long our Socket.IO client takes to hand 10,000 server events to the main thread, stepped at 60 frames a
// second as the app steps it.
//   zorvik-bench-socket ORIGIN TOKEN [EVENTS [RUNS]]
// The server must answer the event "burst" (a count) with that many "tick" events. Prints one JSON line: the
// milliseconds of each run, from the emit to the last event handled. A first burst goes untimed: it warms the
// server as well as the client, so that neither this program nor the reference after it meets a cold server.
#include "BenchProcess.h"

#include "engine/Engine.h"
#include "platform/socketio/SocketClient.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: zorvik-bench-socket ORIGIN TOKEN [EVENTS [RUNS]]\n");
        return 2;
    }
    const int events = args.size() > 3 ? args[3].toInt() : 10000;
    const int runs = args.size() > 4 ? args[4].toInt() : 3;

    QQmlEngine qml;
    QQuickItem stage;
    Engine engine(qml, stage);
    SocketClient client;
    int received = 0;
    client.On(QStringLiteral("tick"),
              [&received](const SocketEvent& event) { received += event.Argument(0).contains("i") ? 1 : 0; });
    SocketOptions options;
    options.origin = args[1];
    options.auth = {{"token", args[2].toStdString()}};
    const auto connecting = client.Connect(options);

    std::vector<double> times;  // ms
    double emittedAt = 0;       // ms
    bool warming = true;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        engine.Step(1.0 / 60);
        if (!connecting->Done())
            return;
        if (!connecting->Succeeded()) {
            std::fprintf(stderr, "no connection: %s\n", qPrintable(connecting->Error()));
            QGuiApplication::exit(1);
            return;
        }
        if (emittedAt && received >= events) {
            if (!std::exchange(warming, false))
                times.push_back(SteadyMilliseconds() - emittedAt);
            emittedAt = 0;
        }
        if (!emittedAt && int(times.size()) == runs) {
            QStringList list;
            for (double ms : times)
                list << QString::number(ms, 'f', 1);
            std::printf("{\"ms\":[%s]}\n", qPrintable(list.join(u',')));
            std::fflush(stdout);
            QGuiApplication::quit();
        } else if (!emittedAt) {
            received = 0;
            emittedAt = SteadyMilliseconds();
            client.Emit(QStringLiteral("burst"), events);
        }
    });
    frames.start(16);
    QTimer::singleShot(120000, &app, [] {
        std::fprintf(stderr, "the events did not all come within two minutes\n");
        QGuiApplication::exit(1);
    });
    return QGuiApplication::exec();
}
