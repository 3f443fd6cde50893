// The reference that start-up and memory are measured against: an empty Qt Quick window with one label.
// Prints one JSON line once it has drawn its first frame and settled: when that frame was drawn (the
// monotonic clock, in milliseconds) and how much memory the process holds then.
#include "BenchProcess.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlEngine qml;
    QQuickWindow window;
    window.resize(1280, 720);
    QQmlComponent label(&qml);
    label.setData("import QtQuick\nText { x: 40; y: 40; text: \"Hello\"; font.pixelSize: 32; color: \"white\" }", {});
    auto* item = qobject_cast<QQuickItem*>(label.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(label.errorString()));
        return 1;
    }
    item->setParentItem(window.contentItem());

    double firstFrame = 0;  // ms
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            if (firstFrame)
                return;
            firstFrame = SteadyMilliseconds();
            // The memory once the first frame is done and the process is at rest.
            QTimer::singleShot(1500, &app, [&] {
                std::printf("{\"firstFrameAt\":%.3f,\"residentKb\":%lld}\n", firstFrame, ResidentKilobytes());
                std::fflush(stdout);
                QGuiApplication::quit();
            });
        },
        Qt::QueuedConnection);
    window.show();
    return QGuiApplication::exec();
}
