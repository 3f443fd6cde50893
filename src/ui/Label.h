#pragma once

#include "engine/SceneObject.h"

#include <QColor>

// A text label. Plain text by default; a rich label honours <b> and shows every other tag as text, so no
// server text can fetch anything or change the layout.
class Label : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LabelBase)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString shownText READ ShownText NOTIFY textChanged)
    Q_PROPERTY(bool rich READ Rich WRITE SetRich NOTIFY textChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(QVector<qreal> characterOffsets READ CharacterOffsets NOTIFY characterOffsetsChanged)
    // A title or a figure that the eye looks for, such as a balance: the message popup lies clear of it.
    Q_PROPERTY(bool keepClear MEMBER keepClear NOTIFY keepClearChanged)

public:
    explicit Label(QQuickItem* parent = nullptr);

    QString Text() const { return text; }
    void SetText(const QString& text);
    QString ShownText() const;
    bool Rich() const { return rich; }
    void SetRich(bool rich);
    QColor Color() const { return color; }
    void SetColor(const QColor& color);

    // Moves single characters up (canvas units, y up) for text that waves; an empty list puts them back.
    QVector<qreal> CharacterOffsets() const { return characterOffsets; }
    void SetCharacterOffsets(QVector<qreal> offsets);

    bool KeepClear() const { return keepClear; }
    // The height, in canvas units, of its text set in lines no wider than `width` canvas units, as its skin
    // wraps it; 0 without a skin.
    qreal WrappedHeight(qreal width) const;

signals:
    void textChanged();
    void colorChanged();
    void characterOffsetsChanged();
    void keepClearChanged();

private:
    QString text;
    bool rich = false;
    QColor color = Qt::white;
    QVector<qreal> characterOffsets;
    bool keepClear = false;
};
