#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QResource>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Zorvik_EnginePlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_SigninPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_LobbyPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_DragonTigerPlugin)

// Tests of the app's scenes: every plugin, and the built pictures so that scenes load as they do in the app.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(ZORVIK_ASSETS_RCC));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
