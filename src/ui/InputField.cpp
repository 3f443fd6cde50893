#include "ui/InputField.h"

#include "base/NumberParse.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <algorithm>

// A digit of any script is kept as its ASCII digit. A whole number keeps a decimal separator too, so that
// "150,50" or "150.50" stays what was typed and is refused as no whole number, rather than read as 15050.
QString InputField::Allowed(const QString& value) const {
    const bool whole = contentType == ContentType::IntegerNumber;
    if (!whole && contentType != ContentType::Phone && contentType != ContentType::Pin)
        return value;
    QString kept;
    for (const char32_t c : value.toUcs4()) {
        if (const QChar digit = AsciiDigit(c); !digit.isNull())
            kept += digit;
        else if (whole && c < 0x10000 && MayBeDecimalSeparator(QChar(c)))
            kept += QChar(c);
    }
    return kept;
}

QString InputField::Limited(const QString& value) const {
    return characterLimit > 0 && value.size() > characterLimit ? value.left(characterLimit) : value;
}

void InputField::SetText(const QString& value) {
    const QString next = Limited(value);
    if (text == next)
        return;
    text = next;
    emit textChanged();
    onValueChanged.Raise(text);
}

void InputField::SetTextWithoutNotify(const QString& value) {
    const QString next = Limited(value);
    if (text == next)
        return;
    text = next;
    emit textChanged();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(0, limit);
    emit shapeChanged();
    SetTextWithoutNotify(text);
}

void InputField::SetCaretPosition(int position) {
    position = std::clamp(position, 0, int(text.size()));
    if (caretPosition == position)
        return;
    caretPosition = position;
    emit caretChanged();
}

void InputField::SetContentType(ContentType type) {
    if (contentType == type)
        return;
    contentType = type;
    emit shapeChanged();
}

void InputField::SetInteractable(bool value) {
    if (interactable == value)
        return;
    interactable = value;
    emit shapeChanged();
}

// Focus alone does not bring up the on-screen keyboard when it comes from code.
void InputField::ActivateInputField() {
    emit focusRequested(true);
    if (focused && interactable)
        QGuiApplication::inputMethod()->show();
}
void InputField::DeactivateInputField() { emit focusRequested(false); }

// What the content type does not admit is dropped before the limit counts, so a pasted "98 765-43210" keeps
// its ten digits. When something was dropped the skin is told, so that it shows what was kept.
void InputField::ReportEdit(const QString& edited) {
    const QString kept = Limited(Allowed(edited));
    if (kept != edited && kept == text)
        emit textChanged();
    SetText(kept);
}

void InputField::ReportCaret(int position) {
    if (caretPosition != position) {
        caretPosition = position;
        emit caretChanged();
    }
}

void InputField::ReportFocus(bool value) {
    if (focused == value)
        return;
    focused = value;
    emit focusedChanged();
    if (focused)
        onSelect.Raise();
    else
        onEndEdit.Raise(text);
}

void InputField::ReportSubmit() { DeactivateInputField(); }
