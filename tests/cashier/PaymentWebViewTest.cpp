// The payment page in the real browser, in the real window, against a page server on loopback. The window
// is the app's own shell, so a turn to portrait really turns it; the frames run in real time.
#include "platform/TestServer.h"
#include "support/LogRecord.h"

#include "app/AppShell.h"
#include "app/Startup.h"
#include "base/Log.h"
#include "cashier/ManualPaymentWebView.h"
#include "common/ApiConfig.h"
#include "engine/Engine.h"
#include "platform/Device.h"
#include "platform/WebView.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <memory>
#include <string>

namespace {

// Everything the tests share: one window, one browser engine, one page server.
struct World {
    QTemporaryDir data;
    std::unique_ptr<TestServer> pages;
    std::unique_ptr<TestServer> otherPages;
    std::unique_ptr<AppShell> shell;
    LogRecord log;
};
World* world = nullptr;

QByteArray PayPage(const QString& elsewhere) {
    return QStringLiteral(R"(<!doctype html><html><head><title>Pay</title></head>
<body style="height:2000px;background:#222;color:#eee">
<h1 style="margin-left:140px">Practice payment</h1>
<form id="pay" method="post" action="/pay"><button type="submit">Pay</button></form>
<a id="cancel" href="/cancel">Cancel</a>
<a id="elsewhere" href="%1">Done elsewhere</a>
</body></html>)")
        .arg(elsewhere)
        .toUtf8();
}

void ServePages(const ReceivedRequest& request, QTcpSocket& socket) {
    const QByteArray html = "Content-Type: text/html\r\n";
    const int port = socket.localPort();
    if (request.path == "/pay" && request.method == "POST")
        return TestServer::Redirect(socket, 303, "/success/?orderId=7");
    if (request.path == "/pay")
        return TestServer::Answer(socket, 200, PayPage(QStringLiteral("http://localhost:%1/success").arg(port)), html);
    // A page that gives itself the success page's address as it loads, without loading that page.
    if (request.path == "/pay-and-move")
        return TestServer::Answer(socket, 200,
                                  "<html><body><h1>Paying</h1><script>history.pushState({}, '', "
                                  "'/success?orderId=fake');</script></body></html>",
                                  html);
    if (request.path.startsWith("/success") || request.path.startsWith("/cancel"))
        return TestServer::Answer(socket, 200, "<html><body><h1>" + request.path + "</h1></body></html>", html);
    TestServer::Answer(socket, 404, "<html><body><h1>Not here</h1></body></html>", html);
}

class PaymentWebViewTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(world);
        ASSERT_TRUE(WaitUntil([this] { return Payment() != nullptr; })) << "the test scene loads";
        payment = Payment();
        payment->OnPaymentResult.Add(&receiver, 1, [this](const QString& result) { results << result; });
        payment->OnServiceUnavailable.Add(&receiver, 2, [this] { ++unavailable; });
        world->log.clear();
    }
    void TearDown() override {
        if (payment) {
            payment->Close();
            payment->OnPaymentResult.RemoveAll(&receiver);
            payment->OnServiceUnavailable.RemoveAll(&receiver);
        }
        WaitUntil([] { return Landscape(); });
    }

    static ManualPaymentWebView* Payment() { return world->shell->Scenes().FindFirst<ManualPaymentWebView>(); }
    static QQuickWindow& Window() { return world->shell->Window(); }
    static bool Landscape() { return Window().width() > Window().height(); }
    static QString Page(const QString& path) { return world->pages->Origin() + path; }
    // The same pages on the payment host, at another port.
    static QString OtherPage(const QString& path) { return world->otherPages->Origin() + path; }

    static int Logged(const QString& words) { return world->log.Count(words); }
    static bool WaitForLog(const QString& words, int ms = 60000) {
        return WaitUntil([&] { return Logged(words) > 0; }, ms);
    }
    // The focus is in the browser: over the scene's stage, not in it.
    static bool InPage(const QQuickItem* focus) {
        if (!focus || focus == Window().contentItem())
            return false;
        for (const QQuickItem* item = focus; item; item = item->parentItem()) {
            if (item == &world->shell->Stage())
                return false;
        }
        return true;
    }
    static QList<WebView*> Views() { return world->shell->Stage().findChildren<WebView*>(); }

    // Runs a script in the shown page.
    static void Run(const QString& script) {
        const auto views = Views();
        ASSERT_EQ(views.size(), 1);
        views.first()->EvaluateJavaScript(script);
    }

    // Opens a page and waits until it stands in portrait with its back button in place.
    void OpenAndWait(const QString& path) {
        payment->Open(Page(path));
        ASSERT_TRUE(WaitForLog(QStringLiteral("PAYMENT PAGE LOADED -> ") + Page(path))) << path.toStdString();
        EXPECT_FALSE(Landscape()) << "the window stands upright while a payment page is shown";
        httpErrors = Logged("PAYMENT WEBVIEW HTTP ERROR -> ");
        ExpectOneBackButton();
    }

    // The bridge carries the page's own count of back buttons back to the app.
    void ExpectOneBackButton() {
        world->log.clear();
        Run(
            QStringLiteral("window.ZorvikBridge.send('buttons:' + "
                           "document.querySelectorAll('#payment-back-button').length)"));
        ASSERT_TRUE(WaitForLog("PAYMENT MESSAGE -> buttons:")) << "the page answers through the bridge";
        EXPECT_EQ(Logged("PAYMENT MESSAGE -> buttons:1"), 1);
    }

    // The ending came once, the window is back in landscape and the page is gone.
    void ExpectEnded(const QString& result, const QString& reason) {
        ASSERT_TRUE(WaitUntil([this] { return !results.isEmpty(); })) << reason.toStdString();
        Pump(500);
        EXPECT_EQ(results, QStringList{result}) << reason.toStdString();
        EXPECT_EQ(Logged(QStringLiteral("PAYMENT RESULT -> %1 | REASON -> %2").arg(result, reason)), 1);
        EXPECT_TRUE(WaitUntil([] { return Landscape(); })) << "the window turns back";
        EXPECT_EQ(Device::Current()->Orientation(), ScreenOrientation::LandscapeLeft);
        EXPECT_TRUE(WaitUntil([] { return Views().isEmpty(); })) << "the view is removed";
        EXPECT_FALSE(payment->IsOpen());
    }

    void Click(QPoint at) { QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at); }

    // Taps the injected back button where the page has laid it out. The page answers after two animation
    // frames, so the button has been drawn and takes input by then; a tap sent earlier may be dropped.
    void TapBackButton() {
        world->log.clear();
        Run(QStringLiteral(R"((function () {
    requestAnimationFrame(function () { requestAnimationFrame(function () {
        var button = document.getElementById('payment-back-button');
        var box = button ? button.getBoundingClientRect() : null;
        window.ZorvikBridge.send(box ? 'back-button:' + Math.round(box.left + box.width / 2) + ','
            + Math.round(box.top + box.height / 2) : 'back-button:none');
    }); });
})();)"));
        ASSERT_TRUE(WaitForLog("PAYMENT MESSAGE -> back-button:")) << "the page answers through the bridge";
        const QString line = world->log.Lines().filter(QStringLiteral("PAYMENT MESSAGE -> back-button:")).value(0);
        const QStringList at = line.section(u':', -1).split(u',');
        ASSERT_EQ(at.size(), 2) << line.toStdString();
        Click({at[0].toInt(), at[1].toInt()});
    }

    QPointer<ManualPaymentWebView> payment;
    QObject receiver;
    QStringList results;
    int unavailable = 0;
    int httpErrors = 0;
};

bool BrowserLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// First in the file: the browser must not be in the process before the first payment.
TEST_F(PaymentWebViewTest, TheBrowserIsLoadedWithTheFirstPaymentOnly) {
    Pump(300);
    EXPECT_FALSE(BrowserLoaded()) << "the lobby runs without the browser engine";
    OpenAndWait("/pay");
    EXPECT_TRUE(BrowserLoaded());
}

TEST_F(PaymentWebViewTest, EachEndingIsReportedOnceWithTheScreenTurnedBack) {
    const struct {
        const char* name;
        const char* path;
        std::function<void(PaymentWebViewTest&)> act;
        const char* result;
        const char* reason;
    } cases[] = {
        {"a paid form redirected to the success page", "/pay",
         [](PaymentWebViewTest& t) { t.Run("document.getElementById('pay').submit()"); }, "SUCCESS", "SUCCESS_URL"},
        {"the cancel page", "/pay", [](PaymentWebViewTest& t) { t.Run("document.getElementById('cancel').click()"); },
         "FAILED", "CANCEL_URL"},
        {"a tap on the injected back button", "/pay", [](PaymentWebViewTest& t) { t.TapBackButton(); }, "FAILED",
         "USER_BACK"},
        {"the back key", "/pay", [](PaymentWebViewTest&) { QTest::keyClick(&Window(), Qt::Key_Escape); }, "FAILED",
         "ANDROID_BACK"},
        {"the back key while the page has the focus", "/pay",
         [](PaymentWebViewTest& t) {
             t.Click({360, 900});
             EXPECT_TRUE(WaitUntil([] { return InPage(Window().activeFocusItem()); })) << "the page holds the focus";
             QTest::keyClick(&Window(), Qt::Key_Escape);
         },
         "FAILED", "ANDROID_BACK"},
        {"the back key on a page that failed with 404", "/missing",
         [](PaymentWebViewTest& t) {
             EXPECT_EQ(t.httpErrors, 1) << "a 404 is reported as an HTTP error";
             QTest::keyClick(&Window(), Qt::Key_Escape);
         },
         "FAILED", "ANDROID_BACK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        OpenAndWait(c.path);
        c.act(*this);
        ExpectEnded(c.result, c.reason);
        // A later way out reports nothing more.
        QTest::keyClick(&Window(), Qt::Key_Escape);
        Pump(300);
        EXPECT_EQ(results.size(), 1);
    }
}

TEST_F(PaymentWebViewTest, ASuccessPageOnAnotherHostIsAnOrdinaryPage) {
    OpenAndWait("/pay");
    Run("document.getElementById('elsewhere').click()");
    const QString elsewhere = QStringLiteral("http://localhost:%1/success").arg(QUrl(Page("/")).port());
    ASSERT_TRUE(WaitForLog(QStringLiteral("PAYMENT PAGE LOADED -> ") + elsewhere));
    ExpectOneBackButton();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(Landscape());
    TapBackButton();
    ExpectEnded("FAILED", "USER_BACK");
}

// A page that gives itself the success page's address without loading it, by its script as it loads or once it
// is shown, on the payment host's port or another, has paid nothing: no page starts, and the player's own way
// out ends it.
TEST_F(PaymentWebViewTest, APageThatOnlyRenamesItselfIsNoResultPage) {
    const struct {
        const char* name;
        QString page;
        const char* script;  // run once the page is shown
    } cases[] = {
        {"its script as it loads", Page("/pay-and-move"), nullptr},
        {"pushState", Page("/pay"), "history.pushState({}, '', '/success?orderId=fake')"},
        {"replaceState", Page("/pay"), "history.replaceState({}, '', '/success')"},
        {"a fragment", Page("/pay"), "location.hash = 'success'"},
        {"replaceState on another port", OtherPage("/pay"), "history.replaceState({}, '', '/success/')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        payment->Open(c.page);
        const QString loaded = QStringLiteral("PAYMENT PAGE LOADED -> ") + c.page;
        ASSERT_TRUE(WaitUntil([&] { return Logged(loaded) > 0 || !results.isEmpty(); }));
        if (c.script) {
            Run(QString::fromLatin1(c.script) +
                QStringLiteral("; window.ZorvikBridge.send('now at ' + location.href)"));
            ASSERT_TRUE(WaitUntil([&] { return Logged("PAYMENT MESSAGE -> now at ") > 0 || !results.isEmpty(); }));
        }
        ASSERT_EQ(results, QStringList()) << "no request for the success page was made";
        ExpectOneBackButton();  // a further trip through the page, after the move
        EXPECT_EQ(Logged("PAYMENT PAGE STARTED -> "), 0) << "nothing started since";
        EXPECT_EQ(results, QStringList());
        EXPECT_FALSE(Landscape()) << "the page is still shown";
        QTest::keyClick(&Window(), Qt::Key_Escape);
        ExpectEnded("FAILED", "ANDROID_BACK");
    }

    // A real load of the success page on another port still ends the payment.
    results.clear();
    OpenAndWait(QStringLiteral("/pay"));
    Run(QStringLiteral("location.href = '%1'").arg(OtherPage("/success?orderId=8")));
    ExpectEnded("SUCCESS", "SUCCESS_URL");
}

TEST_F(PaymentWebViewTest, ANewOpeningReplacesTheShownPageSilently) {
    OpenAndWait("/pay");
    OpenAndWait("/pay");
    EXPECT_TRUE(WaitUntil([] { return Views().size() == 1; }));
    EXPECT_TRUE(results.isEmpty());
    Run("document.getElementById('cancel').click()");
    ExpectEnded("FAILED", "CANCEL_URL");
}

TEST_F(PaymentWebViewTest, TheBackKeyWhileTheScreenTurnsEndsWithoutAPage) {
    payment->Open(Page("/pay"));
    world->shell->Scenes().ReportBackKey();
    ExpectEnded("FAILED", "ANDROID_BACK");
    EXPECT_EQ(Logged("PAYMENT SCREEN READY"), 0) << "no page was made";
}

TEST_F(PaymentWebViewTest, OnlyWebAddressesAreOpened) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,hi", ""}) {
        payment->Open(QString::fromLatin1(url));
        Pump(100);
        EXPECT_FALSE(payment->IsOpen()) << url;
        EXPECT_TRUE(Landscape()) << url;
    }
    EXPECT_TRUE(Views().isEmpty());
}

// Starts a virtual display of our own, so that the browser draws with a real GL context; -1 when there is
// no X server to start.
pid_t StartDisplay() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        waitpid(pid, nullptr, 0);
        return -1;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    const pid_t display = StartDisplay();
    if (display < 0 && !getenv("DISPLAY")) {
        std::printf("SKIPPED: the payment page tests need Xvfb or a display, and neither is here\n");
        return 77;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("QT_QUICK_BACKEND");
    PrepareProcess();
    int result = 1;
    {
        QGuiApplication app(argc, argv);
        QResource::registerResource(QStringLiteral(ZORVIK_ASSETS_RCC));
        ::testing::InitGoogleTest(&argc, argv);
        World shared;
        world = &shared;
        Log::SetSink([](Log::Level, const QString& line) { world->log << line; });
        shared.pages = std::make_unique<TestServer>(ServePages);
        shared.otherPages = std::make_unique<TestServer>(ServePages);
        ApiConfig::PointAt(QUrl(shared.pages->Origin()));
        OpenDevice(shared.data.filePath(QStringLiteral("device")));
        shared.shell = std::make_unique<AppShell>(AppShell::Options{});
        shared.shell->Scenes().RegisterScene(QStringLiteral("PaymentTest"), QUrl(QStringLiteral(TEST_SCENE)));
        shared.shell->Scenes().LoadScene(QStringLiteral("PaymentTest"));  // in place of the splash
        AttachDevice(*shared.shell);
        shared.shell->Show();
        result = RUN_ALL_TESTS();
        shared.shell.reset();
        Log::SetSink({});
        world = nullptr;
    }
    if (display > 0) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return result;
}
