#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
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
    // update (polish and sync), without rasterising; and how many frames were drawn.
    struct FrameCosts {
        std::vector<double> stepMs;
        std::vector<double> updateMs;
        long long framesDrawn = 0;
    };
    FrameCosts Costs() const;
    void ResetCosts();

    static constexpr double CanvasHeight = 720;
    static constexpr double MinCanvasWidth = 1280;
    static constexpr double MaxCanvasWidth = 1680;

private slots:
    void CopyShared();

private:
    void Fit();
    void Tick();
    void AddKeyboard();
    bool OnKeyboard(QPointF windowPosition) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* stage = nullptr;
    std::unique_ptr<Engine> engine;
    QTimer frameTimer;
    QElapsedTimer clock;
    bool portrait = false;
    QPointer<QQuickItem> shareSheet;
    std::function<void()> shareCopy;

    static constexpr std::size_t CostWindow = 1200;  // frames kept
    mutable std::mutex costMutex;
    std::vector<double> stepCosts;
    std::vector<double> updateCosts;
    QElapsedTimer updateClock;
    std::atomic<long long> framesDrawn{0};
};
