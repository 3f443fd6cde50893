#include "ui/Label.h"

#include <QRegularExpression>

Label::Label(QQuickItem* parent) : SceneObject(parent) {}

void Label::SetText(const QString& value) {
    if (text == value)
        return;
    text = value;
    emit textChanged();
}

QString Label::ShownText() const {
    if (!rich)
        return text;
    // Escape everything, then let the bold tags alone through.
    QString escaped = text.toHtmlEscaped();
    static const QRegularExpression bold(QStringLiteral("&lt;(/?)b&gt;"), QRegularExpression::CaseInsensitiveOption);
    escaped.replace(bold, QStringLiteral("<\\1b>"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return escaped;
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

void Label::SetCharacterOffsets(QVector<qreal> offsets) {
    if (characterOffsets == offsets)
        return;
    characterOffsets = std::move(offsets);
    emit characterOffsetsChanged();
}
