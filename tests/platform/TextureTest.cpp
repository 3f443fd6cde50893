/*
 * Downloads pictures from a loopback server and follows them to the place where QML would fetch
 * them. PictureDownload yields a Texture, and the path of its image URL is the id under which both
 * the provider and Texture::Find look it up. The first test also pins the lifetime, which ends
 * with the last Texture copy. The second goes through sources that must end in an error, among
 * them PNGs forged by the helpers here.
 */
#include "TestServer.h"

#include "platform/PictureDownload.h"
#include "platform/Texture.h"

#include <QBuffer>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The checksum that PNG puts behind a chunk, computed bit by bit. Subtracting the low bit from
// zero gives a mask of all ones or all zeros, so the polynomial is mixed in only when the bit
// shifted out was set.
quint32 Crc32(const QByteArray& data) {
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header claims `side` x `side` pixels: a few bytes that would decode into gigabytes.
QByteArray PngClaiming(quint32 side) {
    QByteArray png = Png(QImage(4, 4, QImage::Format_RGB32));
    char* header = png.data() + 16;  // IHDR data follows the signature, the length and the type
    qToBigEndian(side, header);
    qToBigEndian(side, header + 4);
    // The checksum covers the 4 type bytes and 13 data bytes from offset 12, and sits right behind
    // them at 12 + 17 = 29. With a stale one the picture could be refused as corrupt, and the test
    // would say nothing about its size.
    qToBigEndian(Crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

TEST(PictureDownload, DecodesAPictureThatQmlShowsByItsAddress) {
    QImage made(20, 10, QImage::Format_ARGB32);
    made.fill(Qt::red);
    TestServer server([&](const ReceivedRequest&, QTcpSocket& socket) {
        TestServer::Answer(socket, 200, Png(made), "Content-Type: image/png\r\n");
    });
    auto download = std::make_unique<PictureDownload>(server.Url("/avatar.png"));
    ASSERT_TRUE(WaitUntil([&] { return download->Done(); }));
    ASSERT_TRUE(download->Succeeded()) << download->Error().toStdString();
    EXPECT_TRUE(server.requests[0].Header("authorization").isEmpty());

    Texture picture = download->Result();
    EXPECT_EQ(picture.Size(), QSize(20, 10));
    EXPECT_EQ(picture.Url().scheme(), "image");
    EXPECT_EQ(picture.Url().host(), "zorvik");

    QQmlEngine qml;
    Texture::Install(qml);
    auto* provider = static_cast<QQuickImageProvider*>(qml.imageProvider("zorvik"));
    ASSERT_TRUE(provider);
    QSize size;
    // The path is a slash and the id; the provider takes the id alone.
    const QString id = picture.Url().path().mid(1);
    EXPECT_EQ(provider->requestImage(id, &size, {}).pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(size, QSize(20, 10));

    download.reset();
    EXPECT_FALSE(Texture::Find(id).isNull()) << "the picture lives while a copy does";
    picture = Texture();
    EXPECT_TRUE(Texture::Find(id).isNull());
}

TEST(PictureDownload, FailsCleanlyOnWhatIsNoSanePicture) {
    TestServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.path == "/huge.png")
            TestServer::Answer(socket, 200, PngClaiming(60000));
        else if (request.path == "/wide.png")
            TestServer::Answer(socket, 200, PngClaiming(5000));
        else if (request.path == "/endless")
            TestServer::Endless(socket);
        else if (request.path == "/text")
            TestServer::Answer(socket, 200, "<html>not a picture</html>");
        else if (request.path == "/drawn.png")  // drawing one can take minutes, whatever its size
            TestServer::Answer(socket, 200,
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" )"
                               R"(height="8"/></svg>)",
                               "Content-Type: image/png\r\n");
        else
            TestServer::Answer(socket, 404, "gone");
    });
    // At 4 bytes a pixel, 60000 x 60000 would need 14.4 GB and 5000 x 5000 only 100 MB, yet both
    // must be refused. "/missing" falls through to the 404 answer, and the file URL is no request
    // to the server at all.
    const QUrl cases[] = {server.Url("/huge.png"),   server.Url("/wide.png"), server.Url("/endless"),
                          server.Url("/text"),       server.Url("/missing"),  server.Url("/drawn.png"),
                          QUrl("file:///etc/passwd")};
    for (const QUrl& url : cases) {
        PictureDownload download(url);
        ASSERT_TRUE(WaitUntil([&] { return download.Done(); })) << url.toString().toStdString();
        EXPECT_FALSE(download.Succeeded()) << url.toString().toStdString();
        EXPECT_FALSE(download.Error().isEmpty()) << url.toString().toStdString();
    }
}

}  // namespace
