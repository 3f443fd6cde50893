#pragma once

#include "engine/Routine.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class Component;
class QQmlComponent;
class QQmlEngine;
class QQmlIncubator;
class QQuickItem;
class SceneObject;

// A scene load started in the background; `done` turns true in the frame that the new scene replaces the old.
struct SceneLoad {
    QString name;
    bool done = false;
    bool failed = false;
};

// The frame's pointer and back-key input, as the platform reported it since the previous frame.
struct FrameInput {
    bool pointerPressed = false;  // left button or primary touch went down
    QPointF pointerPosition;      // window pixels, y down
    bool backPressed = false;     // Escape, which carries the phone's back key
};

// The scene layer's heart: owns the frame, the loaded scenes, the objects kept across scenes, the routines
// and the queue of work handed over from other threads. One engine runs per process; tests make their own
// and step it by hand.
class Engine : public QObject {
    Q_OBJECT

public:
    Engine(QQmlEngine& qml, QQuickItem& stage);
    ~Engine() override;

    static Engine* Current();

    // The whole frame: starts, deliveries, OnFrame, routines, AfterFrame, layout, end-of-frame routines,
    // deferred destruction, scene change. `seconds` is the real time since the previous frame.
    void Step(double seconds);

    // Time
    long long Frame() const { return frame; }
    float DeltaTime() const { return deltaTime; }                  // scaled frame time, seconds
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }  // real frame time, seconds
    double Time() const { return time; }                           // scaled seconds since start
    double RealtimeSinceStartup() const { return realtime; }       // real seconds since start
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);
    qint64 UtcMilliseconds() const;  // the device's UTC clock in Unix milliseconds
    void SetUtcClock(std::function<qint64()> clock) { utcClock = std::move(clock); }
    std::mt19937& Random() { return random; }

    // Scenes are QML files registered by name; loading one replaces every loaded scene at the end of the frame.
    void RegisterScene(const QString& name, const QUrl& source);
    bool HasScene(const QString& name) const { return scenes.contains(name); }
    QString ActiveSceneName() const { return activeSceneName; }
    void LoadScene(const QString& name);
    std::shared_ptr<SceneLoad> LoadSceneInBackground(const QString& name);
    void KeepAcrossScenes(SceneObject* object);

    // Objects
    SceneObject* Instantiate(QQmlComponent* sceneTemplate, QQuickItem* parent);
    void Destroy(QObject* objectOrComponent);  // at the end of the frame
    std::vector<SceneObject*> Roots() const;   // kept objects first, then the loaded scenes, inactive included
    template <class T>
    T* FindFirst() const;

    // Brings every layout group up to date now.
    void UpdateLayouts();
    void MarkLayoutDirty(QObject* layout);

    // Work from any thread, run on the main thread in the next frame's delivery phase, in order.
    void Post(std::function<void()> work);

    // Input and application state, reported by the window.
    void ReportPointerPress(QPointF windowPosition);
    void ReportBackKey();
    const FrameInput& Input() const { return input; }
    void ReportPause(bool paused);
    void ReportFocus(bool focused);

    // Runs a handler and logs anything it throws, so that one failure ends that handler alone.
    static void Guard(const char* what, const std::function<void()>& handler);

    QQmlEngine& Qml() { return qml; }
    QQuickItem& Stage() { return stage; }

signals:
    void SceneChanged(const QString& name);
    void FrameDone();  // at the end of every Step

private:
    friend class SceneObject;
    friend class Component;
    friend class RoutineHandle;
    friend class RoutineState;

    void AddRoutine(std::shared_ptr<RoutineState> state);
    void ComponentAdded(Component* component);
    void ActivationChanged(SceneObject* object, bool nowActive);
    void StartLife(SceneObject* root);  // marks a new tree live and runs OnCreate and OnEnable where active
    void RunStarts();
    void RunDeliveries();
    void RunRoutines(bool endOfFrame);
    void RunDestruction();
    void RunSceneChange();
    void ActivateScene(SceneObject* root, const QString& name);
    void UnloadScenes();
    SceneObject* CreateScene(const QString& name, QQmlComponent*& component);
    std::vector<Component*> LiveComponents() const;

    QQmlEngine& qml;
    QQuickItem& stage;
    QQuickItem* keptLayer = nullptr;
    QQuickItem* sceneLayer = nullptr;

    long long frame = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double realtime = 0;
    float timeScale = 1;
    std::function<qint64()> utcClock;
    std::mt19937 random{std::random_device{}()};

    QHash<QString, QUrl> scenes;
    QString activeSceneName;
    QString pendingScene;
    std::shared_ptr<SceneLoad> pendingLoad;
    std::unique_ptr<QQmlIncubator> incubator;
    QQmlComponent* incubatingComponent = nullptr;
    std::vector<QPointer<QQmlComponent>> sceneComponents;

    std::vector<QPointer<Component>> components;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<QPointer<QObject>> doomed;
    std::vector<QPointer<QObject>> dirtyLayouts;

    QMutex postMutex;
    std::deque<std::function<void()>> posted;

    FrameInput input;
    FrameInput nextInput;
    bool inEndOfFramePhase = false;
    bool stepping = false;
};

#include "engine/SceneObject.h"

template <class T>
T* Engine::FindFirst() const {
    for (SceneObject* root : Roots()) {
        if (T* found = root->template FindInChildren<T>(true))
            return found;
    }
    return nullptr;
}
