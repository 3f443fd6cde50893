#pragma once

#include <QMargins>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QQmlEngine;
class QQuickItem;

// What an embedded browser tells its owner, always on the main thread.
struct WebViewCallbacks {
    std::function<void(const QString& text)> onMessage;     // a text that the page sent through the bridge
    std::function<void(const QString& error)> onError;      // a load that got no answer (no connection, refused)
    std::function<void(const QString& error)> onHttpError;  // an answer with an error status, such as 404
    // A document begins to load: raised again where a redirect leads, never for an address that a page gives
    // itself (its history, a fragment).
    std::function<void(const QString& url)> onPageStarted;
    std::function<void(const QString& url)>
        onPageLoaded;                // a page is shown, a failed one included, at its load's address
    std::function<void()> onHooked;  // the bridge has been put into the page
};

// A browser laid over the whole window, for pages that the client does not draw itself.
//
//     WebView* view = WebView::Create(holder, callbacks);   // null, logged, where none can be made
//     view->Open(QUrl(payUrl));
//
// The page reaches the app through `window.ZorvikBridge.send(text)`, which the view puts into every page it
// loads. The browser engine is loaded with the first view, never at start-up, and a view is deleted with the
// item that it was made for.
class WebView : public QObject {
    Q_OBJECT

public:
    static constexpr char BridgeName[] = "ZorvikBridge";

    // Loads the browser engine into `qml` once; false, logged, where the platform has none.
    static bool Load(QQmlEngine& qml);
    // A view that lives as long as `owner`, shown over `owner`'s window at full size.
    static WebView* Create(QQuickItem* owner, WebViewCallbacks callbacks);

    // Only http and https pages are opened; anything else is refused with a log line.
    virtual bool Open(const QUrl& url) = 0;
    virtual void EvaluateJavaScript(const QString& script) = 0;
    // Window pixels left free at each edge.
    virtual void SetMargins(const QMargins& margins) = 0;
    virtual void SetVisible(bool visible) = 0;

    static bool IsWebAddress(const QUrl& url);

protected:
    explicit WebView(QObject* parent) : QObject(parent) {}
};
