#include "ui/Label.h"

#include "base/Html.h"
#include "base/Text.h"

#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar ellipsis(0x2026);

// The narrowest advance of a printing character in the faces the skins use, as a share of the pixel size:
// a period or an "i" of the body face takes about a quarter of it.
constexpr qreal narrowestAdvance = 0.2;
// UTF-16 units of one shown character at most, for the count that a line's width gives: a flag takes four, and
// a name of flags still fills its line. Longer joined emoji show fewer than the line holds, never more.
constexpr int unitsPerCharacter = 4;

}  // namespace

Label::Label(QQuickItem* parent) : SceneObject(parent) {
    connect(this, &QQuickItem::widthChanged, this, &Label::Recut);
}

void Label::SetText(const QString& value) {
    QString bounded = Bounded(value);
    if (text == bounded)
        return;
    text = std::move(bounded);
    line = Line();
    emit textChanged();
}

void Label::SetMaximumLength(int length) {
    length = std::clamp(length, 1, LongestText);
    if (maximumLength == length)
        return;
    maximumLength = length;
    text = Bounded(text);
    line = Line();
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
    const qreal characters = std::ceil(std::max<qreal>(width(), 0) / (narrowestAdvance * pixels)) + 1;
    const qsizetype most = qsizetype(std::min<qreal>(characters * unitsPerCharacter, LongestText));
    if (text.size() <= most)
        return text;
    return text.first(WholeCharactersWithin(text, most - 1)) + ellipsis;
}

void Label::Recut() {
    QString cut = Line();
    if (cut == line)
        return;
    line = std::move(cut);
    emit textChanged();
}

QString Label::ShownText() const { return rich ? Html::BoldOnlyRichText(line) : line; }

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
    Recut();
}

void Label::SetWrap(bool value) {
    if (wrap == value)
        return;
    wrap = value;
    emit wrapChanged();
    Recut();
}

void Label::SetSmallestPixelSize(qreal value) {
    if (smallestPixelSize == value)
        return;
    smallestPixelSize = value;
    emit smallestPixelSizeChanged();
    Recut();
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
