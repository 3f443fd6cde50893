#include "platform/PictureDownload.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <list>

namespace {

// One decode at a time: a picture of 4096 pixels a side takes 64 MB while it is read, however small it is shown.
QThreadPool& Decoders() {
    static QThreadPool pool;
    static const bool once = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(once);
    return pool;
}

// The formats that pictures come in, told by their first bytes.
QByteArray FormatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (bytes.startsWith("\xff\xd8\xff"))
        return "jpeg";
    return {};
}

// What was decoded by address and size, the most recently used first. Only small pictures decoded for a place
// on the screen: the avatars that come again at every event of a table. `Item` is a picture for the main
// thread, which shows it by its address, and an image for the decoding thread, which decodes each once.
template <class Item>
class Kept {
public:
    static constexpr std::size_t Most = 48;
    static constexpr qsizetype LargestBytes = 1024 * 1024;

    Item Find(const QString& key) {
        const QMutexLocker lock(&mutex);
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == key; });
        if (found == items.end())
            return {};
        items.splice(items.begin(), items, found);
        return items.front().second;
    }
    void Keep(const QString& key, const Item& item, qsizetype bytes) {
        if (bytes > LargestBytes)
            return;
        const QMutexLocker lock(&mutex);
        items.remove_if([&](const auto& each) { return each.first == key; });
        items.emplace_front(key, item);
        if (items.size() > Most)
            items.pop_back();
    }
    void Clear() {
        const QMutexLocker lock(&mutex);
        items.clear();
    }

private:
    QMutex mutex;
    std::list<std::pair<QString, Item>> items;
};
Kept<Texture>& KeptPictures() {
    static Kept<Texture> kept;
    return kept;
}
Kept<QImage>& KeptImages() {
    static Kept<QImage> kept;
    return kept;
}

}  // namespace

QSize PictureDownload::ShownSize(QSizeF units) {
    return QSize(std::max(1, int(std::ceil(units.width() * 2))), std::max(1, int(std::ceil(units.height() * 2))));
}

void PictureDownload::ForgetKept() {
    KeptPictures().Clear();
    KeptImages().Clear();
}

PictureDownload::PictureDownload(const QUrl& url) : PictureDownload(url, Limits()) {}

PictureDownload::PictureDownload(const QUrl& url, Limits limits)
    : limits(limits),
      key(url.toString() + QStringLiteral(" %1x%2").arg(limits.shownSize.width()).arg(limits.shownSize.height())) {
    picture = KeptPictures().Find(key);
    if (!picture.IsNull()) {
        done = true;
        return;
    }
    HttpRequest request = HttpRequest::Get(url);
    request.maxBodyBytes = limits.maxBytes;
    request.timeoutMs = limits.timeoutMs;
    transfer = std::make_unique<HttpTransfer>(std::move(request));
    if (transfer->Done())
        Received();
    else
        connect(transfer.get(), &HttpTransfer::finished, this, &PictureDownload::Received);
}

PictureDownload::~PictureDownload() {
    if (decoding)
        decoding->cancel();  // a decode that has not begun never runs
}

void PictureDownload::Cancel() {
    if (done)
        return;
    if (transfer)
        transfer->Cancel();
    if (decoding) {
        decoding->disconnect(this);
        decoding->cancel();
    }
    error = QStringLiteral("The download was cancelled.");
    done = true;
}

void PictureDownload::Received() {
    const HttpResult& answer = transfer->Result();
    QByteArray format;
    if (answer.outcome != HttpOutcome::Success)
        error = answer.error.isEmpty() ? QStringLiteral("HTTP status %1").arg(answer.status) : answer.error;
    else if (format = FormatOf(answer.body); format.isEmpty())
        error = QStringLiteral("The picture is not a PNG or a JPEG, and is not shown.");
    if (!error.isEmpty())
        return Finish();

    auto promise = std::make_shared<QPromise<Decoding>>();
    promise->start();
    decoding = std::make_unique<QFutureWatcher<Decoding>>();
    connect(decoding.get(), &QFutureWatcherBase::finished, this, &PictureDownload::Decoded);
    decoding->setFuture(promise->future());
    Decoders().start([promise, bytes = answer.body, format, limits = limits, key = key] {
        if (!promise->isCanceled())
            promise->addResult(Decode(bytes, format, limits, key));
        promise->finish();
    });
    transfer.release()->deleteLater();  // the transfer is still raising its own signal
}

// On the decoding thread: touches nothing but its arguments.
PictureDownload::Decoding PictureDownload::Decode(QByteArray bytes, const QByteArray& format, const Limits& limits,
                                                  const QString& key) {
    // Several seats may show one player's picture: the first download decodes it, the others take it.
    if (QImage kept = KeptImages().Find(key); !kept.isNull())
        return {std::move(kept), {}};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);  // never another reader than the one its first bytes name
    const QSize size = reader.size();
    if (size.width() > limits.maxSide || size.height() > limits.maxSide)
        return {{},
                QStringLiteral("The picture is %1 x %2 pixels, more than %3 on a side.")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(limits.maxSide)};
    if (size.isValid() && !limits.shownSize.isEmpty() &&
        (size.width() > limits.shownSize.width() || size.height() > limits.shownSize.height())) {
        const QSize shown = size.scaled(limits.shownSize, Qt::KeepAspectRatio);
        reader.setScaledSize(QSize(std::max(1, shown.width()), std::max(1, shown.height())));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("The picture could not be read: %1").arg(reader.errorString())};
    if (image.width() > limits.maxSide || image.height() > limits.maxSide)
        return {{}, QStringLiteral("The picture is larger than %1 pixels on a side.").arg(limits.maxSide)};
    if (!limits.shownSize.isEmpty())
        KeptImages().Keep(key, image, image.sizeInBytes());
    return {std::move(image), {}};
}

void PictureDownload::Decoded() {
    if (decoding->future().resultCount() == 0) {
        error = QStringLiteral("The download was cancelled.");
    } else {
        Decoding decoded = decoding->result();
        if (decoded.image.isNull()) {
            error = decoded.error;
        } else if (picture = KeptPictures().Find(key); picture.IsNull()) {
            picture = Texture(std::move(decoded.image));
            if (!limits.shownSize.isEmpty())
                KeptPictures().Keep(key, picture, picture.Image().sizeInBytes());
        }
    }
    Finish();
}

void PictureDownload::Finish() {
    if (transfer)
        transfer.release()->deleteLater();  // the transfer is still raising its own signal
    done = true;
    emit finished();
}
