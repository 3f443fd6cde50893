#pragma once

#include <memory>

#include <QByteArray>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUrl>

class QWindow;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The services of the phone the client runs on. One device serves the process; the app makes the one
// that fits its platform and sets it as current before the first scene loads.
class Device : public QObject {
    Q_OBJECT

public:
    static Device* Current();
    static void SetCurrent(Device* device);
    // The device of the platform this build runs on, keeping its files in `dataFolder` (empty: its default).
    static std::unique_ptr<Device> ForThisPlatform(const QString& dataFolder);
    // Hands the device the app's window, for keys, orientation and sharing.
    virtual void AttachWindow(QWindow* window) = 0;

    // The folder that holds the client's stored entries and its own files.
    virtual QString DataFolder() const = 0;
    // The 32-byte key that protects the stored tokens; empty when none can be had.
    virtual QByteArray StoreKey() = 0;

    // Identity: an id that stays the same for this installation ("" when none can be had), the model and
    // the name of the device, and the app's version.
    virtual QString UniqueId() = 0;
    virtual QString Model() const = 0;
    virtual QString Name() const = 0;
    virtual QString AppVersion() const = 0;

    virtual QString ClipboardText() const = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    // Opens an http or https address in the system; anything else is refused and logged.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Offers a plain text to the player's apps, under the title of the share sheet; false, with the reason in
    // `failure`, when no sheet can be shown.
    virtual bool Share(const QString& title, const QString& text, QString* failure) = 0;

    // The screen's size in pixels; empty before the app has a window.
    virtual QSize ScreenSize() const = 0;
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;

    // The on-screen keyboard: its area in window pixels (empty while hidden) and whether it is shown.
    virtual QRectF KeyboardArea() const = 0;
    virtual bool KeyboardVisible() const = 0;

    virtual void Quit() = 0;

signals:
    void orientationChanged(ScreenOrientation orientation);
    void keyboardChanged();
};
