// zorvik-drive: the app with its scenes in real time, pointed at a server of the caller's choosing and driven
// one command a line from standard input. For tests, benchmarks and screenshots.
#include "Driver.h"

#include "app/AppShell.h"
#include "app/Startup.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    PrepareProcess();
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"server", "Origin of the game server, e.g. http://127.0.0.1:8765", "ORIGIN"});
    options.addOption({"data", "Folder that holds the app's stored entries", "DIR"});
    options.addOption({"size", "Window size, e.g. 1280x720", "WxH", "1280x720"});
    options.process(app);
    if (!ConfigureServer(options.value("server"))) {
        std::fprintf(stderr, "zorvik-drive: cannot use the server %s\n", qPrintable(options.value("server")));
        return 2;
    }
    LoadResources();
    OpenDevice(options.value("data"));

    AppShell::Options shellOptions;
    const QStringList size = options.value("size").split(u'x');
    shellOptions.width = size.value(0).toInt() > 0 ? size.value(0).toInt() : 1280;
    shellOptions.height = size.value(1).toInt() > 0 ? size.value(1).toInt() : 720;
    AppShell shell(shellOptions);
    AttachDevice(shell);
    shell.Show();

    Driver driver(shell);
    QObject::connect(&driver, &Driver::Answered, [](const QByteArray& line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    QObject::connect(&driver, &Driver::QuitRequested, &app, &QGuiApplication::quit, Qt::QueuedConnection);

    // Standard input is read on a thread of its own; each line runs on the main thread. The reader hands lines to
    // the driver only while it lives: a line that comes after the quit finds the hand-over closed.
    struct HandOver {
        std::mutex mutex;
        bool open = true;
    };
    static auto* handOver = new HandOver;  // never destroyed: the detached reader may outlive main()
    const auto hand = [](const std::function<void()>& post) {
        const std::lock_guard lock(handOver->mutex);
        if (handOver->open)
            post();
    };
    std::thread reader([hand, &driver] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString command = QString::fromStdString(line);
            hand([&driver, &command] {
                QMetaObject::invokeMethod(
                    &driver, [&driver, command] { driver.Run(command); }, Qt::QueuedConnection);
            });
        }
        // The end of input quits once every command before it has answered.
        hand([&driver] { QMetaObject::invokeMethod(&driver, &Driver::Finish, Qt::QueuedConnection); });
    });
    reader.detach();
    const int exitCode = QGuiApplication::exec();
    const std::lock_guard lock(handOver->mutex);
    handOver->open = false;
    return exitCode;
}
