#include "app/Startup.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

void PrepareProcess() {
    // The payment page's web view shares the window's GL context when it is first loaded.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setApplicationName(QStringLiteral("zorvik"));
    QCoreApplication::setOrganizationName(QStringLiteral("zorvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVIK_VERSION));
}

void ConfigureServer(const QString&) {}

void ConfigureDataFolder(const QString&) {}

void LoadResources() {
    // Pictures, sounds and fonts are one resource file beside the program, made at build time.
    const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorvik-assets.rcc"));
    if (!QResource::registerResource(assets))
        Log::Error(QStringLiteral("Pictures and sounds not found: %1").arg(assets));
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            Log::Warning(QStringLiteral("Font not loaded: %1").arg(file));
    }
    QGuiApplication::setFont(QFont(QStringLiteral("Inter Tabular")));
}
