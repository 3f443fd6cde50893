#pragma once

#include "platform/WebView.h"

#include <QPointer>
#include <QQuickItem>

// The desktop's browser: Qt WebView over Qt WebEngine, an item laid over the window's content. Qt WebView has
// no bridge of its own: the page's send sets the document title to a marked, numbered message, and the title
// change delivers it.
class DesktopWebView : public WebView {
    Q_OBJECT

public:
    DesktopWebView(QQuickItem* owner, QQuickItem* view, WebViewCallbacks callbacks);
    ~DesktopWebView() override;

    bool Open(const QUrl& url) override;
    void EvaluateJavaScript(const QString& script) override;
    void SetMargins(const QMargins& margins) override;
    void SetVisible(bool visible) override;

    // The title that carries a bridge message starts with this mark.
    static constexpr char MessageMark[] = "\u2063zorvik-bridge:";

private slots:
    void OnTitleChanged();
    void OnNavigation(const QString& url, bool mainFrame);
    void OnLoad(const QString& reported, int status, const QString& error);

private:
    void Fit();
    void WatchNavigations();
    void Started(const QString& url);
    static void Guarded(const char* what, const std::function<void()>& call);

    QPointer<QQuickItem> view;
    WebViewCallbacks callbacks;
    QMargins margins;
    QString lastStarted;  // the address of the load under way, for which page-started was raised
};
