/*
 * Keeps a component's life state and turns the engine's and its own changes into the On...
 * handlers. The flags created, enabledCalled and destroyed make repeated calls harmless and keep
 * OnEnable and OnDisable in pairs. Handlers run through Engine::Guard, so one that throws does not
 * break its caller.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

Component::Component(QObject* parent) : QObject(parent) {}

Component::~Component() { StopAllRoutines(); }

SceneObject* Component::Object() const {
    QObject* owner = parent();
    if (!owner)
        return nullptr;
    // The cast is redone only for a new parent; a parent that is no scene object is remembered as
    // null.
    if (owner != objectParent) {
        objectParent = owner;
        cachedObject = qobject_cast<SceneObject*>(owner);
    }
    return cachedObject;
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    emit enabledChanged();
    SceneObject* object = Object();
    // Outside an active, live object only the wish is recorded; the engine calls Enable when the
    // object becomes active.
    if (!created || destroyed || !object || !object->IsLive() || !object->ActiveInHierarchy())
        return;
    if (enabled && !enabledCalled)
        Enable();
    else if (!enabled && enabledCalled)
        Disable(false);
}

bool Component::IsActiveAndEnabled() const {
    const SceneObject* object = Object();
    return enabled && enabledCalled && !destroyed && object && object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineHandle(RoutineState::Start(this, std::move(routine)));
}

void Component::StopAllRoutines() {
    // The list is moved out first, since stopping a routine may run code that changes it.
    auto running = std::move(routines);
    routines.clear();
    for (const auto& weak : running) {
        if (auto state = weak.lock())
            state->Stop();
    }
}

void Component::MarkLayoutDirty() {
    if (Engine* engine = Engine::Current())
        engine->MarkLayoutDirty(this);
}

float Component::DeltaTime() const { return Engine::Current()->DeltaTime(); }
float Component::UnscaledDeltaTime() const { return Engine::Current()->UnscaledDeltaTime(); }

void Component::Create() {
    if (created)
        return;
    created = true;
    Engine::Guard(metaObject()->className(), [this] { OnCreate(); });
}

void Component::Enable() {
    enabledCalled = true;
    Engine::Guard(metaObject()->className(), [this] { OnEnable(); });
}

void Component::Disable(bool objectGoesInactive) {
    if (enabledCalled) {
        enabledCalled = false;
        Engine::Guard(metaObject()->className(), [this] { OnDisable(); });
    }
    // Disabling just the component leaves its routines running; they stop when the object goes
    // inactive.
    if (objectGoesInactive)
        StopAllRoutines();
}

void Component::Destroyed() {
    if (destroyed)
        return;
    Disable(true);
    destroyed = true;
    if (created)
        Engine::Guard(metaObject()->className(), [this] { OnDestroy(); });
    // Stops what OnDisable's earlier sweep could not: routines started inside OnDestroy.
    StopAllRoutines();
}
