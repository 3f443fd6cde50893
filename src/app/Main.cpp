/*
 * Process attributes are set before QGuiApplication exists, and the device is opened before
 * AttachDevice uses it.
 */
#include "app/AppShell.h"
#include "app/Startup.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    PrepareProcess();
    QGuiApplication app(argc, argv);
    LoadResources();
    OpenDevice({});
    AppShell shell({});
    AttachDevice(shell);
    shell.Show();
    return QGuiApplication::exec();
}
