/*
 * Runs the linked tests under one Qt application, drawing offscreen unless the environment already
 * names a platform.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Zorvik_EnginePlugin)

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
