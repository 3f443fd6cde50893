/*
 * Gives each decoded picture a numbered entry in a shared registry, from which QML fetches it by
 * address. A Texture puts its image there under a new id, Url builds the address, and
 * PictureProvider looks the id up through Find. The entry leaves the registry with the last copy
 * of its Texture.
 */
#include "platform/Texture.h"

#include "engine/Engine.h"
#include "engine/Tint.h"

#include <QHash>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace {

constexpr auto providerName = "zorvik";

// Never destroyed: pictures held in static state may outlive any other static object.
struct Registry {
    QMutex mutex;
    QHash<QString, QImage> images;
    quint64 next = 0;
};
Registry& Images() {
    static auto* registry = new Registry;
    return *registry;
}

// QML may ask from its loader thread, hence the registry's lock.
class PictureProvider : public QQuickImageProvider {
public:
    PictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override {
        QColor tint;
        QImage image = Texture::Find(SplitTint(id, &tint));
        // Reports the size before scaling, since QML expects the picture's original size here.
        if (size)
            *size = image.size();
        // The shape is kept: a 200x100 image asked for at 50x50 comes out as 50x25.
        if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
            image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return tint == Qt::white ? image : Tinted(image, tint);
    }
};

}  // namespace

struct Texture::Entry {
    QString id;
    QImage image;
    // Takes the registry's lock, so the last copy of a Texture must not be released while that
    // lock is held.
    ~Entry() {
        const QMutexLocker lock(&Images().mutex);
        Images().images.remove(id);
    }
};

Texture::Texture(QImage image) {
    if (image.isNull())
        return;
    auto made = std::make_shared<Entry>();
    {
        Registry& registry = Images();
        const QMutexLocker lock(&registry.mutex);
        // Ids start at 1 and are not reused, so an old address can't show a newer picture.
        made->id = QString::number(++registry.next);
        registry.images.insert(made->id, image);
    }
    made->image = std::move(image);
    entry = std::move(made);
    if (Engine* engine = Engine::Current())
        Install(engine->Qml());
}

QImage Texture::Image() const { return entry ? entry->image : QImage(); }

QSize Texture::Size() const { return entry ? entry->image.size() : QSize(); }

QUrl Texture::Url() const {
    if (!entry)
        return {};
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(providerName), entry->id));
}

void Texture::Install(QQmlEngine& qml) {
    // The engine takes ownership of the provider; the check keeps later pictures from replacing
    // it.
    if (!qml.imageProvider(QLatin1String(providerName)))
        qml.addImageProvider(QLatin1String(providerName), new PictureProvider);
}

// The returned image shares its pixels by reference count and stays usable after the entry is
// gone.
QImage Texture::Find(const QString& id) {
    Registry& registry = Images();
    const QMutexLocker lock(&registry.mutex);
    return registry.images.value(id);
}
