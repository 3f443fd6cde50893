#include "ui/Label.h"

#include "base/Html.h"
#include "base/Text.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar ellipsis(0x2026);

// The least a character takes of a line, in shares of the pixel size: a period or an "i" of the body face
// about a quarter, an emoji, a flag or an ideograph a whole one.
constexpr qreal narrowestAdvance = 0.2;
constexpr qreal wideAdvance = 1;
// UTF-16 units of one shown character at most, for the count that a line's width gives: a flag takes four.
// Longer joined emoji show fewer than the line holds, never more.
constexpr int unitsPerCharacter = 4;

qreal LeastAdvance(char32_t first) {
    const bool wide = first >= 0x1F000 || (first >= 0x2600 && first < 0x27C0) || (first >= 0x2B00 && first < 0x2C00) ||
                      (first >= 0x2E80 && first < 0xA000) || (first >= 0xAC00 && first < 0xD7B0) ||
                      (first >= 0xF900 && first < 0xFB00) || (first >= 0xFF00 && first < 0xFF61);
    return wide ? wideAdvance : narrowestAdvance;
}

// Units of the whole characters of `text` that a line `room` pixel sizes wide may show, at most `most`: each
// character counted at the least it takes, the one that reaches past the end included.
qsizetype ShowableUnits(const QString& text, qreal room, qsizetype most) {
    const qsizetype seen = WholeCharactersWithin(text, most);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.constData(), seen);
    qreal taken = 0;
    for (qsizetype start = 0; start < seen && taken <= room;) {
        const qsizetype next = characters.toNextBoundary();
        const qsizetype end = next < 0 ? seen : std::min(next, seen);
        if (end <= start)
            return seen;
        const QChar c = text.at(start);
        const bool pair = c.isHighSurrogate() && start + 1 < end && text.at(start + 1).isLowSurrogate();
        taken += LeastAdvance(pair ? QChar::surrogateToUcs4(c, text.at(start + 1)) : c.unicode());
        start = end;
        if (taken > room)
            return end;
    }
    return seen;
}

}  // namespace

Label::Label(QQuickItem* parent) : SceneObject(parent) {
    connect(this, &QQuickItem::widthChanged, this, &Label::RoomChanged);
}

void Label::SetText(const QString& value) {
    QString bounded = Bounded(value);
    if (text == bounded)
        return;
    text = std::move(bounded);
    recut = false;
    SetLine(Line());
    emit textChanged();
}

void Label::SetMaximumLength(int length) {
    length = std::clamp(length, 1, LongestText);
    if (maximumLength == length)
        return;
    maximumLength = length;
    text = Bounded(text);
    recut = false;
    SetLine(Line());
    emit textChanged();
}

QString Label::Bounded(const QString& value) const {
    if (value.size() <= maximumLength)
        return value;
    return value.first(WholeCharactersWithin(value, maximumLength - 1)) + ellipsis;
}

QString Label::Line() const {
    if (wrap)
        return text;
    const qreal pixels = smallestPixelSize > 0 ? smallestPixelSize : font.pixelSize();
    if (pixels <= 0)
        return text;
    const qreal room = std::max<qreal>(width(), 0) / pixels;
    const qsizetype most =
        qsizetype(std::min<qreal>((std::ceil(room / narrowestAdvance) + 1) * unitsPerCharacter, LongestText));
    const qsizetype kept = ShowableUnits(text, room, std::min(most, text.size()));
    if (kept >= text.size())
        return text;
    return text.first(kept) + ellipsis;
}

// The line is cut again once what changed its room is done: a width set by a layout passes through several
// values on its way, and the skin lays out each text it is given.
void Label::RoomChanged() {
    if (recut)
        return;
    recut = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (recut)
                Recut();
        },
        Qt::QueuedConnection);
}

QString Label::ShownText() const { return rich ? Html::BoldOnlyRichText(line) : line; }

void Label::Recut() {
    recut = false;
    QString shown = Line();
    if (shown == line)
        return;
    SetLine(std::move(shown));
    emit textChanged();
}

void Label::SetLine(QString shown) {
    line = std::move(shown);
    if (cut == (line != text))
        return;
    cut = !cut;
    emit cutChanged();
}

void Label::SetRich(bool value) {
    if (rich == value)
        return;
    rich = value;
    emit textChanged();
}

void Label::SetColor(const QColor& value) {
    if (color == value)
        return;
    color = value;
    emit colorChanged();
}

void Label::SetFont(const QFont& value) {
    if (font == value)
        return;
    font = value;
    emit fontChanged();
    RoomChanged();
}

void Label::SetWrap(bool value) {
    if (wrap == value)
        return;
    wrap = value;
    emit wrapChanged();
    RoomChanged();
}

void Label::SetSmallestPixelSize(qreal value) {
    if (smallestPixelSize == value)
        return;
    smallestPixelSize = value;
    emit smallestPixelSizeChanged();
    RoomChanged();
}

void Label::SetCharacterOffsets(QVector<qreal> offsets) {
    if (characterOffsets == offsets)
        return;
    characterOffsets = std::move(offsets);
    emit characterOffsetsChanged();
}

qreal Label::WrappedHeight(qreal width) const {
    if (rich) {
        // As the skin lays it out: its tags take no room, and its bold is wider.
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        document.setHtml(ShownText());
        document.setTextWidth(width);
        return document.size().height();
    }
    // Plain text breaks its lines at line feeds, as the skin's text item does.
    QString shown = ShownText();
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine each = layout.createLine(); each.isValid(); each = layout.createLine()) {
        each.setLineWidth(width);
        height += each.height();
    }
    layout.endLayout();
    return height;
}
