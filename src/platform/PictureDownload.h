#pragma once

#include "platform/Http.h"
#include "platform/Texture.h"

#include <memory>

// Fetches a picture by plain GET, without a token, and decodes it. An answer beyond `maxBytes`, or a picture
// wider or taller than `maxSide` pixels, fails before anything large is allocated.
//
//     PictureDownload download(avatarUrl);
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
    };

    explicit PictureDownload(const QUrl& url);
    PictureDownload(const QUrl& url, Limits limits);

    bool Done() const override { return done; }
    void Cancel() override;

    bool Succeeded() const { return !picture.IsNull(); }
    const Texture& Result() const { return picture; }
    const QString& Error() const { return error; }

signals:
    void finished();

private:
    void Decode();

    Limits limits;
    std::unique_ptr<HttpTransfer> transfer;
    Texture picture;
    QString error;
    bool done = false;
};
