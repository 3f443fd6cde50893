#include <QGuiApplication>
#include <QResource>

#include <gtest/gtest.h>

// Tests of the app's scenes: every plugin (imported by the app's generated list) and the built pictures, so that
// scenes load as they do in the app.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(ZORVIK_ASSETS_RCC));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
