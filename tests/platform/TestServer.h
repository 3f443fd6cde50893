#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

// Runs the event loop until `done` holds or `ms` have passed; tells which. The default is the ceiling of a wait
// for what a socket brings, which only a broken build reaches, however busy the machine.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 60000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline void Pump(int ms) {
    WaitUntil([] { return false; }, ms);
}

// An address on loopback where nothing listens: a connection to it is refused.
inline QUrl RefusedUrl(const QString& path = QStringLiteral("/")) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(closed.serverPort()).arg(path));
}

// One HTTP request as the server read it.
struct ReceivedRequest {
    int connection = 0;  // which connection it came on, counted from 1
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;

    QByteArray Header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

// A tiny HTTP/1.1 server on loopback whose handler decides, request by request, how to answer: with an
// answer, a redirect, a dropped connection, silence, a trickle or an endless body.
class TestServer : public QObject {
public:
    using Handler = std::function<void(const ReceivedRequest&, QTcpSocket&)>;

    explicit TestServer(Handler handler = {}) : handler(std::move(handler)) { Listen(new QTcpServer(this)); }

    // Serves https with the given certificate, which no client trusts.
    TestServer(const QSslCertificate& certificate, const QSslKey& key, Handler handler)
        : handler(std::move(handler)), tls(true) {
        auto* server = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        Listen(server);
    }

    QString Origin() const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(tls ? "https" : "http").arg(server->serverPort());
    }
    QUrl Url(const QString& path) const { return QUrl(Origin() + path); }

    void SetHandler(Handler next) { handler = std::move(next); }
    int Count(const QByteArray& method) const {
        int count = 0;
        for (const auto& request : requests)
            count += request.method == method;
        return count;
    }

    std::vector<ReceivedRequest> requests;
    int connections = 0;

    // Replies a handler may give.
    static void Answer(QTcpSocket& socket, int status, const QByteArray& body, const QByteArray& headers = {}) {
        socket.write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
    }
    static void Redirect(QTcpSocket& socket, int status, const QByteArray& location) {
        Answer(socket, status, {}, "Location: " + location + "\r\n");
    }
    static void Drop(QTcpSocket& socket) { socket.disconnectFromHost(); }
    // Headers at once, then one body byte every `intervalMs`, for ever.
    static void Trickle(QTcpSocket& socket, int intervalMs) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
        auto* timer = new QTimer(&socket);
        QObject::connect(timer, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
        timer->start(intervalMs);
    }
    // A body with no length, written as fast as the client reads it.
    static void Endless(QTcpSocket& socket) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
        const QByteArray chunk(64 * 1024, 'z');
        auto refill = [&socket, chunk] {
            if (socket.bytesToWrite() < 4 * chunk.size())
                socket.write(chunk);
        };
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, refill);
        refill();
    }

private:
    void Listen(QTcpServer* listening) {
        server = listening;
        server->listen(QHostAddress::LocalHost, 0);
        connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                Serve(socket, ++connections);
        });
    }

    void Serve(QTcpSocket* socket, int connection) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection, buffer] {
            *buffer += socket->readAll();
            for (;;) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                ReceivedRequest request;
                request.connection = connection;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.path = first.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                               lines[i].mid(colon + 1).trimmed());
                }
                const qsizetype length = request.Header("content-length").toLongLong();
                if (buffer->size() < end + 4 + length)
                    return;
                request.body = buffer->mid(end + 4, length);
                buffer->remove(0, end + 4 + length);
                requests.push_back(request);
                if (handler)
                    handler(request, *socket);
                else
                    Answer(*socket, 200, "ok");
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;
            }
        });
    }

    Handler handler;
    bool tls = false;
    QTcpServer* server = nullptr;
};
