#include "soarix/SoarixBetSection.h"

#include "base/NumberFormat.h"
#include "soarix/SoarixScene.h"

void SoarixBetSection::ClearBet() {
    placedBetAmount = 0;
    isBetPlaced = false;
    isCashedOut = false;
    currentBetId.clear();
    currentBetRoundId.clear();
}

void SoarixBetSection::SetButtonText(const QString& text) { SetText(betButtonText, text); }

void SoarixBetSection::SetButtonInteractable(bool interactable) {
    if (betButton)
        betButton->SetInteractable(interactable);
}

void SoarixBetSection::SetBalance(Decimal balance) { SetText(balanceText, FormatNumber(balance, "N0")); }
