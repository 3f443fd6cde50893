#include "app/AppShell.h"

#include "app/KeyboardLayouts.h"
#include "app/SceneList.h"
#include "app/Startup.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/Device.h"
#include "ui/Picture.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTouchEvent>

#include <algorithm>
#include <chrono>

AppShell::AppShell(Options options) {
    qml = std::make_unique<QQmlEngine>();
    qml->addImportPath(QStringLiteral("qrc:/"));
    window = std::make_unique<QQuickWindow>();
    window->setTitle(QStringLiteral("ZORVIK"));
    window->setColor(QColor("#0B0618"));
    window->resize(options.width, options.height);
    qml->setIncubationController(&incubation);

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

    // The scene-graph update is the polish on the main thread, from the window's update request until the
    // window reports its animations done, and the sync, which the render thread runs while the main thread waits
    // for it. The wait for the render thread to finish drawing the frame before is rasterising, not counted.
    connect(
        window.get(), &QQuickWindow::afterAnimating, this,
        [this] {
            polishMs = polishClock.isValid() ? double(polishClock.nsecsElapsed()) / 1e6 : 0;
            polishClock.invalidate();
        },
        Qt::DirectConnection);
    connect(
        window.get(), &QQuickWindow::beforeSynchronizing, this, [this] { syncClock.start(); }, Qt::DirectConnection);
    connect(
        window.get(), &QQuickWindow::afterSynchronizing, this,
        [this] {
            const double ms = std::exchange(polishMs, 0.0) + double(syncClock.nsecsElapsed()) / 1e6;
            const std::lock_guard lock(costMutex);
            updateCosts.push_back(ms);
            if (updateCosts.size() > CostWindow)
                updateCosts.erase(updateCosts.begin());
            if (!workCosts.empty())
                workCosts.back() += ms;  // the update that follows a step belongs to its frame
        },
        Qt::DirectConnection);
    connect(
        window.get(), &QQuickWindow::frameSwapped, this,
        [this] {
            ++framesDrawn;
            const qint64 now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
            const std::lock_guard lock(costMutex);
            if (!milestones.firstFrameNs) {
                milestones.firstFrameNs = now;
                KeepLargeBlocksApart();
            }
            if (!sceneToShow.isEmpty()) {
                milestones.scene = std::exchange(sceneToShow, QString());
                milestones.sceneShownNs = now;
            }
        },
        Qt::DirectConnection);
    connect(engine.get(), &Engine::SceneChanged, this, [this](const QString& name) {
        const std::lock_guard lock(costMutex);
        sceneToShow = name;
    });

    frameTimer.setTimerType(Qt::PreciseTimer);
    frameTimer.setInterval(16);
    connect(&frameTimer, &QTimer::timeout, this, &AppShell::Tick);
    engine->LoadScene(options.firstScene);
    clock.start();
    frameTimer.start();
    AddKeyboardWhenFirstTyped();
}

AppShell::~AppShell() {
    frameTimer.stop();
    engine.reset();
}

void AppShell::Show() {
    window->show();
    window->requestActivate();  // text input and the on-screen keyboard follow the active window
}

void AppShell::ShowShareSheet(const QString& title, const QString& text, std::function<void()> copy) {
    QQmlComponent sheet(qml.get(), QUrl(QStringLiteral("qrc:/Zorvik/Ui/Sheet.qml")));
    QObject* created =
        sheet.createWithInitialProperties({{QStringLiteral("title"), title}, {QStringLiteral("text"), text}});
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        Log::Warning(QStringLiteral("The share sheet could not be shown: ") + sheet.errorString());
        delete created;
        return;
    }
    delete shareSheet;
    shareSheet = item;
    shareCopy = std::move(copy);
    item->setParent(stage);
    item->setParentItem(stage);
    connect(item, SIGNAL(closed()), item, SLOT(deleteLater()));
    connect(item, SIGNAL(copyRequested()), this, SLOT(CopyShared()));
}

void AppShell::CopyShared() {
    if (shareCopy)
        shareCopy();
}

// On a desktop the on-screen keyboard is Qt's virtual keyboard, loaded at run time as a plugin when the input
// method asks for it; it lies over the bottom of the window as a phone's keyboard would. It takes some 45 ms to
// make and holds over 10 MB, so it is made when a text input first takes the focus, and then stays.
void AppShell::AddKeyboardWhenFirstTyped() {
    if (qEnvironmentVariable("QT_IM_MODULE") != QLatin1String("qtvirtualkeyboard"))
        return;
    keyboardWatch = connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, [this](QObject* focused) {
        if (!focused)
            return;
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(focused, &query);
        if (!query.value(Qt::ImEnabled).toBool())
            return;  // not a text input
        disconnect(keyboardWatch);
        AddKeyboard();
    });
}

void AppShell::AddKeyboard() {
    // The keyboard's word suggestions want a spelling dictionary for its language, which a desktop may lack;
    // the inputs here are numbers, codes and names, so it types plainly without one and need not say so.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.virtualkeyboard.hunspell.warning=false"));
    QQmlComponent panel(qml.get());
    panel.setData(R"(
import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Settings
InputPanel {
    z: 1000
    width: parent ? parent.width : 0
    y: active && parent ? parent.height - height : (parent ? parent.height : 0)
    function useLayouts(path) { VirtualKeyboardSettings.layoutPath = path }
})",
                  QUrl());
    auto* keyboard = qobject_cast<QQuickItem*>(panel.create());
    if (!keyboard) {
        Log::Warning(QStringLiteral("The on-screen keyboard could not be loaded: ") + panel.errorString());
        return;
    }
    keyboard->setParent(window.get());
    keyboard->setParentItem(window->contentItem());
    // The keyboard's layouts are there once it has been made.
    keyboardLayouts = std::make_unique<QTemporaryDir>();
    const QString layouts = keyboardLayouts->isValid() ? MakeKeyboardLayouts(keyboardLayouts->path()) : QString();
    if (!layouts.isEmpty())
        QMetaObject::invokeMethod(keyboard, "useLayouts", Q_ARG(QVariant, layouts));
    // Made after the input took the focus: it reads that input's hints (digits, a phone number) anew.
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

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
        ShowSharpPictures(1);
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
    ShowSharpPictures(scale);
}

// The larger of each built-in picture's two files where the scaled-up canvas would blur the smaller.
void AppShell::ShowSharpPictures(double stageScale) {
    PictureScale::Instance()->SetPixelsPerUnit(stageScale * window->effectiveDevicePixelRatio());
}

void AppShell::Tick() {
    const double seconds = double(clock.restart()) / 1000.0;
    QElapsedTimer cost;
    cost.start();
    engine->Step(seconds);
    const double ms = double(cost.nsecsElapsed()) / 1e6;
    {
        const std::lock_guard lock(costMutex);
        for (std::vector<double>* costs : {&stepCosts, &workCosts}) {
            costs->push_back(ms);
            if (costs->size() > CostWindow)
                costs->erase(costs->begin());
        }
    }
    // Right after the step that began it, so that the next step can already show the scene made.
    if (incubation.incubatingObjectCount())
        incubation.incubateFor(IncubationSliceMs);
}

AppShell::FrameCosts AppShell::Costs() const {
    const std::lock_guard lock(costMutex);
    return {stepCosts, updateCosts, workCosts, framesDrawn.load()};
}

void AppShell::ResetCosts() {
    const std::lock_guard lock(costMutex);
    stepCosts.clear();
    updateCosts.clear();
    workCosts.clear();
    framesDrawn = 0;
}

AppShell::Milestones AppShell::Shown() const {
    const std::lock_guard lock(costMutex);
    return milestones;
}

// A phone's keyboard is not part of the app: a press on it is no press on a scene.
bool AppShell::OnKeyboard(QPointF windowPosition) const {
    const Device* device = Device::Current();
    return device && device->KeyboardVisible() && device->KeyboardArea().contains(windowPosition);
}

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && !OnKeyboard(mouse->scenePosition()))
                engine->ReportPointerPress(mouse->scenePosition());
            break;
        }
        case QEvent::TouchBegin: {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (!touch->points().isEmpty() && !OnKeyboard(touch->points().first().scenePosition()))
                engine->ReportPointerPress(touch->points().first().scenePosition());
            break;
        }
        case QEvent::UpdateRequest:
            if (watched == window.get())
                polishClock.start();
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                engine->ReportBackKey();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
