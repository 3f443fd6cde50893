#pragma once

#include "platform/Device.h"

#include <QList>
#include <QUrl>

// A phone for tests: fixed identity, its own clipboard, a record of what was opened and shared, and an
// on-screen keyboard whose area the test sets.
class FakeDevice : public Device {
public:
    FakeDevice() { SetCurrent(this); }
    ~FakeDevice() override {
        if (Current() == this)
            SetCurrent(nullptr);
    }

    void AttachWindow(QWindow*) override {}
    QString DataFolder() const override { return {}; }
    QByteArray StoreKey() override { return QByteArray(32, 'k'); }
    QString UniqueId() override { return uniqueId; }
    QString Model() const override { return QStringLiteral("Test Phone"); }
    QString Name() const override { return QStringLiteral("test"); }
    QString AppVersion() const override { return QStringLiteral("1.0.0"); }
    QString ClipboardText() const override { return clipboard; }
    void SetClipboardText(const QString& text) override { clipboard = text; }
    bool OpenUrl(const QUrl& url) override {
        opened << url;
        return true;
    }
    bool Share(const QString& title, const QString& text, QString*) override {
        shareTitle = title;
        shared << text;
        return true;
    }
    ScreenOrientation Orientation() const override { return ScreenOrientation::LandscapeLeft; }
    void SetOrientation(ScreenOrientation) override {}
    QSize ScreenSize() const override { return {1280, 720}; }
    QRectF KeyboardArea() const override { return keyboard; }
    bool KeyboardVisible() const override { return !keyboard.isEmpty(); }
    void Quit() override { ++quits; }

    // The keyboard as a phone reports it: window pixels, y down; an empty rectangle is a closed keyboard.
    void ShowKeyboard(double height, double windowWidth = 1280, double windowHeight = 720) {
        keyboard = QRectF(0, windowHeight - height, windowWidth, height);
    }
    void HideKeyboard() { keyboard = QRectF(); }

    QString uniqueId = QStringLiteral("device-0001");
    QString clipboard;
    QList<QUrl> opened;
    QStringList shared;
    QString shareTitle;
    QRectF keyboard;
    int quits = 0;
};
