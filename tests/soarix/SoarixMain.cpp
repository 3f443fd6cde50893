/*
 * Runs the Soarix tests under GoogleTest, with the Qt application, the QML plugins and the assets
 * set up first.
 */
#include "SoarixTable.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QResource>

Q_IMPORT_QML_PLUGIN(Zorvik_EnginePlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_SoarixPlugin)

int main(int argc, char** argv) {
    // Has to come before the application, which picks its platform when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(ZORVIK_ASSETS));
    qmlRegisterType<ScriptedSoarixService>("Zorvik.SoarixTest", 1, 0, "ScriptedSoarixService");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
