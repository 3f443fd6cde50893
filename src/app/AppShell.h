#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlIncubationController>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Engine;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QTemporaryDir;

// The phone-shaped window: a landscape canvas 720 units high and 1280 to 1680 wide, scaled to the window,
// the scene engine on it, and the frame clock that steps it sixty times a second, shown or hidden.
class AppShell : public QObject {
    Q_OBJECT

public:
    struct Options {
        QString firstScene = QStringLiteral("Splash");
        int width = 1280;
        int height = 720;
    };

    explicit AppShell(Options options);
    ~AppShell() override;

    void Show();
    QQuickWindow& Window() { return *window; }
    QQuickItem& Stage() { return *stage; }
    Engine& Scenes() { return *engine; }
    QQmlEngine& Qml() { return *qml; }

    // Turns the window between landscape and portrait, as a phone turns.
    void SetPortrait(bool portrait);
    // The desktop's share sheet over the canvas, with the text an app would receive; `copy` puts it on the
    // clipboard.
    void ShowShareSheet(const QString& title, const QString& text, std::function<void()> copy);

    // What the last frames cost us, for the test driver and benchmarks: the frame step and the scene-graph
    // update (polish and sync), without rasterising; the two together, frame by frame; and how many frames
    // were drawn.
    struct FrameCosts {
        std::vector<double> stepMs;
        std::vector<double> updateMs;
        std::vector<double> workMs;
        long long framesDrawn = 0;
    };
    FrameCosts Costs() const;
    void ResetCosts();

    // When the first frame was drawn, and the first frame of the latest scene, on the steady clock (nanoseconds;
    // 0 until then), so that a benchmark can time start-up and scene loads from outside.
    struct Milestones {
        qint64 firstFrameNs = 0;
        QString scene;
        qint64 sceneShownNs = 0;
    };
    Milestones Shown() const;

    static constexpr double CanvasHeight = 720;
    static constexpr double MinCanvasWidth = 1280;
    static constexpr double MaxCanvasWidth = 1680;

private slots:
    void CopyShared();

private:
    void Fit();
    void ShowSharpPictures(double stageScale);
    void Tick();
    void AddKeyboardWhenFirstTyped();
    void AddKeyboard();
    bool OnKeyboard(QPointF windowPosition) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A scene loaded in the background is made between frames in slices this long (ms): a table is made in one
    // or two, and the loader's counter still moves a few times a second on a slow phone.
    static constexpr int IncubationSliceMs = 150;
    QQmlIncubationController incubation;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* stage = nullptr;
    std::unique_ptr<Engine> engine;
    QTimer frameTimer;
    QElapsedTimer clock;
    bool portrait = false;
    QPointer<QQuickItem> shareSheet;
    QMetaObject::Connection keyboardWatch;
    std::unique_ptr<QTemporaryDir> keyboardLayouts;  // the keyboard's layouts, with a digits pad of our own
    std::function<void()> shareCopy;

    static constexpr std::size_t CostWindow = 1200;  // frames kept
    mutable std::mutex costMutex;
    std::vector<double> stepCosts;
    std::vector<double> updateCosts;
    std::vector<double> workCosts;
    QElapsedTimer polishClock;  // from the window's update request until its animations are done
    QElapsedTimer syncClock;    // on the render thread
    double polishMs = 0;
    std::atomic<long long> framesDrawn{0};
    Milestones milestones;
    QString sceneToShow;
};
