#pragma once

#include "platform/Http.h"
#include "platform/Texture.h"

#include <QFutureWatcher>
#include <QImage>
#include <QSize>

#include <memory>

// Fetches a picture by plain GET, without a token, and decodes it away from the main thread at the size it is
// shown. Only PNG and JPEG are taken, told by their first bytes whatever the address or the server says: any
// other format, SVG above all (a few kilobytes of it can take minutes to draw), is refused. An answer beyond
// `maxBytes`, or a picture wider or taller than `maxSide` pixels, fails before anything large is allocated.
// A picture decoded once for an address and the size of a place on the screen is kept, and the next download of
// it ends at once.
//
//     PictureDownload download(avatarUrl, {.shownSize = QSize(152, 152)});
//     co_await WaitFor(download);
//     if (download.Succeeded())
//         avatar->SetSource(download.Result().Url());
class PictureDownload : public QObject, public Operation {
    Q_OBJECT

public:
    struct Limits {
        qint64 maxBytes = 8 * 1024 * 1024;
        int maxSide = 4096;     // pixels
        int timeoutMs = 30000;  // the whole download
        QSize shownSize;        // pixels at most, the picture's shape kept; empty for the size it comes in
    };

    explicit PictureDownload(const QUrl& url);
    PictureDownload(const QUrl& url, Limits limits);
    ~PictureDownload() override;

    bool Done() const override { return done; }
    void Cancel() override;

    bool Succeeded() const { return !picture.IsNull(); }
    const Texture& Result() const { return picture; }
    const QString& Error() const { return error; }

    // Pixels for a picture drawn `units` canvas units large: built-in pictures come at up to two pixels a unit.
    static QSize ShownSize(QSizeF units);
    // Forgets the pictures kept by address.
    static void ForgetKept();

signals:
    void finished();

private:
    struct Decoding {
        QImage image;
        QString error;
    };
    static Decoding Decode(QByteArray bytes, const QByteArray& format, const Limits& limits, const QString& key);
    void Received();
    void Decoded();
    void Finish();

    Limits limits;
    QString key;  // the address and the size, for the pictures kept
    std::unique_ptr<HttpTransfer> transfer;
    std::unique_ptr<QFutureWatcher<Decoding>> decoding;
    Texture picture;
    QString error;
    bool done = false;
};
