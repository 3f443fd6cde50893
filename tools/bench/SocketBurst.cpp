// How long our Socket.IO client takes to hand a burst of server events to the main thread, stepped at 60 frames
// a second as the app steps it.
//   zorvik-bench-socket ORIGIN TOKEN [EVENTS]
// The server must answer the event "burst" (a count) with that many "tick" events. Once connected, a first burst
// goes untimed, to warm the server and the client; then it prints {"ready":true}. Each line read from standard
// input asks for one burst, answered with one JSON line: {"ms":N}, from the emit to the last event handled.
// It ends at the end of its input. The reference takes the same lines, so that the two can be timed in turns.
#include "BenchProcess.h"

#include "engine/Engine.h"
#include "platform/socketio/SocketClient.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <unistd.h>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: zorvik-bench-socket ORIGIN TOKEN [EVENTS]\n");
        return 2;
    }
    const int events = args.size() > 3 ? args[3].toInt() : 10000;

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

    double emittedAt = 0;  // ms; 0 while no burst runs
    bool warming = true;
    int asked = 0;  // bursts asked for on standard input and not yet begun
    bool inputEnded = false;
    const auto burst = [&] {
        received = 0;
        emittedAt = SteadyMilliseconds();
        client.Emit(QStringLiteral("burst"), events);
    };

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            inputEnded = true;
            input.setEnabled(false);
            return;
        }
        for (ssize_t at = 0; at < read; ++at)
            asked += buffer[at] == '\n';
    });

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
            const double ms = SteadyMilliseconds() - emittedAt;
            emittedAt = 0;
            if (warming)
                std::printf("{\"ready\":true}\n");
            else
                std::printf("{\"ms\":%.1f}\n", ms);
            std::fflush(stdout);
            warming = false;
        }
        if (emittedAt)
            return;
        if (warming) {
            burst();
        } else if (asked > 0) {
            --asked;
            burst();
        } else if (inputEnded) {
            QGuiApplication::quit();
        }
    });
    frames.start(16);
    QTimer::singleShot(600000, &app, [] {
        std::fprintf(stderr, "the bursts did not all come within ten minutes\n");
        QGuiApplication::exit(1);
    });
    return QGuiApplication::exec();
}
