#pragma once

#include <QQuickImageProvider>
#include <QUrl>

// Shows the built-in pictures ("qrc:/art/...") through "image://art/...". A table asks for dozens of pictures
// as it loads; each is decoded on a worker thread as soon as it is asked for, side by side with the others and
// with the making of the scene, and waited for only when its first frame needs it. Once a picture is on the
// graphics card, its decoded copy goes; should the card's copy be lost, the picture is decoded again.
class BuiltInPictures : public QQuickImageProvider {
public:
    BuiltInPictures() : QQuickImageProvider(QQuickImageProvider::Texture) {}

    QQuickTextureFactory* requestTexture(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The address that shows a built-in picture ("qrc:/art/x.png" gives "image://art/x.png"); any other
    // picture's address as it is. A picture `mipmapped`, drawn with smaller steps well below its size, is asked
    // for by an address of its own ("image://art/x.png?mipmap") and gets a texture of its own, made with them:
    // a texture packed with others, or one already on the graphics card without them, cannot have them made.
    static QUrl Address(const QUrl& sprite, bool mipmapped = false);
    // Lets the QML engine show built-in pictures by their addresses.
    static void Install(QQmlEngine& qml);
};
