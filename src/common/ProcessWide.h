#pragma once

#include "engine/Engine.h"

#include <QPointer>

// For a service of which the process holds one, kept across scenes: makes `self` the instance, or, when
// another one came first, removes self's whole scene object. True when self became the instance.
template <class Service>
bool ClaimProcessWide(QPointer<Service>& instance, Service* self) {
    Engine* engine = Engine::Current();
    if (instance && instance != self) {
        engine->Destroy(self->Object());
        return false;
    }
    instance = self;
    engine->KeepAcrossScenes(self->Object());
    return true;
}
