/*
 * Holds what a picture shows and works out the address and file size to show it by. The Picture
 * setters store a value and signal only when it differs. PictureScale is one shared object: it
 * remembers whether the canvas needs the larger files, and its address methods choose the file
 * first and add the tint last.
 */
#include "ui/Picture.h"

#include "engine/Tint.h"
#include "ui/BuiltInPictures.h"

#include <QImageReader>
#include <QMouseEvent>

#include <algorithm>

Picture::Picture(QQuickItem* parent) : SceneObject(parent) {}

void Picture::SetSprite(const Sprite& value) {
    if (sprite == value)
        return;
    sprite = value;
    emit spriteChanged();
}

void Picture::SetColor(const QColor& value) {
    if (color == value)
        return;
    color = value;
    emit colorChanged();
}

void Picture::SetPreserveAspect(bool keep) {
    if (preserveAspect == keep)
        return;
    preserveAspect = keep;
    emit shapeChanged();
}

void Picture::SetFillAmount(qreal amount) {
    // Clamped before the comparison, so 1.5 on a full picture counts as no change and signals
    // nothing.
    amount = std::clamp(amount, 0.0, 1.0);
    if (fillAmount == amount)
        return;
    fillAmount = amount;
    emit shapeChanged();
}

void Picture::SetHitTarget(bool target) {
    if (hitTarget == target)
        return;
    hitTarget = target;
    setAcceptedMouseButtons(target ? Qt::AllButtons : Qt::NoButton);
    setAcceptTouchEvents(target);
    emit shapeChanged();
}

// A press that is not accepted goes on to the item behind.
void Picture::mousePressEvent(QMouseEvent* event) { event->setAccepted(hitTarget); }
void Picture::touchEvent(QTouchEvent* event) { event->setAccepted(hitTarget); }

PictureScale* PictureScale::Instance() {
    static PictureScale scale;
    return &scale;
}

PictureScale* PictureScale::create(QQmlEngine* qml, QJSEngine*) {
    BuiltInPictures::Install(*qml);
    // The instance is a static, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(Instance(), QJSEngine::CppOwnership);
    return Instance();
}

QUrl PictureScale::Sharper(const QUrl& sprite) {
    const QString path = sprite.path();
    if (sprite.scheme() != QLatin1String("qrc") || !path.startsWith(QLatin1String("/art/")) ||
        !path.endsWith(QLatin1String(".png")))
        return sprite;
    QUrl sharper = sprite;
    sharper.setPath(path.chopped(4) + QStringLiteral("@2x.png"));
    return sharper;
}

QUrl PictureScale::Shown(const QUrl& sprite, bool sharper, const QColor& tint, bool mipmapped) const {
    return TintedAddress(BuiltInPictures::Address(sharper ? Sharper(sprite) : sprite, mipmapped), tint);
}

bool PictureScale::Reduced(const QUrl& sprite, qreal width) {
    const QString path = sprite.path();
    if (width <= 0 || sprite.scheme() != QLatin1String("qrc") || !path.startsWith(QLatin1String("/art/")))
        return false;
    // Each file's header is read once. A file that cannot be read is remembered with width -1,
    // which never counts as reduced.
    auto known = widths.constFind(path);
    if (known == widths.cend())
        known = widths.insert(path, QImageReader(u':' + path).size().width());
    // A picture 300 wide is reduced at 199 units (298.5) but not at 200 (300).
    return *known > width * 1.5;
}

void PictureScale::SetPixelsPerUnit(double pixels) {
    // The margin lets a scale of 1.005 still count as one pixel a unit.
    const bool wanted = pixels > 1.01;
    if (sharp == wanted)
        return;
    sharp = wanted;
    emit sharpChanged();
}
