/*
 * Shows short messages through a FadeGroup with a timed hide, and switches the rules panel on and
 * off. Show puts up the text and starts the timer that ends in Hide; Hide can also be called
 * earlier and stops that timer.
 */
#include "soarix/SoarixPopups.h"

#include "base/Text.h"
#include "soarix/SoarixScene.h"

FadeGroup* SoarixMessageBox::Fade() {
    FadeGroup* fade = Object()->GetComponent<FadeGroup>();
    return fade ? fade : Object()->AddComponent<FadeGroup>();
}

void SoarixMessageBox::OnCreate() {
    if (!messageText)
        messageText = Object()->FindInChildren<Label>(true);
    // A message shown before creation must stay up, so only an unused box is hidden.
    if (!shown)
        Fade()->SetShown(false);
}

void SoarixMessageBox::Show(const QString& message) {
    // A blank message leaves the one on show, and its timer, untouched.
    if (IsBlank(message) || !messageText)
        return;
    messageText->SetText(message);
    Fade()->SetShown(true);
    Object()->SetAsLastSibling();
    shown = true;
    hideRoutine.Start(this, HideLater());
}

void SoarixMessageBox::Hide() {
    hideRoutine.Stop();
    shown = false;
    if (Object())
        Fade()->SetShown(false);
}

Routine SoarixMessageBox::HideLater() {
    const double wait = hideAfterSeconds;
    co_await WaitSeconds(wait, TimeBase::Unscaled);
    Hide();
}

void SoarixRulesSheet::OnCreate() { SetObjectActive(rulesPanel, false); }

void SoarixRulesSheet::Open(GameType game) {
    SetText(titleText,
            game == GameType::Soarix ? QStringLiteral("Soarix Rules") : QStringLiteral("Dragon Tiger Rules"));
    SetObjectActive(rulesPanel, true);
}

void SoarixRulesSheet::Close() { SetObjectActive(rulesPanel, false); }
