#include "ui/Label.h"

#include "base/Html.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>

Label::Label(QQuickItem* parent) : SceneObject(parent) {}

void Label::SetText(const QString& value) {
    QString bounded = Bounded(value);
    if (text == bounded)
        return;
    text = std::move(bounded);
    emit textChanged();
}

void Label::SetMaximumLength(int length) {
    length = std::clamp(length, 1, LongestText);
    if (maximumLength == length)
        return;
    maximumLength = length;
    text = Bounded(text);
    emit textChanged();
}

QString Label::Bounded(const QString& value) const {
    if (value.size() <= maximumLength)
        return value;
    qsizetype kept = maximumLength - 1;
    if (kept > 0 && value.at(kept - 1).isHighSurrogate())
        --kept;  // never half a character
    return value.left(kept) + QChar(0x2026);
}

QString Label::ShownText() const { return rich ? Html::BoldOnlyRichText(text) : text; }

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

void Label::SetCharacterOffsets(QVector<qreal> offsets) {
    if (characterOffsets == offsets)
        return;
    characterOffsets = std::move(offsets);
    emit characterOffsetsChanged();
}

qreal Label::WrappedHeight(qreal width) const {
    const QObject* skin = findChild<QObject*>(QStringLiteral("ShownText"), Qt::FindDirectChildrenOnly);
    if (!skin)
        return 0;
    // Plain text breaks its lines at line feeds, as the skin's text item does.
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, skin->property("font").value<QFont>());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}
