#include "platform/desktop/DesktopWebView.h"

#include "base/Log.h"
#include "engine/Engine.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <unistd.h>

namespace {

// Qt WebView's own load states.
enum LoadStatus { LoadStarted = 0, LoadStopped = 1, LoadSucceeded = 2, LoadFailed = 3 };

// The view, with its load requests handed on as plain values. Qt WebView tells of every change of the address, a
// page's own history.pushState and a fragment included, and names the address of the moment when a load ends;
// the browser item inside it, once the view has made it, tells of each navigation that loads a document: the
// first, each link, form and redirect. Only those start a page.
constexpr char ViewSource[] = R"(import QtQuick
import QtWebView
WebView {
    id: view
    signal loadReport(string url, int status, string error)
    signal navigationReport(string url, bool mainFrame)
    property QtObject browser: null
    onLoadingChanged: (request) => view.loadReport(request.url, request.status, request.errorString)
    property Connections navigations: Connections {
        target: view.browser
        ignoreUnknownSignals: true
        function onNavigationRequested(request) { view.navigationReport(request.url, request.isMainFrame) }
    }
}
)";

QString BridgeScript() {
    return QStringLiteral(R"((function () {
    if (window.%1 && typeof window.%1.send === 'function') return;
    var count = 0;
    window.%1 = { send: function (text) { count += 1; document.title = '%2' + count + ':' + String(text); } };
})();)")
        .arg(QLatin1String(WebView::BridgeName), QString::fromUtf8(DesktopWebView::MessageMark));
}

// The engine's compiled view, kept with the QML engine; its status tells whether the browser could be loaded.
QQmlComponent* ViewComponent(QQmlEngine& qml) {
    if (auto* made = qml.findChild<QQmlComponent*>(QStringLiteral("ZorvikWebView"), Qt::FindDirectChildrenOnly))
        return made;
    // The browser's sandbox refuses to run as root; any other user keeps it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        Log::Warning(QStringLiteral("The app runs as root, so the browser runs without its sandbox"));
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    auto* component = new QQmlComponent(&qml, &qml);
    component->setObjectName(QStringLiteral("ZorvikWebView"));
    component->setData(ViewSource, QUrl());
    if (component->isError())
        Log::Error(QStringLiteral("The web view could not be loaded: %1").arg(component->errorString().trimmed()));
    return component;
}

}  // namespace

bool WebView::Load(QQmlEngine& qml) { return ViewComponent(qml)->isReady(); }

WebView* WebView::Create(QQuickItem* owner, WebViewCallbacks callbacks) {
    QQmlEngine* qml = owner ? qmlEngine(owner) : nullptr;
    if (!qml && Engine::Current())
        qml = &Engine::Current()->Qml();
    if (!owner || !qml || !Load(*qml))
        return nullptr;
    QQmlComponent* component = ViewComponent(*qml);
    auto* view = qobject_cast<QQuickItem*>(component->create());
    if (!view) {
        Log::Error(QStringLiteral("The web view could not be made: %1").arg(component->errorString().trimmed()));
        return nullptr;
    }
    return new DesktopWebView(owner, view, std::move(callbacks));
}

DesktopWebView::DesktopWebView(QQuickItem* owner, QQuickItem* view, WebViewCallbacks callbacks)
    : WebView(owner), view(view), callbacks(std::move(callbacks)) {
    QQuickWindow* window = owner->window();
    view->setParentItem(window ? window->contentItem() : owner);
    view->setZ(1e6);  // over everything the scene draws
    if (QQuickItem* parent = view->parentItem()) {
        connect(parent, &QQuickItem::widthChanged, this, &DesktopWebView::Fit);
        connect(parent, &QQuickItem::heightChanged, this, &DesktopWebView::Fit);
    }
    connect(view, SIGNAL(titleChanged()), this, SLOT(OnTitleChanged()));
    connect(view, SIGNAL(loadReport(QString, int, QString)), this, SLOT(OnLoad(QString, int, QString)));
    connect(view, SIGNAL(navigationReport(QString, bool)), this, SLOT(OnNavigation(QString, bool)));
    Fit();
}

DesktopWebView::~DesktopWebView() {
    // The view may be inside one of its own signals; it goes once control is back in the event loop.
    if (view) {
        view->setVisible(false);
        view->deleteLater();
    }
}

bool DesktopWebView::Open(const QUrl& url) {
    if (!IsWebAddress(url)) {
        Log::Error(QStringLiteral("The web view opens http and https pages only, not '%1'")
                       .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        return false;
    }
    if (!view)
        return false;
    view->setProperty("url", url);
    WatchNavigations();
    return true;
}

// The browser item is made with the view's first address; its navigations are asked for before any is sent.
void DesktopWebView::WatchNavigations() {
    if (!view || view->property("browser").value<QObject*>())
        return;
    for (QQuickItem* child : view->childItems()) {
        if (child->metaObject()->indexOfSignal("navigationRequested(QWebEngineNavigationRequest*)") >= 0) {
            view->setProperty("browser", QVariant::fromValue<QObject*>(child));
            return;
        }
    }
    Log::Warning(QStringLiteral("The web view tells of no navigation: a page starts only when it is loaded"));
}

void DesktopWebView::EvaluateJavaScript(const QString& script) {
    if (view)
        QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script));
}

void DesktopWebView::SetMargins(const QMargins& newMargins) {
    margins = newMargins;
    Fit();
}

void DesktopWebView::SetVisible(bool visible) {
    if (view)
        view->setVisible(visible);
}

void DesktopWebView::Fit() {
    QQuickItem* parent = view ? view->parentItem() : nullptr;
    if (!parent)
        return;
    view->setPosition(QPointF(margins.left(), margins.top()));
    view->setSize(QSizeF(std::max(0.0, parent->width() - margins.left() - margins.right()),
                         std::max(0.0, parent->height() - margins.top() - margins.bottom())));
}

void DesktopWebView::Guarded(const char* what, const std::function<void()>& call) {
    if (call)
        Engine::Guard(what, call);
}

void DesktopWebView::OnTitleChanged() {
    const QString title = view ? view->property("title").toString() : QString();
    const QString mark = QString::fromUtf8(MessageMark);
    if (!title.startsWith(mark) || !callbacks.onMessage)
        return;
    // "<mark><count>:<text>"; the count only makes equal messages differ.
    const QString numbered = title.mid(mark.size());
    const qsizetype colon = numbered.indexOf(u':');
    if (colon < 0)
        return;
    const QString text = numbered.mid(colon + 1);
    Guarded("web view message", [this, text] { callbacks.onMessage(text); });
}

// A document on its way: the first address, a link, a form, or where a redirect leads (the load start still names
// the address before the redirect).
void DesktopWebView::OnNavigation(const QString& url, bool mainFrame) {
    if (mainFrame)
        Started(url);
}

void DesktopWebView::Started(const QString& url) {
    if (url == lastStarted)
        return;
    lastStarted = url;
    if (callbacks.onPageStarted)
        Guarded("web view page started", [this, url] { callbacks.onPageStarted(url); });
}

void DesktopWebView::OnLoad(const QString& reported, int status, const QString& error) {
    if (status == LoadStarted) {
        Started(reported);
        return;
    }
    // The page is the document that the load fetched, whatever address its script has given itself since.
    // Without the browser's navigations, the start names the address before a redirect: the end's is the better.
    const bool watching = view && view->property("browser").value<QObject*>();
    const QString url = watching && !lastStarted.isEmpty() ? lastStarted : reported;
    switch (status) {
        case LoadStopped:
            lastStarted.clear();
            return;
        case LoadFailed: {
            lastStarted.clear();
            // Qt WebView has no status signal: an error status ends the load as failed, with Chromium's page text
            // in place of a code. Network failures name themselves "net::".
            const bool network = error.startsWith(QLatin1String("net::"));
            const auto& report = network ? callbacks.onError : callbacks.onHttpError;
            if (report)
                Guarded("web view error", [&report, url, error] { report(url + QStringLiteral(" -> ") + error); });
            break;
        }
        case LoadSucceeded:
            lastStarted.clear();
            break;
        default:
            return;
    }
    if (!view)
        return;
    EvaluateJavaScript(BridgeScript());
    if (callbacks.onHooked)
        Guarded("web view hooked", callbacks.onHooked);
    if (callbacks.onPageLoaded)
        Guarded("web view page loaded", [this, url] { callbacks.onPageLoaded(url); });
}
