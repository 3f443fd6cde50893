#include "soarix/SoarixRound.h"

#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"

void SoarixRound::Adopt(const QString& roundId, int roundNumber) {
    currentSocketRoundId = roundId;
    currentSocketRoundNumber = roundNumber;
}

void SoarixRound::ClearFlight() {
    socketFlightStarted = false;
    roundLocked = false;
    roundCrashed = false;
    isPlanePreparing = false;
    resultShown = false;
    socketFlightElapsedTime = 0;
    socketFlightStartRealtime = 0;
    lastSocketMultiplier = 1;
}

void SoarixRound::ShowWaiting(const QString& startsIn) {
    SetObjectActive(waitingSection, true);
    SetObjectActive(flyingMultiplierText, false);
    SetObjectActive(resultText, false);
    SetText(waitingMultiplierText, QStringLiteral("1.00x"));
    SetText(startsInText, startsIn);
}

void SoarixRound::ShowFlying(double multiplier) {
    SetObjectActive(waitingSection, false);
    SetObjectActive(resultText, false);
    SetObjectActive(flyingMultiplierText, true);
    SetText(flyingMultiplierText, Soarix::MultiplierText(multiplier));
}

void SoarixRound::ShowResult(double multiplier) {
    SetObjectActive(flyingMultiplierText, false);
    SetObjectActive(resultText, true);
    SetText(resultText, QStringLiteral("FLEW AWAY!\n") + Soarix::MultiplierText(multiplier));
}

void SoarixRound::ShowCountdown(const QString& text, double fill) {
    SetText(countdownText, text);
    if (countdownProgressFill)
        countdownProgressFill->SetFillAmount(fill);
}
