#pragma once

#include "engine/Routine.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class Engine;
class SceneObject;

// Behaviour attached to a scene object, declared inside it in the scene's QML or added at run time.
//
// The engine calls, in this order over an object's life: OnCreate (when the object first becomes active, never
// before its whole scene has loaded), OnEnable, OnStart (before its first frame), then every frame OnFrame and
// AfterFrame; OnPause and OnFocus when the application changes state; OnResize when the object's rectangle
// changes size; OnDisable when it or its object goes inactive; OnDestroy once, before it is deleted.
class Component : public QObject {
    Q_OBJECT
    QML_ANONYMOUS  // QML keeps its own Component, the template of an object
    Q_PROPERTY(bool enabled READ Enabled WRITE SetEnabled NOTIFY enabledChanged)

        public : explicit Component(QObject* parent = nullptr);
    ~Component() override;

    SceneObject* Object() const;
    bool Enabled() const { return enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

signals:
    void enabledChanged();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void AfterFrame() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnResize() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Lays out the object's children; called by the engine's layout pass after MarkLayoutDirty.
    virtual void OnLayout() {}
    void MarkLayoutDirty();

    // Frame times, for brevity in controllers.
    float DeltaTime() const;
    float UnscaledDeltaTime() const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class RoutineState;

    void Create();
    void Enable();
    void Disable(bool objectGoesInactive);
    void Destroyed();

    bool enabled = true;
    bool created = false;
    bool enabledCalled = false;
    bool started = false;
    bool destroyed = false;
    std::vector<std::weak_ptr<RoutineState>> routines;
    // The object, looked up again only when the parent changes: every frame asks it of every component.
    mutable QPointer<QObject> objectParent;
    mutable SceneObject* cachedObject = nullptr;
};
