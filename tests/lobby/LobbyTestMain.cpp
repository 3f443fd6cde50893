/*
 * Runs the lobby tests without a screen; the platform is chosen before QGuiApplication is made,
 * since its constructor reads the variable.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Zorvik_EnginePlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_LobbyPlugin)

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
