/*
 * Checks the desktop device by what it leaves behind: an id kept in its data folder, addresses
 * handed to the system, signals raised for the window and the back key seen by the engine. URL
 * handlers and signal spies take the place of the browser and the window.
 */
#include "support/QuickTest.h"

#include "platform/desktop/DesktopDevice.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QSignalSpy>

namespace {

// QDesktopServices calls the handler by its method name, so it has to be a slot of a class with
// Q_OBJECT.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

TEST(DesktopDevice, KeepsOneIdPerDataFolder) {
    QTemporaryDir first;
    QTemporaryDir second;
    // Each device is a temporary that is gone after its line, so an equal id can only come from
    // the folder.
    const QString id = DesktopDevice(first.path()).UniqueId();
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(DesktopDevice(first.path()).UniqueId(), id) << "the same id on the next start";
    EXPECT_NE(DesktopDevice(second.path()).UniqueId(), id);
    EXPECT_FALSE(DesktopDevice(first.path()).AppVersion().isEmpty());
}

TEST(DesktopDevice, OpensOnlyWebAddresses) {
    QTemporaryDir folder;
    DesktopDevice device(folder.path());
    UrlCatcher catcher;
    // The refused schemes get a handler too, so that an address let through by mistake lands in
    // the catcher and not on the machine.
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
    EXPECT_TRUE(device.OpenUrl(QUrl("https://wa.me/?text=hi")));
    EXPECT_FALSE(device.OpenUrl(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(device.OpenUrl(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(device.OpenUrl(QUrl("ftp://example.com/")));
    // Handlers are global to the process, and the catcher is gone when the test returns.
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl("https://wa.me/?text=hi")}));
}

TEST(DesktopDevice, RaisesWhatTheWindowShows) {
    QTemporaryDir folder;
    DesktopDevice device(folder.path());
    QString failure;
    EXPECT_FALSE(device.Share("Share", "Join me on ZORVIK", &failure)) << "no window shows a sheet yet";
    EXPECT_FALSE(failure.isEmpty());
    // Share() succeeds once something listens to this signal; the spy is the listener.
    QSignalSpy shared(&device, &DesktopDevice::shareRequested);
    QSignalSpy turned(&device, &Device::orientationChanged);
    EXPECT_TRUE(device.Share("Share Referral", "Join me on ZORVIK", &failure));
    device.SetOrientation(ScreenOrientation::Portrait);
    device.SetOrientation(ScreenOrientation::Portrait);
    ASSERT_EQ(shared.count(), 1);
    EXPECT_EQ(shared[0][0].toString(), "Share Referral");
    EXPECT_EQ(shared[0][1].toString(), "Join me on ZORVIK");
    EXPECT_EQ(turned.count(), 1) << "turning to the same orientation raises nothing";
    EXPECT_EQ(device.Orientation(), ScreenOrientation::Portrait);
    device.SetClipboardText("CODE42");
    EXPECT_EQ(device.ClipboardText(), "CODE42");
}

class BackKey : public QuickTest {};

TEST_F(BackKey, EscapeInTheWindowIsTheBackKey) {
    DesktopDevice device(directory.path());
    device.AttachWindow(window.get());
    Step();
    EXPECT_FALSE(engine->Input().backPressed);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &press);
    Step();
    EXPECT_TRUE(engine->Input().backPressed);
    Step();
    EXPECT_FALSE(engine->Input().backPressed) << "for one frame";
}

}  // namespace

#include "DeviceTest.moc"
