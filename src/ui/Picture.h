#pragma once

#include "engine/SceneObject.h"

#include <QColor>
#include <QHash>
#include <QQmlEngine>
#include <QUrl>

// A picture is named by its URL: a built-in one ("qrc:/art/...") or one downloaded at run time.
using Sprite = QUrl;

// An image on a scene object: stretched, aspect-kept, nine-sliced or filled from one side.
class Picture : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PictureBase)
    Q_PROPERTY(QUrl sprite READ GetSprite WRITE SetSprite NOTIFY spriteChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(bool preserveAspect MEMBER preserveAspect NOTIFY shapeChanged)
    Q_PROPERTY(qreal fillAmount READ FillAmount WRITE SetFillAmount NOTIFY shapeChanged)
    Q_PROPERTY(bool hitTarget READ HitTarget WRITE SetHitTarget NOTIFY shapeChanged)

public:
    explicit Picture(QQuickItem* parent = nullptr);

    Sprite GetSprite() const { return sprite; }
    void SetSprite(const Sprite& sprite);
    QColor Color() const { return color; }
    void SetColor(const QColor& color);
    void SetPreserveAspect(bool keep);
    qreal FillAmount() const { return fillAmount; }  // share shown from the left, 0..1
    void SetFillAmount(qreal amount);
    // A hit target takes the pointer presses that land on it, so that what lies behind gets none.
    bool HitTarget() const { return hitTarget; }
    void SetHitTarget(bool target);

signals:
    void spriteChanged();
    void colorChanged();
    void shapeChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    Sprite sprite;
    QColor color = Qt::white;
    bool preserveAspect = false;
    qreal fillAmount = 1;
    bool hitTarget = false;
};

// Built-in pictures come at one pixel a canvas unit and at twice that, as "name@2x.png"; `sharp` says to take
// the larger where the canvas is drawn at more than one pixel a unit, the screen's density included.
class PictureScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool sharp READ Sharp NOTIFY sharpChanged)

public:
    static PictureScale* Instance();
    static PictureScale* create(QQmlEngine*, QJSEngine*);

    bool Sharp() const { return sharp; }
    void SetPixelsPerUnit(double pixels);
    // The larger file of a built-in picture ("qrc:/art/x.png" gives "qrc:/art/x@2x.png"); any other as it is.
    static QUrl Sharper(const QUrl& sprite);
    Q_INVOKABLE QUrl SharperFile(const QUrl& sprite) const { return Sharper(sprite); }
    // The address that shows a picture, the larger file or not; a tint other than white multiplies it, where the
    // picture is one that the app decodes itself (built-in or made at run time), and leaves any other as it is.
    // `mipmapped` gives a built-in picture smaller steps, for drawing it well below its size.
    Q_INVOKABLE QUrl Shown(const QUrl& sprite, bool sharper, const QColor& tint = Qt::white,
                           bool mipmapped = false) const;
    // Whether a built-in picture drawn `width` units wide is drawn well below its size, and wants smaller steps.
    // Read from its file's header, before the picture is shown: the address to show it by depends on it.
    Q_INVOKABLE bool Reduced(const QUrl& sprite, qreal width);

signals:
    void sharpChanged();

private:
    PictureScale() = default;
    bool sharp = false;
    QHash<QString, int> widths;  // built-in pictures' widths in units, by file
};
