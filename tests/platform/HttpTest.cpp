#include "TestServer.h"
#include "support/QuickTest.h"

#include "engine/SceneProperty.h"
#include "platform/Http.h"
#include "platform/MultipartBody.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSslSocket>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

HttpResult Fetch(HttpRequest request) {
    HttpTransfer transfer(std::move(request));
    EXPECT_TRUE(WaitUntil([&] { return transfer.Done(); }, 10000)) << "the transfer never ended";
    return transfer.Result();
}

const char* Name(HttpOutcome outcome) {
    static const char* const names[] = {"success", "connection error", "protocol error", "data processing error",
                                        "other"};
    return names[int(outcome)];
}

#define EXPECT_OUTCOME(result, expected) \
    EXPECT_STREQ(Name((result).outcome), Name(expected)) << "error text: " << (result).error.toStdString()

TEST(Http, RoutesEachEndingToItsOutcome) {
    TestServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        const int status = request.path.mid(1).toInt();
        if (request.path == "/garbled") {
            TestServer::Answer(socket, 200, "plain words", "Content-Encoding: gzip\r\n");
            return;
        }
        TestServer::Answer(socket, status, status == 204 ? QByteArray() : "said " + request.path);
    });
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();

    const struct {
        QUrl url;
        HttpOutcome outcome;
        int status;
        QByteArray body;
    } cases[] = {
        {server.Url("/200"), HttpOutcome::Success, 200, "said /200"},
        {server.Url("/204"), HttpOutcome::Success, 204, ""},
        {server.Url("/404"), HttpOutcome::ProtocolError, 404, "said /404"},
        {server.Url("/500"), HttpOutcome::ProtocolError, 500, "said /500"},
        {server.Url("/garbled"), HttpOutcome::DataProcessingError, 200, ""},
        {refused, HttpOutcome::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        const HttpResult result = Fetch(HttpRequest::Get(c.url));
        EXPECT_OUTCOME(result, c.outcome) << c.url.toString().toStdString();
        EXPECT_EQ(result.status, c.status) << c.url.toString().toStdString();
        EXPECT_EQ(result.body, c.body) << c.url.toString().toStdString();
    }
}

// A dropped connection must never turn one bet into two.
TEST(Http, APostWhoseConnectionDropsReachesTheServerOnce) {
    for (const bool reused : {false, true}) {
        TestServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
            if (request.path == "/bet/place")
                TestServer::Drop(socket);
            else
                TestServer::Answer(socket, 200, "warm");
        });
        if (reused) {
            EXPECT_OUTCOME(Fetch(HttpRequest::Post(server.Url("/warm"), "{}", "application/json")),
                           HttpOutcome::Success);
        }

        const HttpResult result =
            Fetch(HttpRequest::Post(server.Url("/bet/place"), R"({"amount":10})", "application/json"));
        Pump(500);  // a second send would arrive by now
        EXPECT_OUTCOME(result, HttpOutcome::ConnectionError) << (reused ? "reused" : "fresh");
        const auto bets = std::count_if(server.requests.begin(), server.requests.end(),
                                        [](const ReceivedRequest& request) { return request.path == "/bet/place"; });
        EXPECT_EQ(bets, 1) << (reused ? "reused" : "fresh") << " connection";
        if (reused) {
            ASSERT_GE(server.requests.size(), 2u);
            EXPECT_EQ(server.requests[1].connection, server.requests[0].connection)
                << "the post went out on the connection that the first request opened";
        }
    }
}

// A cash-out tapped at the end of a frame must not wait for the frame to be drawn: the request reaches the
// server while the main thread is still busy and has not turned its event loop once.
TEST(Http, ARequestIsOnTheWireWhileTheMainThreadIsBusy) {
    QThread serverThread;
    serverThread.start();
    auto* anchor = new QObject;
    anchor->moveToThread(&serverThread);
    QObject::connect(&serverThread, &QThread::finished, anchor, &QObject::deleteLater);
    std::unique_ptr<TestServer> server;
    std::atomic<bool> arrived = false;
    QByteArray body;
    QMetaObject::invokeMethod(
        anchor,
        [&] {
            server = std::make_unique<TestServer>([&](const ReceivedRequest& request, QTcpSocket& socket) {
                body = request.body;
                arrived = true;
                TestServer::Answer(socket, 200, "cashed out");
            });
        },
        Qt::BlockingQueuedConnection);

    for (const bool post : {true, false}) {
        arrived = false;
        const QUrl url = server->Url("/soarix/cashout");
        HttpTransfer transfer(post ? HttpRequest::Post(url, R"({"betId":"b1"})", "application/json")
                                   : HttpRequest::Get(url));
        QElapsedTimer busy;
        busy.start();
        while (!arrived && busy.elapsed() < 2000)
            QThread::msleep(1);
        EXPECT_TRUE(arrived) << (post ? "POST" : "GET") << " waited for the main thread's event loop";
        if (post) {
            EXPECT_EQ(body, R"({"betId":"b1"})");
        }
        EXPECT_TRUE(WaitUntil([&] { return transfer.Done(); }));
        EXPECT_OUTCOME(transfer.Result(), HttpOutcome::Success);
        EXPECT_EQ(transfer.Result().body, "cashed out");
    }
    QMetaObject::invokeMethod(
        anchor, [&] { server.reset(); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}

TEST(Http, TheBearerTokenNeverFollowsARedirectToAnotherOrigin) {
    TestServer elsewhere;
    TestServer origin;
    origin.SetHandler([&](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.path.startsWith("/away/"))
            TestServer::Redirect(socket, request.path.mid(6).toInt(), elsewhere.Url("/landed").toEncoded());
        else if (request.path.startsWith("/home/"))
            TestServer::Redirect(socket, request.path.mid(6).toInt(), origin.Url("/landed").toEncoded());
        else
            TestServer::Answer(socket, 200, "landed");
    });

    for (const char* status : {"301", "302", "303", "307", "308"}) {
        HttpRequest away = HttpRequest::Get(origin.Url(QStringLiteral("/away/") + status));
        away.bearerToken = "secret-token";
        const HttpResult refused = Fetch(away);
        EXPECT_NE(refused.outcome, HttpOutcome::Success) << status;

        HttpRequest home = HttpRequest::Get(origin.Url(QStringLiteral("/home/") + status));
        home.bearerToken = "secret-token";
        const HttpResult followed = Fetch(home);
        EXPECT_OUTCOME(followed, HttpOutcome::Success) << status;
        EXPECT_EQ(origin.requests.back().path, "/landed");
        EXPECT_EQ(origin.requests.back().Header("authorization"), "Bearer secret-token");
    }
    EXPECT_TRUE(elsewhere.requests.empty()) << "no request with a token reached the other origin";

    // Without a token the redirect is an ordinary one.
    EXPECT_OUTCOME(Fetch(HttpRequest::Get(origin.Url("/away/302"))), HttpOutcome::Success);
    ASSERT_EQ(elsewhere.requests.size(), 1u);
    EXPECT_TRUE(elsewhere.requests[0].Header("authorization").isEmpty());
}

TEST(Http, FetchesOnlyHttpAndHttps) {
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "data:text/plain,hi", "qrc:/x",
                                "javascript:alert(1)", "", "http://", "/relative/path"}) {
        HttpTransfer transfer(HttpRequest::Get(QUrl(QString::fromLatin1(address))));
        EXPECT_TRUE(transfer.Done()) << address << " fails at once";
        EXPECT_OUTCOME(transfer.Result(), HttpOutcome::Other) << address;
        EXPECT_TRUE(transfer.Result().body.isEmpty()) << address;
    }

    TestServer server(
        [](const ReceivedRequest&, QTcpSocket& socket) { TestServer::Redirect(socket, 302, "file:///etc/passwd"); });
    const HttpResult redirected = Fetch(HttpRequest::Get(server.Url("/")));
    EXPECT_FALSE(redirected.body.contains("root:")) << "a redirect does not reach a local file either";
}

TEST(Http, AnUntrustedCertificateIsAConnectionError) {
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "this Qt has no TLS backend";
    QTemporaryDir folder;
    QProcess openssl;
    openssl.setWorkingDirectory(folder.path());
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem", "-out", "cert.pem", "-days",
                   "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl could not make a self-signed certificate; the untrusted-certificate case needs one";
    QFile certificateFile(folder.filePath("cert.pem"));
    QFile keyFile(folder.filePath("key.pem"));
    ASSERT_TRUE(certificateFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(&certificateFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    ASSERT_FALSE(certificate.isNull());
    ASSERT_FALSE(key.isNull());

    TestServer server(certificate, key, {});
    HttpRequest request = HttpRequest::Post(server.Url("/api/v1/auth/profile"), "{}", "application/json");
    request.bearerToken = "secret-token";
    const HttpResult result = Fetch(request);
    EXPECT_OUTCOME(result, HttpOutcome::ConnectionError);
    EXPECT_TRUE(server.requests.empty()) << "nothing, the token least of all, went over the untrusted connection";
}

TEST(Http, TimesOutTheWholeRequestAndLimitsTheBody) {
    TestServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.path == "/trickle")
            TestServer::Trickle(socket, 50);
        else if (request.path == "/endless")
            TestServer::Endless(socket);
        // anything else stalls: read, never answered
    });
    for (const char* path : {"/stall", "/trickle"}) {
        HttpRequest request = HttpRequest::Get(server.Url(QString::fromLatin1(path)));
        request.timeoutMs = 400;
        QElapsedTimer clock;
        clock.start();
        const HttpResult result = Fetch(request);
        EXPECT_OUTCOME(result, HttpOutcome::ConnectionError) << path;
        EXPECT_GE(clock.elapsed(), 350) << path;
        EXPECT_LT(clock.elapsed(), 3000) << path << ": a byte now and then does not hold the request open";
    }

    const HttpResult endless = Fetch(HttpRequest::Get(server.Url("/endless")));
    EXPECT_OUTCOME(endless, HttpOutcome::DataProcessingError);
    EXPECT_TRUE(endless.body.isEmpty());
}

TEST(Http, SendsHeadersAndAMultipartBodyWhoseNamesCannotBreakOut) {
    TestServer server;
    MultipartBody form;
    form.AddField("name", "Asha");
    form.AddField("evil\"\r\nX-Injected: 1", "v");
    form.AddFile("avatar", "me\".png", "image/png\r\nX-Injected: 2", QByteArray("\x89PNG", 4));
    HttpRequest request = HttpRequest::Post(server.Url("/upload"), form.Bytes(), form.ContentType());
    request.SetHeader("Accept", "application/json");
    EXPECT_OUTCOME(Fetch(request), HttpOutcome::Success);

    ASSERT_EQ(server.requests.size(), 1u);
    const ReceivedRequest& got = server.requests[0];
    EXPECT_EQ(got.Header("accept"), "application/json");
    EXPECT_EQ(got.Header("content-type"), "multipart/form-data; boundary=" + form.Boundary());
    const QByteArray boundary = "--" + form.Boundary();
    EXPECT_EQ(got.body, boundary + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nAsha\r\n" + boundary +
                            "\r\nContent-Disposition: form-data; name=\"evil%22%0D%0AX-Injected: 1\"\r\n\r\nv\r\n" +
                            boundary +
                            "\r\nContent-Disposition: form-data; name=\"avatar\"; filename=\"me%22.png\"\r\n"
                            "Content-Type: image/pngX-Injected: 2\r\n\r\n\x89PNG\r\n" +
                            boundary + "--\r\n");
}

class Fetcher : public Component {
    Q_OBJECT

public:
    QUrl url;
    bool resumed = false;
    Routine Fetch() {
        HttpTransfer transfer(HttpRequest::Get(url));
        co_await WaitFor(transfer);
        resumed = true;
    }
};

class HttpRoutine : public QuickTest {};

TEST_F(HttpRoutine, StoppingTheRoutineAbortsTheRequest) {
    qmlRegisterType<Fetcher>("Probes", 1, 0, "Fetcher");
    AddScene("Fetch", "import Zorvik.Engine\nimport Probes\nSceneObject { Fetcher {} }");
    SceneObject* root = Load("Fetch");
    auto* fetcher = root->GetComponent<Fetcher>();
    bool closed = false;
    TestServer server([&](const ReceivedRequest&, QTcpSocket& socket) {
        QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
    });
    fetcher->url = server.Url("/slow");
    RoutineHandle fetch;
    fetch.Start(fetcher, fetcher->Fetch());
    ASSERT_TRUE(WaitUntil([&] { return !server.requests.empty(); }));
    fetch.Stop();
    EXPECT_TRUE(WaitUntil([&] { return closed; })) << "the connection was closed";
    Step();
    EXPECT_FALSE(fetcher->resumed);
}

}  // namespace

#include "HttpTest.moc"
