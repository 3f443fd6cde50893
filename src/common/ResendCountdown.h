#pragma once

#include "engine/Component.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <QPointer>
#include <QString>

#include <functional>

// The wait before a one-time password may be sent again: the send button is off and its label counts down the
// seconds ("60s" to "1s") in real time, then shows `endText` and the button comes back when `mayEnable` allows.
//
//     resend.Start(this, sendOtpButton, sendOtpButtonText, resendOtpSeconds, "OTP", [this] { return !busy; });
class ResendCountdown {
public:
    void Start(Component* owner, Button* button, Label* label, int seconds, QString endText,
               std::function<bool()> mayEnable);
    // Leaves the label and the button as they are.
    void Stop() { routine.Stop(); }
    bool Running() const { return routine.Running(); }

private:
    Routine Count(QPointer<Button> button, QPointer<Label> label, int seconds, QString endText,
                  std::function<bool()> mayEnable);

    RoutineHandle routine;
};
