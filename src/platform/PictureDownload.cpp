#include "platform/PictureDownload.h"

#include <QBuffer>
#include <QImageReader>

PictureDownload::PictureDownload(const QUrl& url) : PictureDownload(url, Limits()) {}

PictureDownload::PictureDownload(const QUrl& url, Limits limits) : limits(limits) {
    HttpRequest request = HttpRequest::Get(url);
    request.maxBodyBytes = limits.maxBytes;
    request.timeoutMs = limits.timeoutMs;
    transfer = std::make_unique<HttpTransfer>(std::move(request));
    if (transfer->Done())
        Decode();
    else
        connect(transfer.get(), &HttpTransfer::finished, this, &PictureDownload::Decode);
}

void PictureDownload::Cancel() {
    if (done)
        return;
    if (transfer)
        transfer->Cancel();
    error = QStringLiteral("The download was cancelled.");
    done = true;
}

void PictureDownload::Decode() {
    const HttpResult& answer = transfer->Result();
    if (answer.outcome != HttpOutcome::Success) {
        error = answer.error.isEmpty() ? QStringLiteral("HTTP status %1").arg(answer.status) : answer.error;
    } else {
        QByteArray bytes = answer.body;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.width() > limits.maxSide || size.height() > limits.maxSide) {
            error = QStringLiteral("The picture is %1 x %2 pixels, more than %3 on a side.")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(limits.maxSide);
        } else {
            QImage image = reader.read();
            if (image.isNull())
                error = QStringLiteral("The picture could not be read: %1").arg(reader.errorString());
            else if (image.width() > limits.maxSide || image.height() > limits.maxSide)
                error = QStringLiteral("The picture is larger than %1 pixels on a side.").arg(limits.maxSide);
            else
                picture = Texture(std::move(image));
        }
    }
    transfer.release()->deleteLater();  // the transfer is still raising its own signal
    done = true;
    emit finished();
}
