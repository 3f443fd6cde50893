/*
 * Chooses one option by index: a pick is checked, stored by SetValue, which raises the change, and
 * then copied into the shown text by RefreshShownValue.
 */
#include "ui/Dropdown.h"

#include <algorithm>

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    emit optionsChanged();
    emit valueChanged();
}

void Dropdown::AddOptions(const QStringList& texts) {
    options += texts;
    emit optionsChanged();
}

void Dropdown::SetValue(int index) {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0, as clamp needs its
    // bounds in order.
    const int next = options.isEmpty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    if (next == value)
        return;
    value = next;
    emit valueChanged();
    onValueChanged.Raise(value);
}

void Dropdown::RefreshShownValue() {
    const QString next = options.value(value);
    if (next == shownText)
        return;
    shownText = next;
    emit shownTextChanged();
}

void Dropdown::ReportPick(int index) {
    if (!interactable || index < 0 || index >= options.size())
        return;
    SetValue(index);
    RefreshShownValue();
}
