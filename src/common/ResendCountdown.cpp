/*
 * Runs the wait as a coroutine started on the caller's component. The button and label are held as
 * QPointers and checked before each use, since either may be destroyed between two seconds.
 */
#include "common/ResendCountdown.h"

#include <algorithm>

void ResendCountdown::Start(Component* owner, Button* button, Label* label, int seconds, QString endText,
                            std::function<bool()> mayEnable) {
    // A wait of zero or less becomes one second, so "1s" is shown before endText.
    routine.Start(owner, Count(button, label, std::max(1, seconds), std::move(endText), std::move(mayEnable)));
}

Routine ResendCountdown::Count(QPointer<Button> button, QPointer<Label> label, int seconds, QString endText,
                               std::function<bool()> mayEnable) {
    if (button)
        button->SetInteractable(false);
    for (; seconds > 0; --seconds) {
        if (label)
            label->SetText(QStringLiteral("%1s").arg(seconds));
        co_await WaitSeconds(1, TimeBase::Unscaled);
    }
    routine.Clear();
    if (label)
        label->SetText(endText);
    // mayEnable is asked only now, so it judges the caller's state at the end of the wait; an
    // empty one counts as yes.
    if (button)
        button->SetInteractable(!mayEnable || mayEnable());
}
