#pragma once

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "platform/Device.h"
#include "platform/WebView.h"

#include <QUrl>

#include <optional>

// Shows the payment page of one deposit amount in a full-screen web view, turned to portrait while it is open,
// and tells how the payment ended: "SUCCESS" on the payment host's success page; "FAILED" on its cancel page,
// on the back button that it lays over every other page, or on the device's back key.
//
//     payment->OnPaymentResult.Add(this, &WalletPanelManager::HandlePaymentResult);
//     payment->Open(payUrl);
//
// An opening reports at most once and closes right after; a new Open, Close or the component's end close it
// without a result.
class ManualPaymentWebView : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(QUrl, backIconSprite, QUrl())  // the injected back button's picture

public:
    static constexpr char SuccessPath[] = "/success";
    static constexpr char CancelPath[] = "/cancel";
    static constexpr char Success[] = "SUCCESS";
    static constexpr char Failed[] = "FAILED";

    ScreenOrientation paymentOrientation = ScreenOrientation::Portrait;

    Event<const QString&> OnPaymentResult;
    // The platform's browser could not be loaded: nothing was opened, or the opening was closed at once.
    Event<> OnServiceUnavailable;

    Q_INVOKABLE void Open(const QString& url);
    Q_INVOKABLE void Close();

    bool IsOpen() const { return !isClosing && (webView || openWebViewRoutine); }

    // What a page of `url` means for the payment: SUCCESS, FAILED, or nothing for an ordinary page.
    static std::optional<QString> ResultOf(const QString& url, const QString& paymentHost);
    // The script that lays the back button over a page, with the button's picture as Base64 PNG.
    static QString BackButtonScript(const QString& iconBase64);
    // The picture as Base64 PNG at its own size; "" with a log line when there is none.
    static QString IconBase64(const QUrl& sprite);

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    Routine OpenWebViewAfterOrientation(QString url);
    void CreateWebView(const QString& url);
    void RemoveWebView();
    void RestoreOrientation();
    bool CheckResultPage(const QString& url);
    void Finish(const QString& result, const char* reason);
    void InjectBackButton();
    void Unavailable();

    QPointer<WebView> webView;
    QPointer<SceneObject> webViewObject;
    RoutineHandle openWebViewRoutine;
    quint64 webViewSerial = 0;  // counts the views made, so that a removed one's reports are ignored
    ScreenOrientation previousOrientation = ScreenOrientation::LandscapeLeft;
    bool orientationChanged = false;
    bool paymentResultReturned = false;
    bool isClosing = false;
};
