#pragma once

#include "platform/Device.h"

#include <QPointer>
#include <QWindow>

// The desktop stand-in for the phone: files in the data folder for the id and the key, the desktop's own
// clipboard and browser, Escape as the back key, and signals that the app's window applies for what a
// phone would do by itself (turning the screen, showing the share sheet).
class DesktopDevice : public Device {
    Q_OBJECT

public:
    explicit DesktopDevice(QString dataFolder, QObject* parent = nullptr);
    // The user's own data folder for the app, for when no folder is given.
    static QString DefaultDataFolder();

    // The window whose Escape key is the back key.
    void AttachWindow(QWindow* window) override;

    QString DataFolder() const override { return dataFolder; }
    QByteArray StoreKey() override;
    QString UniqueId() override;
    QString Model() const override;
    QString Name() const override;
    QString AppVersion() const override;
    QString ClipboardText() const override;
    void SetClipboardText(const QString& text) override;
    bool OpenUrl(const QUrl& url) override;
    bool Share(const QString& title, const QString& text, QString* failure) override;
    QSize ScreenSize() const override { return window ? window->size() : QSize(); }
    ScreenOrientation Orientation() const override { return orientation; }
    void SetOrientation(ScreenOrientation orientation) override;
    QRectF KeyboardArea() const override;
    bool KeyboardVisible() const override;
    void Quit() override;

signals:
    // The window shows the share sheet with this title and text.
    void shareRequested(const QString& title, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString dataFolder;
    QByteArray storeKey;
    QString uniqueId;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    QPointer<QWindow> window;
};
