/*
 * Compiles a small QML component for each type name, keeps it, and lets the current engine make
 * objects from it.
 */
#include "ui/Kit.h"

#include "base/Log.h"
#include "engine/Engine.h"

#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace Kit {

SceneObject* MakeObject(const QString& type, QQuickItem* parent) {
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    static QHash<QString, QPointer<QQmlComponent>> templates;
    QPointer<QQmlComponent>& made = templates[type];
    // The component belongs to the engine object, so the pointer turns null when that is deleted;
    // one made for another QML engine is replaced too.
    if (!made || made->engine() != &engine->Qml()) {
        made = new QQmlComponent(&engine->Qml(), engine);
        made->setData(QStringLiteral("import Zorvik.Engine\nimport Zorvik.Ui\n%1 {}\n").arg(type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/Zorvik/Ui/Made%1.qml").arg(type)));
        if (made->isError())
            Log::Error(QStringLiteral("The kit has no %1: %2").arg(type, made->errorString()));
    }
    return engine->Instantiate(made, parent);
}

}  // namespace Kit
