#pragma once

#include "base/Event.h"
#include "engine/SceneObject.h"

#include <QStringList>

// A choice of one text from a list. The options and the choice live here; the skin shows the chosen text and
// the list, and reports a pick.
class Dropdown : public SceneObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DropdownBase)
    Q_PROPERTY(QStringList options READ Options NOTIFY optionsChanged)
    Q_PROPERTY(int value READ Value NOTIFY valueChanged)
    Q_PROPERTY(QString shownText READ ShownText NOTIFY shownTextChanged)
    Q_PROPERTY(bool interactable MEMBER interactable NOTIFY interactableChanged)

public:
    explicit Dropdown(QQuickItem* parent = nullptr) : SceneObject(parent) {}

    const QStringList& Options() const { return options; }
    void ClearOptions();
    void AddOptions(const QStringList& texts);
    QString OptionText(int index) const { return options.value(index); }

    int Value() const { return value; }
    // Selects an option; out of range is clamped. Raises onValueChanged when the choice changes.
    void SetValue(int index);
    // The shown text follows the choice only here and on a pick, as a list that is changed from code expects.
    void RefreshShownValue();
    QString ShownText() const { return shownText; }

    Event<int> onValueChanged;

    // Called by the skin.
    Q_INVOKABLE void ReportPick(int index);

signals:
    void optionsChanged();
    void valueChanged();
    void shownTextChanged();
    void interactableChanged();

private:
    QStringList options;
    int value = 0;
    QString shownText;
    bool interactable = true;
};
