/*
 * Lets a test write QML scenes as text, load them into a window and advance them frame by frame.
 * The constructor puts a stage inside the window and hands it, with the QML engine, to the scene
 * engine. A test then calls AddScene, Load and Step in that order, since a scene must be
 * registered under its name before it is loaded. The scene files lie in a temporary directory that
 * goes with the fixture.
 */
#pragma once

#include "engine/Engine.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// A window, a QML engine and a scene engine whose time is stepped by hand.
class QuickTest : public ::testing::Test {
protected:
    QuickTest() {
        window = std::make_unique<QuickWindowForTest>();
        window->resize(1280, 720);
        stage = new QQuickItem(window->contentItem());
        stage->setSize({1280, 720});
        qml = std::make_unique<QQmlEngine>();
        qml->addImportPath(QStringLiteral("qrc:/"));
        engine = std::make_unique<Engine>(*qml, *stage);
    }
    ~QuickTest() override {
        // The scene engine was given references to the QML engine and the stage, so it goes first,
        // while both still exist.
        engine.reset();
        qml.reset();
    }

    // Writes a scene file and registers it under `name`.
    void AddScene(const QString& name, const QByteArray& qmlSource) {
        const QString path = directory.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(qmlSource);
        file.close();
        engine->RegisterScene(name, QUrl::fromLocalFile(path));
    }

    // Loads a scene and steps one frame so that it is live.
    SceneObject* Load(const QString& name) {
        engine->LoadScene(name);
        engine->Step(1.0 / 60);
        // The last root is taken as the scene just loaded; with no roots the caller gets null.
        const auto roots = engine->Roots();
        return roots.empty() ? nullptr : roots.back();
    }

    void Step(double seconds = 1.0 / 60, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Step(seconds);
    }

    struct QuickWindowForTest : QQuickWindow {};

    QTemporaryDir directory;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* stage = nullptr;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<Engine> engine;
};
