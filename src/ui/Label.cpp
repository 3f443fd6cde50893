#include "ui/Label.h"

#include "base/Html.h"

Label::Label(QQuickItem* parent) : SceneObject(parent) {}

void Label::SetText(const QString& value) {
    if (text == value)
        return;
    text = value;
    emit textChanged();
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
