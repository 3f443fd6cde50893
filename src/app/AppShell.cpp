#include "app/AppShell.h"

#include "app/SceneList.h"
#include "engine/Engine.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

#include <algorithm>

AppShell::AppShell(Options options) {
    qml = std::make_unique<QQmlEngine>();
    qml->addImportPath(QStringLiteral("qrc:/"));
    window = std::make_unique<QQuickWindow>();
    window->setTitle(QStringLiteral("ZORVIK"));
    window->setColor(QColor("#0B0618"));
    window->resize(options.width, options.height);
    qml->setIncubationController(window->incubationController());

    stage = new QQuickItem(window->contentItem());
    stage->setObjectName(QStringLiteral("Stage"));
    stage->setClip(true);
    stage->setTransformOrigin(QQuickItem::TopLeft);
    engine = std::make_unique<Engine>(*qml, *stage);
    RegisterScenes(*engine);

    connect(window.get(), &QQuickWindow::widthChanged, this, &AppShell::Fit);
    connect(window.get(), &QQuickWindow::heightChanged, this, &AppShell::Fit);
    Fit();

    window->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        engine->ReportFocus(active);
        engine->ReportPause(!active);
    });

    frameTimer.setTimerType(Qt::PreciseTimer);
    frameTimer.setInterval(16);
    connect(&frameTimer, &QTimer::timeout, this, &AppShell::Tick);
    engine->LoadScene(options.firstScene);
    clock.start();
    frameTimer.start();
}

AppShell::~AppShell() {
    frameTimer.stop();
    engine.reset();
}

void AppShell::Show() { window->show(); }

void AppShell::SetPortrait(bool value) {
    if (portrait == value)
        return;
    portrait = value;
    const QSize size = window->size();
    window->resize(size.height(), size.width());
}

// Scales the canvas so that it is 720 units high; wider windows show more of it, up to 21:9.
void AppShell::Fit() {
    const double windowWidth = window->width();
    const double windowHeight = window->height();
    if (windowWidth <= 0 || windowHeight <= 0)
        return;
    if (portrait) {
        stage->setScale(1);
        stage->setSize({windowWidth, windowHeight});
        stage->setPosition({0, 0});
        return;
    }
    double scale = windowHeight / CanvasHeight;
    double canvasWidth = windowWidth / scale;
    if (canvasWidth < MinCanvasWidth) {
        canvasWidth = MinCanvasWidth;
        scale = windowWidth / MinCanvasWidth;
    }
    canvasWidth = std::min(canvasWidth, MaxCanvasWidth);
    stage->setScale(scale);
    stage->setSize({canvasWidth, CanvasHeight});
    stage->setPosition({(windowWidth - canvasWidth * scale) / 2, (windowHeight - CanvasHeight * scale) / 2});
}

void AppShell::Tick() {
    const double seconds = double(clock.restart()) / 1000.0;
    engine->Step(seconds);
}

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                engine->ReportPointerPress(mouse->scenePosition());
            break;
        }
        case QEvent::TouchBegin: {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (!touch->points().isEmpty())
                engine->ReportPointerPress(touch->points().first().scenePosition());
            break;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                engine->ReportBackKey();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
