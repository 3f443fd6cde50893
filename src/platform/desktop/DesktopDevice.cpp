/*
 * Answers the app's questions about its device from the desktop: Qt's clipboard, input method and
 * system details, and two small files in the data folder. The constructor makes that folder, which
 * StoreKey and UniqueId need before they can write. Both read their file until they have a value,
 * make and store a new one when the file holds none that fits, and then answer from memory.
 * Neither hands out a new value that could not be stored. AttachWindow routes a window's events
 * through eventFilter, which turns Escape into the engine's back key.
 */
#include "platform/desktop/DesktopDevice.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/WholeFile.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <sodium.h>

#include <unistd.h>

namespace {

constexpr qsizetype keyBytes = 32;
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Writes a new key file readable by its owner alone, from the moment it exists.
bool WriteKey(const QString& path, const QByteArray& key) {
    const QString fresh = path + QStringLiteral(".new");
    // NewOnly refuses a file that exists, so one left by an attempt that was cut short must go
    // first.
    QFile::remove(fresh);
    QFile file(fresh);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) || file.write(key) != key.size() ||
        !file.flush() || ::fsync(file.handle()) != 0) {
        Log::Error(QStringLiteral("The store key could not be written: %1").arg(file.errorString()));
        file.close();
        QFile::remove(fresh);  // by name: a file whose buffer cannot be written out refuses to remove itself
        return false;
    }
    file.close();
    // QFile::rename does not replace an existing file: with a damaged key still at `path`, the
    // rename below would fail.
    QFile::remove(path);
    if (!QFile::rename(fresh, path)) {
        Log::Error(QStringLiteral("The store key could not be put in place"));
        QFile::remove(fresh);
        return false;
    }
    return true;
}

}  // namespace

DesktopDevice::DesktopDevice(QString dataFolder, QObject* parent) : dataFolder(std::move(dataFolder)) {
    setParent(parent);
    // The parameter of the same name was moved from in the initializer list; only `this->` reaches
    // the member that now holds the folder.
    if (!QDir().mkpath(this->dataFolder))
        Log::Error(QStringLiteral("The data folder %1 could not be made").arg(this->dataFolder));
    // KeyboardArea depends on the keyboard's visibility as well as its rectangle, so a change of
    // either is passed on.
    if (QInputMethod* input = QGuiApplication::inputMethod()) {
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &Device::keyboardChanged);
        connect(input, &QInputMethod::visibleChanged, this, &Device::keyboardChanged);
    }
}

QString DesktopDevice::DefaultDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

void DesktopDevice::AttachWindow(QWindow* newWindow) {
    // The QPointer reads null once its window is destroyed, so only a living window loses the
    // filter. A null newWindow just detaches.
    if (window)
        window->removeEventFilter(this);
    window = newWindow;
    if (window)
        window->installEventFilter(this);
}

bool DesktopDevice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Holding Escape down sends repeated presses; only the first counts as the back key.
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) {
            if (Engine* engine = Engine::Current())
                engine->ReportBackKey();
        }
    }
    return Device::eventFilter(watched, event);
}

QByteArray DesktopDevice::StoreKey() {
    if (!storeKey.isEmpty())
        return storeKey;
    const QString path = QDir(dataFolder).filePath(QStringLiteral("store.key"));
    QFile file(path);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly)) {
            // One byte more than a key is asked for, so that a file that is too long shows: 33
            // bytes or more give 33 and are refused, exactly 32 pass.
            const QByteArray key = file.read(keyBytes + 1);
            if (key.size() == keyBytes)
                return storeKey = key;
        }
        Log::Warning(QStringLiteral("The store key is damaged; a new one is made, and stored tokens are lost"));
    }
    // sodium_init gives 0 the first time and 1 when it has run before; only a negative result is a
    // failure.
    if (sodium_init() < 0)
        return {};
    QByteArray key(keyBytes, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    // The key is kept in memory only after it is on disk. After a failure the caller gets an empty
    // key, and the next call tries again.
    if (!WriteKey(path, key))
        return {};
    return storeKey = key;
}

QString DesktopDevice::UniqueId() {
    if (!uniqueId.isEmpty())
        return uniqueId;
    const QString path = QDir(dataFolder).filePath(QStringLiteral("device-id"));
    QFile stored(path);
    if (stored.open(QIODevice::ReadOnly)) {
        // An id without braces has 36 characters, so 64 leave room for braces and a line end. Text
        // that is no UUID gives a null id, and a new one is made below.
        const QUuid id = QUuid::fromString(QString::fromLatin1(stored.read(64)).trimmed());
        if (!id.isNull())
            return uniqueId = id.toString(QUuid::WithoutBraces);
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (const QString failure = ReplaceFileWhole(path, made.toLatin1(), ownerOnly); !failure.isEmpty()) {
        Log::Error(QStringLiteral("The device id could not be stored: %1").arg(failure));
        return {};
    }
    return uniqueId = made;
}

QString DesktopDevice::Model() const { return QSysInfo::prettyProductName(); }

QString DesktopDevice::Name() const { return QSysInfo::machineHostName(); }

QString DesktopDevice::AppVersion() const { return QStringLiteral(ZORVIK_APP_VERSION); }

QString DesktopDevice::ClipboardText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void DesktopDevice::SetClipboardText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool DesktopDevice::OpenUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        Log::Warning(QStringLiteral("Only http and https addresses are opened, not '%1'").arg(scheme));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool DesktopDevice::Share(const QString& title, const QString& text, QString* failure) {
    // With no receiver the signal would go nowhere and the caller would still be told that the
    // text was shared.
    if (!isSignalConnected(QMetaMethod::fromSignal(&DesktopDevice::shareRequested))) {
        if (failure)
            *failure = QStringLiteral("no window shows a share sheet");
        return false;
    }
    emit shareRequested(title, text);
    return true;
}

void DesktopDevice::SetOrientation(ScreenOrientation newOrientation) {
    if (orientation == newOrientation)
        return;
    orientation = newOrientation;
    emit orientationChanged(orientation);
}

QRectF DesktopDevice::KeyboardArea() const {
    const QInputMethod* input = QGuiApplication::inputMethod();
    return input && input->isVisible() ? input->keyboardRectangle() : QRectF();
}

bool DesktopDevice::KeyboardVisible() const {
    const QInputMethod* input = QGuiApplication::inputMethod();
    return input && input->isVisible();
}

void DesktopDevice::Quit() { QCoreApplication::quit(); }

std::unique_ptr<Device> Device::ForThisPlatform(const QString& dataFolder) {
    return std::make_unique<DesktopDevice>(dataFolder.isEmpty() ? DesktopDevice::DefaultDataFolder() : dataFolder);
}
