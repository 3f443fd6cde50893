#include "ui/BuiltInPictures.h"

#include "base/AssetFile.h"
#include "engine/Tint.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr auto providerName = "art";

// A few threads are enough to keep ahead of the making of a scene; each thread that allocates keeps a heap of
// its own in the C library, and what a thread's heap has held it mostly keeps.
QThreadPool& Decoders() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
        return made;
    }();
    return *pool;
}

// Decodes not yet done. Once none is, the pages of the resource file that they read are given back: a decoded
// picture never reads its file again, unless its texture is lost.
std::atomic<int> decodesInFlight{0};

// Decoding leaves the heap with freed blocks (the decoders' rows and buffers, each picture's first form), which
// the C library keeps resident until told otherwise: some megabytes a table.
void GiveBackFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// `scaledTo` is the size asked for, or an invalid size for the picture's own; white leaves the colours alone.
QImage Decode(const QString& file, const QSize& scaledTo, const QColor& tint) {
    QImageReader reader(file);
    reader.setScaledSize(scaledTo);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "Cannot decode the picture" << file << ":" << reader.errorString();
        return {};
    }
    if (tint != Qt::white)
        return Tinted(image, tint);
    // The form the graphics card takes, made here rather than on the render thread.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// One picture decoded on a worker thread, waited for by whoever needs it first.
class Decoding {
public:
    void Finish(QImage decoded) {
        const QMutexLocker lock(&mutex);
        image = std::move(decoded);
        finished = true;
        done.wakeAll();
    }
    QImage IfFinished() {
        const QMutexLocker lock(&mutex);
        return finished ? image : QImage();
    }
    QImage Wait() {
        QMutexLocker lock(&mutex);
        while (!finished)
            done.wait(&mutex);
        return image;
    }

private:
    QMutex mutex;
    QWaitCondition done;
    bool finished = false;
    QImage image;
};

// Holds a picture's decoded copy until its texture is made, and decodes it again if the texture is asked for
// anew, as after the graphics resources were lost.
class PictureFactory : public QQuickTextureFactory {
public:
    PictureFactory(QString file, QSize size, QSize scaledTo, QColor tint, bool mipmapped)
        : file(std::move(file)), size(size), scaledTo(scaledTo), tint(tint), mipmapped(mipmapped) {
        ++decodesInFlight;
        Decoders().start([decoding = decoding, file = this->file, scaledTo, tint] {
            decoding->Finish(Decode(file, scaledTo, tint));
            if (--decodesInFlight == 0) {
                AssetFile::GiveBackReadPages();
                GiveBackFreedHeap();
            }
        });
    }

    QSGTexture* createTexture(QQuickWindow* window) const override {
        const QImage image = TakeImage();
        if (image.isNull())
            return nullptr;
        // Packed with others, a picture draws with them at one go; one drawn with smaller steps has its own.
        return window->createTextureFromImage(
            image, mipmapped ? QQuickWindow::TextureHasMipmaps : QQuickWindow::TextureCanUseAtlas);
    }
    QSize textureSize() const override { return size; }
    int textureByteCount() const override { return size.width() * size.height() * 4; }
    // Pictures are shown only as textures. Qt asks for the image merely for its colour space, on the main
    // thread, as each picture is set; it gets the decoded copy if that is at hand, and never waits for one.
    QImage image() const override {
        const QMutexLocker lock(&mutex);
        return decoding ? decoding->IfFinished() : QImage();
    }

private:
    QImage TakeImage() const {
        const QMutexLocker lock(&mutex);
        if (!decoding)
            return Decode(file, scaledTo, tint);
        const QImage image = decoding->Wait();
        decoding.reset();
        return image;
    }

    const QString file;
    const QSize size;
    const QSize scaledTo;
    const QColor tint;
    const bool mipmapped;
    mutable QMutex mutex;
    mutable std::shared_ptr<Decoding> decoding = std::make_shared<Decoding>();
};

}  // namespace

QQuickTextureFactory* BuiltInPictures::requestTexture(const QString& id, QSize* size, const QSize& requestedSize) {
    QColor tint;
    bool mipmapped = false;
    const QString file = QDir::cleanPath(QStringLiteral(":/art/") + SplitTint(id, &tint, &mipmapped));
    QSize shown = QImageReader(file).size();
    if (!file.startsWith(QLatin1String(":/art/")) || !shown.isValid()) {
        qWarning().noquote() << "No built-in picture" << id;
        return nullptr;
    }
    const bool scaled = requestedSize.width() > 0 || requestedSize.height() > 0;
    if (scaled)
        shown = shown.scaled(requestedSize.width() > 0 ? requestedSize.width() : shown.width(),
                             requestedSize.height() > 0 ? requestedSize.height() : shown.height(), Qt::KeepAspectRatio);
    if (size)
        *size = shown;
    return new PictureFactory(file, shown, scaled ? shown : QSize(), tint, mipmapped);
}

QUrl BuiltInPictures::Address(const QUrl& sprite, bool mipmapped) {
    const QString path = sprite.path();
    if (sprite.scheme() != QLatin1String("qrc") || !path.startsWith(QLatin1String("/art/")))
        return sprite;
    QUrl address;
    address.setScheme(QStringLiteral("image"));
    address.setHost(QLatin1String(providerName));
    address.setPath(path.mid(4));
    return mipmapped ? MipmappedAddress(address) : address;
}

void BuiltInPictures::Install(QQmlEngine& qml) {
    if (!qml.imageProvider(QLatin1String(providerName)))
        qml.addImageProvider(QLatin1String(providerName), new BuiltInPictures);
}
