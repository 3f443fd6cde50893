#pragma once

#include "engine/SceneObject.h"

#include <QString>

// Makes widgets of the kit from code, with their QML skins, as a scene would declare them:
//
//     Picture* dash = Kit::Make<Picture>("Picture", Object());
namespace Kit {

SceneObject* MakeObject(const QString& type, QQuickItem* parent);

template <class T>
T* Make(const QString& type, QQuickItem* parent) {
    return qobject_cast<T*>(MakeObject(type, parent));
}

}  // namespace Kit
