/*
 * Shows a web payment page over a turned screen and ends each finished payment with at most one
 * result. Open checks the address, turns the screen and starts a routine that makes the page once
 * the turn is through. The page's reports then lead to CheckResultPage, and a result address, the
 * page's back button or the back key leads to Finish, which raises the result and closes. The flag
 * isClosing cuts off late reports and routines, while orientationChanged marks that a turn still
 * has to be undone.
 */
#include "cashier/ManualPaymentWebView.h"

#include "base/Log.h"
#include "common/ApiConfig.h"
#include "engine/Engine.h"
#include "platform/Texture.h"
#include "platform/WebView.h"
#include "ui/Kit.h"

#include <QBuffer>
#include <QImage>

namespace {

QString NameOf(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return QStringLiteral("Portrait");
        case ScreenOrientation::PortraitUpsideDown:
            return QStringLiteral("PortraitUpsideDown");
        case ScreenOrientation::LandscapeLeft:
            return QStringLiteral("LandscapeLeft");
        case ScreenOrientation::LandscapeRight:
            return QStringLiteral("LandscapeRight");
    }
    // Reached only by a value outside the four cases; with no default label, a compiler can warn
    // when an orientation is added.
    return QStringLiteral("Unknown");
}

ScreenOrientation CurrentOrientation() {
    const Device* device = Device::Current();
    return device ? device->Orientation() : ScreenOrientation::LandscapeLeft;
}

void SetOrientation(ScreenOrientation orientation) {
    if (Device* device = Device::Current())
        device->SetOrientation(orientation);
}

// Without a device the size is QSize(), which is -1 by -1; width is then not above height, so the
// wait for the turn ends at its first check.
QSize ScreenSize() {
    const Device* device = Device::Current();
    return device ? device->ScreenSize() : QSize();
}

// The picture behind a sprite address: a built-in one, a made one or a file.
QImage LoadPicture(const QUrl& sprite) {
    // QImage reads built-in pictures by a colon path: "qrc:/icons/back.png" becomes
    // ":/icons/back.png".
    if (sprite.scheme() == QLatin1String("qrc"))
        return QImage(QLatin1Char(':') + sprite.path());
    if (sprite.scheme() == QLatin1String("image"))
        return Texture::Find(sprite.path().mid(1));
    if (sprite.isLocalFile())
        return QImage(sprite.toLocalFile());
    return QImage();
}

}  // namespace

// Opening ----------------------------------------------------------------------------------------------------

void ManualPaymentWebView::Open(const QString& url) {
    // A refused address is only logged: no event is raised, and a payment that is already open
    // stays as it is.
    if (url.trimmed().isEmpty()) {
        Log::Error(QStringLiteral("Payment URL empty hai."));
        return;
    }
    if (!WebView::IsWebAddress(QUrl(url))) {
        Log::Error(QStringLiteral("ManualPaymentWebView: only http and https payment pages are opened"));
        return;
    }
    // The browser is loaded with the first payment; where it cannot be, nothing turns and nothing opens.
    if (!WebView::Load(Engine::Current()->Qml())) {
        Log::Error(QStringLiteral("ManualPaymentWebView: the web view is not available"));
        OnServiceUnavailable.Raise();
        return;
    }
    // From here a new opening replaces an earlier one, which gets no result of its own. The flags
    // are reset before the routine starts, because both the routine and the page's reports give up
    // while isClosing is set.
    paymentResultReturned = false;
    isClosing = false;
    openWebViewRoutine.Stop();
    RemoveWebView();

    // Stored only on the first turn. A second Open during a payment would otherwise store the
    // payment orientation as the one to go back to.
    if (!orientationChanged) {
        previousOrientation = CurrentOrientation();
        orientationChanged = true;
    }
    Log::Info(QStringLiteral("ManualPaymentWebView: orientation %1 -> %2")
                  .arg(NameOf(CurrentOrientation()), NameOf(paymentOrientation)));
    SetOrientation(paymentOrientation);
    openWebViewRoutine.Start(this, OpenWebViewAfterOrientation(url));
}

// The window turns in the frames after the request; the page is made once it stands upright.
Routine ManualPaymentWebView::OpenWebViewAfterOrientation(QString url) {
    // The address is taken by value because the routine outlives the call to Open; a reference
    // could dangle after this first wait.
    co_await NextFrame();
    // Waits at most 30 more frames, then goes on even if the screen is still wide. 1920 x 1080
    // keeps waiting; 1080 x 1920 or a square ends the loop.
    for (int frames = 0; frames < 30; ++frames) {
        const QSize screen = ScreenSize();
        if (screen.width() <= screen.height())
            break;
        co_await NextFrame();
    }
    co_await EndOfFrame();
    if (!isClosing) {
        const QSize screen = ScreenSize();
        Log::Info(QStringLiteral("PAYMENT SCREEN READY -> %1 x %2 | Orientation: %3")
                      .arg(screen.width())
                      .arg(screen.height())
                      .arg(NameOf(CurrentOrientation())));
        CreateWebView(url);
    }
    openWebViewRoutine.Clear();
}

void ManualPaymentWebView::CreateWebView(const QString& url) {
    if (isClosing)
        return;
    RemoveWebView();
    webViewObject = Kit::Make<SceneObject>(QStringLiteral("SceneObject"), Object());
    if (webViewObject) {
        webViewObject->SetName(QStringLiteral("PaymentWebView"));
        webViewObject->SetFill(true);
    }

    // A view that is being removed may still report; only the current one counts.
    const quint64 serial = ++webViewSerial;
    // The pointer turns null when the component is destroyed, and live tests it first, so no
    // member is read after that. The serial covers reopening: a report from page 1 fails once
    // webViewSerial is 2. Callbacks must call live before they use this.
    const QPointer<ManualPaymentWebView> self(this);
    auto live = [self, serial] { return self && !self->isClosing && self->webViewSerial == serial; };
    WebViewCallbacks callbacks;
    callbacks.onMessage = [this, live](const QString& text) {
        if (!live())
            return;
        Log::Info(QStringLiteral("PAYMENT MESSAGE -> ") + text);
        // Must match the text the injected button sends; other messages are only logged. Going
        // back counts as a failed payment.
        if (text == QLatin1String("PAYMENT_BACK"))
            Finish(QString::fromLatin1(Failed), "USER_BACK");
    };
    // Load errors, like the HTTP errors below, are logged without ending the payment; the player
    // can still leave with the back key.
    callbacks.onError = [live](const QString& error) {
        if (live())
            Log::Error(QStringLiteral("PAYMENT WEBVIEW ERROR -> ") + error);
    };
    callbacks.onHttpError = [live](const QString& error) {
        if (live())
            Log::Error(QStringLiteral("PAYMENT WEBVIEW HTTP ERROR -> ") + error);
    };
    callbacks.onPageStarted = [this, live](const QString& page) {
        if (!live())
            return;
        Log::Info(QStringLiteral("PAYMENT PAGE STARTED -> ") + page);
        // On a result address this call removes the view, so nothing added after it may count on
        // webView.
        CheckResultPage(page);
    };
    callbacks.onPageLoaded = [this, live](const QString& page) {
        if (!live())
            return;
        Log::Info(QStringLiteral("PAYMENT PAGE LOADED -> ") + page);
        // Each load brings a new document without the button, so it is put in again after every
        // page that is not a result.
        if (!CheckResultPage(page))
            InjectBackButton();
    };
    callbacks.onHooked = [live] {
        if (live())
            Log::Info(QStringLiteral("PAYMENT WEBVIEW HOOKED"));
    };

    // The callbacks are handed over at creation, before Open is called on the view, so the first
    // page's reports already find them.
    webView = webViewObject ? WebView::Create(webViewObject, std::move(callbacks)) : nullptr;
    if (!webView) {
        Unavailable();
        return;
    }
    webView->SetMargins(QMargins(0, 0, 0, 0));
    webView->SetVisible(true);
    webView->Open(QUrl(url));
}

void ManualPaymentWebView::Unavailable() {
    Log::Error(QStringLiteral("ManualPaymentWebView: the web view could not be made"));
    // Closing comes first, so handlers of the event find the view gone and the orientation put
    // back.
    Close();
    OnServiceUnavailable.Raise();
}

// Endings -----------------------------------------------------------------------------------------------------

std::optional<QString> ManualPaymentWebView::ResultOf(const QString& url, const QString& paymentHost) {
    // An empty optional means an ordinary page and the payment goes on; it is not the same as
    // Failed.
    if (url.trimmed().isEmpty())
        return std::nullopt;
    const QUrl uri(url.trimmed());
    if (!uri.isValid() || uri.isRelative())
        return std::nullopt;
    if (uri.host().compare(paymentHost, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Only the path is compared, so a result address may carry a query. Trailing slashes go first:
    // "/done//" becomes "/done". SuccessPath and CancelPath therefore match only if written
    // without a final slash.
    QString path = uri.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    if (path.compare(QLatin1String(SuccessPath), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(Success);
    if (path.compare(QLatin1String(CancelPath), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(Failed);
    return std::nullopt;
}

// A result page ends the payment when it starts loading; its own loaded report then finds the opening closed.
bool ManualPaymentWebView::CheckResultPage(const QString& url) {
    const std::optional<QString> result = ResultOf(url, ApiConfig::PaymentHost());
    if (!result)
        return false;
    if (*result == QLatin1String(Success)) {
        Log::Info(QStringLiteral("PAYMENT SUCCESS REDIRECT -> ") + url);
        Finish(*result, "SUCCESS_URL");
    } else {
        Log::Info(QStringLiteral("PAYMENT CANCEL REDIRECT -> ") + url);
        Finish(*result, "CANCEL_URL");
    }
    return true;
}

// The flag is set before the event, so a handler that leads back here cannot raise a second
// result. Handlers run before the view is removed and the screen turns back.
void ManualPaymentWebView::Finish(const QString& result, const char* reason) {
    if (!paymentResultReturned) {
        paymentResultReturned = true;
        Log::Info(QStringLiteral("PAYMENT RESULT -> %1 | REASON -> %2").arg(result, QLatin1String(reason)));
        OnPaymentResult.Raise(result);
    }
    Close();
}

// Raises no result itself; callers that owe one go through Finish. isClosing is set before the
// teardown, so reports arriving during it are ignored.
void ManualPaymentWebView::Close() {
    if (isClosing)
        return;
    isClosing = true;
    Log::Info(QStringLiteral("Closing Payment WebView..."));
    openWebViewRoutine.Stop();
    RemoveWebView();
    RestoreOrientation();
}

// May be called with nothing open, as Open and CreateWebView do before making a new page. Only the
// scene object is destroyed here; the webView pointer is just let go.
void ManualPaymentWebView::RemoveWebView() {
    if (webView)
        webView->SetVisible(false);
    webView = nullptr;
    if (webViewObject)
        Engine::Current()->Destroy(webViewObject);
    webViewObject = nullptr;
}

void ManualPaymentWebView::RestoreOrientation() {
    if (!orientationChanged)
        return;
    // Cleared so the turn is undone once and the next Open stores the orientation afresh.
    orientationChanged = false;
    Log::Info(QStringLiteral("ManualPaymentWebView: orientation back to %1").arg(NameOf(previousOrientation)));
    SetOrientation(previousOrientation);
}

// The back key also ends an opening whose page is not made yet.
void ManualPaymentWebView::OnFrame() {
    // orientationChanged is set from Open on, so the key works during the turn but does nothing
    // when no payment is open.
    if (!isClosing && orientationChanged && Engine::Current()->Input().backPressed)
        Finish(QString::fromLatin1(Failed), "ANDROID_BACK");
}

// Repeats the steps of Close without its early return, so they run even when isClosing is already
// set; no result is raised.
void ManualPaymentWebView::OnDestroy() {
    isClosing = true;
    openWebViewRoutine.Stop();
    RemoveWebView();
    RestoreOrientation();
}

// The back button ------------------------------------------------------------------------------------------

void ManualPaymentWebView::InjectBackButton() {
    if (!webView)
        return;
    // Without an icon the page gets no button, and the payment goes on with the back key as the
    // way out.
    const QString icon = IconBase64(backIconSprite);
    if (icon.isEmpty()) {
        Log::Error(QStringLiteral("Back icon Base64 create nahi hua."));
        return;
    }
    webView->EvaluateJavaScript(BackButtonScript(icon));
}

// An empty return stands for every failure, each logged here with its own reason.
QString ManualPaymentWebView::IconBase64(const QUrl& sprite) {
    if (sprite.isEmpty()) {
        Log::Error(QStringLiteral("Back Icon Sprite assign nahi hai."));
        return QString();
    }
    const QImage picture = LoadPicture(sprite);
    if (picture.isNull()) {
        Log::Error(QStringLiteral("Back Icon texture null hai."));
        return QString();
    }
    if (picture.width() <= 0 || picture.height() <= 0) {
        Log::Error(QStringLiteral("Back icon sprite size invalid hai."));
        return QString();
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The RGBA format keeps the icon's transparency. A failed save shows as an empty byte array,
    // which is tested next.
    picture.convertToFormat(QImage::Format_RGBA8888).save(&buffer, "PNG");
    if (png.isEmpty()) {
        Log::Error(QStringLiteral("Back Icon PNG bytes empty hain."));
        return QString();
    }
    return QString::fromLatin1(png.toBase64());
}

// One button a page: a page that kept an earlier one loses it first. The bridge sends the way back; a page
// without it steps back in its own history.
QString ManualPaymentWebView::BackButtonScript(const QString& iconBase64) {
    // Base64 holds no quotes, so the icon fits inside the quoted script text. Both markers are
    // filled by one arg call; a percent sign followed by a digit anywhere else in the script would
    // be taken for a marker too.
    return QStringLiteral(R"((function () {
    var old = document.getElementById('payment-back-button');
    if (old) old.remove();
    var button = document.createElement('button');
    button.id = 'payment-back-button';
    button.setAttribute('type', 'button');
    button.style.cssText = 'position:fixed;top:10px;left:10px;width:100px;height:100px;border:none;outline:none;'
        + 'padding:0;margin:0;background:transparent;z-index:2147483647;display:flex;align-items:center;'
        + 'justify-content:center;cursor:pointer;-webkit-tap-highlight-color:transparent;';
    var icon = document.createElement('img');
    icon.src = 'data:image/png;base64,%1';
    icon.style.cssText = 'width:45px;height:45px;object-fit:contain;pointer-events:none;user-select:none;';
    button.appendChild(icon);
    button.addEventListener('click', function (event) {
        event.preventDefault();
        event.stopPropagation();
        var bridge = window.%2;
        if (bridge && typeof bridge.send === 'function') bridge.send('PAYMENT_BACK');
        else window.history.back();
    });
    document.body.appendChild(button);
})();)")
        .arg(iconBase64, QLatin1String(WebView::BridgeName));
}
