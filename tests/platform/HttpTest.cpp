#include "TestServer.h"
#include "support/QuickTest.h"

#include "engine/SceneProperty.h"
#include "platform/Http.h"
#include "platform/MultipartBody.h"
#include "platform/PictureDownload.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSslSocket>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace {

HttpResult Fetch(HttpRequest request) {
    HttpTransfer transfer(std::move(request));
    EXPECT_TRUE(WaitUntil([&] { return transfer.Done(); })) << "the transfer never ended";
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
    const QUrl refused = RefusedUrl();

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
        while (!arrived && busy.elapsed() < 30000)  // the ceiling: the loop ends as the request arrives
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
        EXPECT_LT(clock.elapsed(), 20000) << path << ": a byte now and then does not hold the request open";
    }

    const HttpResult endless = Fetch(HttpRequest::Get(server.Url("/endless")));
    EXPECT_OUTCOME(endless, HttpOutcome::DataProcessingError);
    EXPECT_TRUE(endless.body.isEmpty());
}

// A request that asks for no time-out, or for a very long one, still ends by the longest.
TEST(Http, EveryRequestEndsByTheLongestTimeOut) {
    TestServer server([](const ReceivedRequest&, QTcpSocket&) {});  // read, never answered
    HttpRequest::SetLongestTimeoutMs(300);
    std::vector<std::unique_ptr<HttpTransfer>> transfers;
    for (const int asked : {0, -1, 1000 * 1000 * 1000}) {
        HttpRequest get = HttpRequest::Get(server.Url("/soarix/round-history"));
        HttpRequest post = HttpRequest::Post(server.Url("/bet/place"), "{}", "application/json");
        get.timeoutMs = post.timeoutMs = asked;
        transfers.push_back(std::make_unique<HttpTransfer>(get));
        transfers.push_back(std::make_unique<HttpTransfer>(post));
    }
    PictureDownload picture(server.Url("/avatar.png"), {.timeoutMs = 0});
    const bool ended = WaitUntil([&] {
        return picture.Done() &&
               std::all_of(transfers.begin(), transfers.end(), [](const auto& transfer) { return transfer->Done(); });
    });
    HttpRequest::SetLongestTimeoutMs(60000);
    ASSERT_TRUE(ended) << "a request waited past the longest time-out";
    EXPECT_FALSE(picture.Succeeded());
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        const HttpResult& result = transfers[i]->Result();
        EXPECT_OUTCOME(result, HttpOutcome::ConnectionError) << i;
        EXPECT_EQ(result.sent, i % 2 == 1) << i << ": a POST that went out may have been acted on";
    }
    EXPECT_EQ(server.Count("POST"), 3) << "a POST that timed out is never sent again";
}

// An answer cut in its middle is no answer: its part never reaches the caller, whatever its status. A POST
// whose connection broke after it went out says so; one that never reached a server does not.
TEST(Http, ACutAnswerHandsOnNoPartOfItsBody) {
    TestServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        const QByteArray part = R"({"success":true,"message":"Bet placed successfully.","wallet":{"_id":")";
        if (request.path == "/length")
            socket.write("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + part);
        else if (request.path == "/failed")
            socket.write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 500\r\n\r\n" + part);
        else if (request.path == "/chunked")
            socket.write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n400\r\n" + part);
        socket.flush();
        socket.abort();  // "/reset": read, then the connection is reset
    });
    const QUrl refused = RefusedUrl();

    const struct {
        QUrl url;
        int status;
        bool sent;
    } cases[] = {
        {server.Url("/length"), 200, true},
        {server.Url("/failed"), 502, true},
        {server.Url("/chunked"), 200, true},
        {server.Url("/reset"), 0, true},
        {refused, 0, false},
    };
    for (const auto& c : cases) {
        for (const bool post : {false, true}) {
            const std::string row = c.url.toString().toStdString() + (post ? " POST" : " GET");
            const HttpResult result = Fetch(post ? HttpRequest::Post(c.url, R"({"amount":10})", "application/json")
                                                 : HttpRequest::Get(c.url));
            EXPECT_OUTCOME(result, HttpOutcome::ConnectionError) << row;
            EXPECT_EQ(result.status, c.status) << row;
            EXPECT_TRUE(result.body.isEmpty()) << row << ": " << result.body.toStdString();
            if (post) {
                EXPECT_EQ(result.sent, c.sent) << row;
            }
        }
    }
}

// A request whose owner is gone gives its connection back at once: six GETs that no server answers, left by
// their owners, hold every connection the network layer opens to a host, yet a seventh goes through, long
// before their time-outs end.
TEST(Http, RequestsWhoseOwnerIsGoneHoldNoConnection) {
    int closedConnections = 0;
    TestServer server([&](const ReceivedRequest& request, QTcpSocket& socket) {
        QObject::connect(&socket, &QTcpSocket::disconnected, [&] { ++closedConnections; });
        if (request.path == "/seventh")
            TestServer::Answer(socket, 200, "answered");
    });
    std::vector<std::unique_ptr<QObject>> owners;
    std::vector<std::unique_ptr<HttpTransfer>> abandoned;
    for (int i = 0; i < 6; ++i) {
        owners.push_back(std::make_unique<QObject>());
        abandoned.push_back(
            std::make_unique<HttpTransfer>(HttpRequest::Get(server.Url("/silent")), owners.back().get()));
    }
    ASSERT_TRUE(WaitUntil([&] { return server.requests.size() == 6; })) << "six connections carry six requests";
    owners.clear();
    for (const auto& transfer : abandoned) {
        EXPECT_TRUE(transfer->Done() && transfer->Abandoned());
    }
    EXPECT_TRUE(WaitUntil([&] { return closedConnections == 6; })) << closedConnections << " of 6 closed";

    const HttpResult seventh = Fetch(HttpRequest::Get(server.Url("/seventh")));
    EXPECT_OUTCOME(seventh, HttpOutcome::Success);
    EXPECT_EQ(seventh.body, "answered");
}

// A request for nobody is answered whoever is left; one named for an owner that has gone before it is made is
// never sent, ended unanswered at once.
TEST(Http, ARequestForNobodyIsAnsweredAndOneForAnOwnerAlreadyGoneIsNeverSent) {
    TestServer server([](const ReceivedRequest&, QTcpSocket& socket) { TestServer::Answer(socket, 200, "answered"); });
    const QObject* nobody = nullptr;
    HttpTransfer forNobody(HttpRequest::Get(server.Url("/nobody")), nobody);
    ASSERT_TRUE(WaitUntil([&] { return forNobody.Done(); }));
    EXPECT_FALSE(forNobody.Abandoned());
    EXPECT_EQ(forNobody.Result().body, "answered");

    auto owner = std::make_unique<QObject>();
    const RequestOwner named(owner.get());
    owner.reset();
    HttpTransfer late(HttpRequest::Get(server.Url("/late")), named);
    EXPECT_TRUE(late.Done() && late.Abandoned());
    EXPECT_EQ(Fetch(HttpRequest::Get(server.Url("/after"))).body, "answered");
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests.back().path, "/after") << "the request of the owner gone never went out";
}

// `plain` compressed into `stream` as one block, ended as `flush` asks.
std::string DeflateBlock(z_stream& stream, std::string& plain, int flush) {
    std::string out(deflateBound(&stream, plain.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(plain.data());
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, flush);
    out.resize(out.size() - stream.avail_out);
    return out;
}

// A body of deflate blocks that goes on for ever: the first carries the stream's header, and since each
// block is flushed whole, every block after it encodes the same bytes. One block decodes to 64 KB, about
// ten times its size, below the ratio at which the network layer takes a body for a bomb.
struct EndlessDeflate {
    std::string first, repeated;

    EndlessDeflate() {
        std::string plain(64 * 1024, 'z');
        std::mt19937 random(7);
        for (std::size_t i = 0; i < plain.size(); i += 16)
            plain[i] = char('a' + random() % 26);
        z_stream stream{};
        deflateInit(&stream, Z_BEST_SPEED);
        first = DeflateBlock(stream, plain, Z_FULL_FLUSH);
        repeated = DeflateBlock(stream, plain, Z_FULL_FLUSH);
        deflateEnd(&stream);
    }
};

// A server on a thread of its own that answers every connection with a body without end, sent as fast as the
// kernel takes it: faster than the client reads, as a fast server is to a slow phone, and, compressed,
// faster than any client decodes. It counts the connections it served and those the client closed.
class FloodServer {
public:
    explicit FloodServer(bool compressed) : compressed(compressed) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener, 8);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~FloodServer() {
        stopping = true;
        shutdown(listener, SHUT_RDWR);  // wakes the accept
        thread.join();
        close(listener);
    }

    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/flood").arg(port)); }

    std::atomic<int> served = 0;
    std::atomic<int> closedByClient = 0;

private:
    void Serve() {
        const EndlessDeflate deflated;
        const std::string head = std::string("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n") +
                                 (compressed ? "Content-Encoding: deflate\r\n\r\n" : "\r\n");
        std::string chunk;
        while (chunk.size() < 256 * 1024)
            chunk += compressed ? deflated.repeated : std::string(64 * 1024, 'z');
        for (;;) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection < 0)
                return;
            const timeval patience{0, 100 * 1000};  // a blocked send wakes to see whether the test ended
            setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            char request[4096];
            if (recv(connection, request, sizeof request, 0) > 0) {
                ++served;
                const std::string start = head + (compressed ? deflated.first : std::string());
                send(connection, start.data(), start.size(), MSG_NOSIGNAL);
                while (!stopping) {
                    if (send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN) {
                        ++closedByClient;
                        break;
                    }
                }
            }
            close(connection);
        }
    }

    const bool compressed;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

// An answer cut at its size limit frees the network at once, however fast the server goes on sending: the
// next request is answered, and the cut connection is closed, not read on.
TEST(Http, AnAnswerCutAtItsLimitHoldsUpNoOtherRequest) {
    for (const bool compressed : {false, true}) {
        FloodServer flood(compressed);
        TestServer server;
        for (int round = 1; round <= 3; ++round) {
            const std::string where = (compressed ? "compressed, round " : "round ") + std::to_string(round);
            HttpRequest cut = HttpRequest::Get(flood.Url());
            cut.maxBodyBytes = 64 * 1024;
            cut.timeoutMs = 20000;
            EXPECT_OUTCOME(Fetch(cut), HttpOutcome::DataProcessingError) << where;

            HttpRequest next = HttpRequest::Get(server.Url("/next"));
            next.timeoutMs = 20000;
            const HttpResult answered = Fetch(next);
            EXPECT_OUTCOME(answered, HttpOutcome::Success) << where;
            EXPECT_EQ(answered.body.toStdString(), "ok") << where;
            EXPECT_TRUE(WaitUntil([&] { return flood.closedByClient == round; }))
                << where << ": the cut connection is still open";
        }
        EXPECT_EQ(flood.served, 3) << "a cut connection is never used again";
    }
}

// The network layer hands a long answer over one read buffer at a time; every piece arrives, compressed or not.
TEST(Http, ALongAnswerArrivesWhole) {
    QByteArray plain(2 * 1024 * 1024, Qt::Uninitialized);
    std::mt19937 random(3);
    for (char& byte : plain)
        byte = char('a' + random() % 4);
    const QByteArray deflated = qCompress(plain, 1).mid(4);  // without the length that qCompress puts first
    TestServer server([&](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.path == "/deflated")
            TestServer::Answer(socket, 200, deflated, "Content-Encoding: deflate\r\n");
        else
            TestServer::Answer(socket, request.path == "/refused" ? 404 : 200, plain);
    });
    // An error status is reported as a failure before the answer's end: its body too arrives whole.
    for (const char* path : {"/plain", "/deflated", "/refused"}) {
        const HttpResult result = Fetch(HttpRequest::Get(server.Url(QString::fromLatin1(path))));
        EXPECT_OUTCOME(result, path == std::string("/refused") ? HttpOutcome::ProtocolError : HttpOutcome::Success)
            << path;
        EXPECT_EQ(result.body.size(), plain.size()) << path;
        EXPECT_TRUE(result.body == plain) << path;
    }
}

// `blocks` deflate blocks of 64 KB of zeros each in a gzip stream: about a thousand times smaller than what it
// inflates to.
QByteArray GzipOfZeros(int blocks) {
    std::string plain(64 * 1024, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const auto block = [&](int flush) { return QByteArray::fromStdString(DeflateBlock(stream, plain, flush)); };
    QByteArray body = block(Z_FULL_FLUSH);
    const QByteArray repeated = block(Z_FULL_FLUSH);  // once flushed whole, each block encodes the same bytes
    for (int i = 2; i < blocks; ++i)
        body += repeated;
    body += block(Z_FINISH);
    deflateEnd(&stream);
    return body;
}

// What the network layer, on its own thread, warned of while `run` ran.
QStringList WarningsDuring(const std::function<void()>& run) {
    static std::mutex mutex;
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            const std::lock_guard lock(mutex);
            if (type == QtWarningMsg)
                warnings << text;
        });
    run();
    Pump(200);  // a reply's own end reaches its thread a turn or two after the transfer's
    qInstallMessageHandler(previous);
    const std::lock_guard lock(mutex);
    return warnings;
}

// A compressed answer that inflates past the body bound (1.6 MB to 1 GiB) ends at once as an answer too large,
// not at its time-out as a lost connection; ending it, and aborting a request that has failed, warns of nothing.
TEST(Http, ACompressedAnswerEndsAtOnceWhenItInflatesPastTheBound) {
    const QByteArray bomb = GzipOfZeros(16 * 1024);
    TestServer server([&](const ReceivedRequest&, QTcpSocket& socket) {
        TestServer::Answer(socket, 200, bomb, "Content-Type: application/json\r\nContent-Encoding: gzip\r\n");
    });
    HttpResult result;
    QElapsedTimer clock;
    const QStringList warnings = WarningsDuring([&] {
        HttpRequest request = HttpRequest::Get(server.Url("/auth/profile"));
        request.timeoutMs = 20000;
        clock.start();
        result = Fetch(request);
    });
    EXPECT_OUTCOME(result, HttpOutcome::DataProcessingError);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_LT(clock.elapsed(), 10000) << "it ended by its time-out";
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();

    // The same answer to a request stopped by its owner while it inflates.
    const QStringList stopped = WarningsDuring([&] {
        for (const int afterMs : {0, 5, 20, 60}) {
            HttpTransfer transfer(HttpRequest::Get(server.Url("/auth/profile")));
            Pump(afterMs);
            transfer.Cancel();
        }
    });
    EXPECT_TRUE(stopped.isEmpty()) << stopped.join(QLatin1Char('\n')).toStdString();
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
