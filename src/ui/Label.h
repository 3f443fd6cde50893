#pragma once

#include "engine/SceneObject.h"

#include <QColor>
#include <QFont>

// A text label. Plain text by default; a rich label honours <b> and shows every other tag as text, so no
// server text can fetch anything or change the layout. It keeps at most `maximumLength` characters, the last
// of them an ellipsis: laying out a long text without a break costs time that grows with its square, and a
// server's message of a million characters would hold the window for a minute. A label of one line shows no
// more of its text than its width could hold at its smallest size, cut between whole characters: laying out
// what could never show is what a title of a thousand joined emoji costs.
class Label : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LabelBase)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString shownText READ ShownText NOTIFY textChanged)
    // The line shows less than the text: it is drawn at its smallest size, with no fitting to try.
    Q_PROPERTY(bool cut READ Cut NOTIFY cutChanged)
    Q_PROPERTY(bool rich READ Rich WRITE SetRich NOTIFY textChanged)
    Q_PROPERTY(int maximumLength READ MaximumLength WRITE SetMaximumLength NOTIFY textChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    // Set by the skin: the face and size it draws with, whether it wraps, and the size a line may shrink to.
    Q_PROPERTY(QFont font READ Font WRITE SetFont NOTIFY fontChanged)
    Q_PROPERTY(bool wrap READ Wrap WRITE SetWrap NOTIFY wrapChanged)
    Q_PROPERTY(
        qreal smallestPixelSize READ SmallestPixelSize WRITE SetSmallestPixelSize NOTIFY smallestPixelSizeChanged)
    Q_PROPERTY(QVector<qreal> characterOffsets READ CharacterOffsets NOTIFY characterOffsetsChanged)
    // A title or a figure that the eye looks for, such as a balance: the message popup lies clear of it.
    Q_PROPERTY(bool keepClear MEMBER keepClear NOTIFY keepClearChanged)

public:
    static constexpr int LongestText = 20000;  // characters; laid out in some 60 ms without a single break

    explicit Label(QQuickItem* parent = nullptr);

    QString Text() const { return text; }
    void SetText(const QString& text);
    // What the skin lays out: cut to its line, and rich where the label is. A change of width cuts it again
    // once the change is done, when events are next handled.
    QString ShownText() const;
    bool Cut() const { return cut; }
    bool Rich() const { return rich; }
    void SetRich(bool rich);
    int MaximumLength() const { return maximumLength; }
    void SetMaximumLength(int length);  // cuts the text held now, too
    QColor Color() const { return color; }
    void SetColor(const QColor& color);
    QFont Font() const { return font; }
    void SetFont(const QFont& font);
    bool Wrap() const { return wrap; }
    void SetWrap(bool wrap);
    qreal SmallestPixelSize() const { return smallestPixelSize; }
    void SetSmallestPixelSize(qreal size);

    // Moves single characters up (canvas units, y up) for text that waves; an empty list puts them back.
    QVector<qreal> CharacterOffsets() const { return characterOffsets; }
    void SetCharacterOffsets(QVector<qreal> offsets);

    bool KeepClear() const { return keepClear; }
    // The height, in canvas units, of what it shows set in lines no wider than `width` canvas units, as its
    // skin wraps it.
    qreal WrappedHeight(qreal width) const;

signals:
    void textChanged();
    void cutChanged();
    void colorChanged();
    void fontChanged();
    void wrapChanged();
    void smallestPixelSizeChanged();
    void characterOffsetsChanged();
    void keepClearChanged();

private:
    QString Bounded(const QString& value) const;
    QString Line() const;  // the text as one line of this width can show it
    void RoomChanged();
    void Recut();
    void SetLine(QString shown);

    QString text;
    QString line;  // what Line() gave last
    bool cut = false;
    bool recut = false;  // the room changed since
    bool rich = false;
    int maximumLength = LongestText;
    QColor color = Qt::white;
    QFont font;
    bool wrap = false;
    qreal smallestPixelSize = 0;  // 0: the font's own
    QVector<qreal> characterOffsets;
    bool keepClear = false;
};
