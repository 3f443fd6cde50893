#pragma once

#include "engine/Engine.h"

#include <QPointer>

// What a routine made, destroyed however the routine ends: at its end, on an early return, or stopped with its
// owner. Release hands it on, to a holder that keeps it.
class DestroyOnExit {
public:
    explicit DestroyOnExit(QObject* object) : object(object) {}
    DestroyOnExit(const DestroyOnExit&) = delete;
    DestroyOnExit& operator=(const DestroyOnExit&) = delete;
    ~DestroyOnExit() { Destroy(); }
    void Release() { object = nullptr; }
    // Now, before the routine goes on.
    void Destroy() {
        if (Engine* engine = Engine::Current(); engine && object)
            engine->Destroy(object);
        object = nullptr;
    }

private:
    QPointer<QObject> object;
};
