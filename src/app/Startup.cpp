#include "app/Startup.h"

#include "app/AppShell.h"
#include "base/AssetFile.h"
#include "base/Log.h"
#include "common/ApiConfig.h"
#include "platform/Device.h"
#include "platform/PreferenceStore.h"
#include "platform/desktop/DesktopDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void PrepareProcess() {
    // The payment page's web view shares the window's GL context when it is first loaded.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Text in grey antialiasing, as phones draw it: a phone's screen turns, and the canvas is scaled to it, so
    // no order of subpixels holds. It also spares the scene graph a second set of text shaders.
    if (!qEnvironmentVariableIsSet("QSG_DISTANCEFIELD_ANTIALIASING"))
        qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");
    // Small pictures share textures of 1024 by 1024 pixels rather than Qt's own choice, 2048 by 1024 for a
    // 1280x720 window: the kit's pictures are small, and that held mostly room that nothing filled (about 4 MB
    // at a table). Smaller ones filled up as rounds came and went, and more of them were made.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "1024");
        qputenv("QSG_ATLAS_HEIGHT", "1024");
    }
    QCoreApplication::setApplicationName(QStringLiteral("zorvik"));
    QCoreApplication::setOrganizationName(QStringLiteral("zorvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVIK_VERSION));
}

namespace {
std::unique_ptr<Device> device;
}  // namespace

bool ConfigureServer(const QString& origin) { return origin.isEmpty() || ApiConfig::PointAt(QUrl(origin)); }

void OpenDevice(const QString& dataFolder) {
    device = Device::ForThisPlatform(dataFolder);
    Device::SetCurrent(device.get());
    PreferenceStore::Open(*device);
}

void AttachDevice(AppShell& shell) {
    device->AttachWindow(&shell.Window());
    if (auto* desktop = qobject_cast<DesktopDevice*>(device.get())) {
        QObject::connect(desktop, &DesktopDevice::shareRequested, &shell,
                         [&shell, desktop](const QString& title, const QString& text) {
                             shell.ShowShareSheet(title, text, [desktop, text] { desktop->SetClipboardText(text); });
                         });
    }
    QObject::connect(device.get(), &Device::orientationChanged, &shell, [&shell](ScreenOrientation orientation) {
        shell.SetPortrait(orientation == ScreenOrientation::Portrait ||
                          orientation == ScreenOrientation::PortraitUpsideDown);
    });
}

void LoadResources() {
    // Pictures, sounds and fonts are one resource file beside the program, made at build time.
    const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorvik-assets.rcc"));
    if (!AssetFile::Register(assets))
        Log::Error(QStringLiteral("Pictures and sounds not found: %1").arg(assets));
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files)) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            Log::Warning(QStringLiteral("Font not loaded: %1").arg(file));
    }
    QGuiApplication::setFont(QFont(QStringLiteral("Inter Tabular")));
    AssetFile::GiveBackReadPages();  // the fonts are copied into memory as they are added
}

// Pictures are decoded into large blocks that live as long as a scene. By default the C library raises its
// threshold for giving a block a mapping of its own to the size of each such block freed, so the next scene's
// pictures land in the heap, whose freed middle is never handed back: hundreds of megabytes stay resident after
// a table is left. A fixed threshold keeps every large block mapped apart, and returned when it is freed. It is
// set once the first frame is drawn: start-up's many short-lived large blocks are quicker from the heap.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
