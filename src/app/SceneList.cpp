/*
 * Hands the engine a fixed table that pairs scene names with QML addresses in the resources;
 * AppShell runs it before loading its first scene, which must be named here.
 */
#include "app/SceneList.h"

#include "engine/Engine.h"

void RegisterScenes(Engine& engine) {
    const struct {
        const char* name;
        const char* source;
    } scenes[] = {
        {"Splash", "qrc:/Zorvik/Signin/Splash.qml"},      {"Welcome", "qrc:/Zorvik/Signin/Welcome.qml"},
        {"Dashboard", "qrc:/Zorvik/Lobby/Dashboard.qml"}, {"DragonTiger", "qrc:/Zorvik/DragonTiger/DragonTiger.qml"},
        {"Soarix", "qrc:/Zorvik/Soarix/Soarix.qml"},
    };
    for (const auto& scene : scenes)
        engine.RegisterScene(QString::fromLatin1(scene.name), QUrl(QString::fromLatin1(scene.source)));
}
