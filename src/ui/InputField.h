/*
 * Holds the text of an input and the events around it. Typing comes in through ReportEdit, which
 * drops what the content type refuses, cuts the rest to the limit and hands it to SetText. Focus
 * goes round through the skin: code asks for it by the focusRequested signal, and the focused flag
 * changes when ReportFocus is called.
 */
#pragma once

#include "base/Event.h"
#include "engine/SceneObject.h"

// A one-line text input. The text and its rules live here; the skin's TextInput edits and shows it.
class InputField : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(InputFieldBase)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString placeholder MEMBER placeholder NOTIFY shapeChanged)
    Q_PROPERTY(ContentType contentType MEMBER contentType NOTIFY shapeChanged)
    Q_PROPERTY(int characterLimit READ CharacterLimit WRITE SetCharacterLimit NOTIFY shapeChanged)
    Q_PROPERTY(int caretPosition READ CaretPosition WRITE SetCaretPosition NOTIFY caretChanged)
    Q_PROPERTY(bool focused READ Focused NOTIFY focusedChanged)
    Q_PROPERTY(bool interactable READ Interactable WRITE SetInteractable NOTIFY shapeChanged)

public:
    // Only IntegerNumber, Phone and Pin filter what is typed; the other types keep it all.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Email, Password, Pin, Phone };
    Q_ENUM(ContentType)

    explicit InputField(QQuickItem* parent = nullptr) : SceneObject(parent) {}

    QString Text() const { return text; }
    // Cuts to the limit but does not filter by content type; an equal text raises nothing.
    void SetText(const QString& text);               // raises onValueChanged
    void SetTextWithoutNotify(const QString& text);  // does not
    int CharacterLimit() const { return characterLimit; }
    // A negative limit counts as none; a lower one cuts the text held now without raising
    // onValueChanged.
    void SetCharacterLimit(int limit);  // 0: none
    int CaretPosition() const { return caretPosition; }
    void SetCaretPosition(int position);
    ContentType Type() const { return contentType; }
    void SetContentType(ContentType type);
    bool Focused() const { return focused; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool interactable);
    Q_INVOKABLE void ActivateInputField();
    Q_INVOKABLE void DeactivateInputField();

    Event<const QString&> onValueChanged;
    Event<const QString&> onEndEdit;
    Event<> onSelect;

    // Called by the skin.
    Q_INVOKABLE void ReportEdit(const QString& edited);
    Q_INVOKABLE void ReportCaret(int position);
    Q_INVOKABLE void ReportFocus(bool focused);
    // Only asks for the focus to go; onEndEdit follows when the loss is reported through
    // ReportFocus.
    Q_INVOKABLE void ReportSubmit();

signals:
    void textChanged();
    void shapeChanged();
    void caretChanged();
    void focusedChanged();
    void focusRequested(bool focus);

private:
    QString Allowed(const QString& text) const;
    // Counts UTF-16 units: with a limit of 4, "12345" becomes "1234".
    QString Limited(const QString& text) const;

    QString text;
    QString placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    int caretPosition = 0;
    bool focused = false;
    bool interactable = true;
};
