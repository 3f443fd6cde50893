/*
 * Holds the stake for the next bet and the choice between MANUAL and AUTO, and shows both on the
 * buttons. A chip tap sets amount, highlight and text together in SelectBetAmount, and the bet
 * section reads amount and mode when it places the bet. CacheChipOriginalScales must run before a
 * chip is highlighted, because SetSelectedChip resizes only chips whose scale is stored.
 */
#include "soarix/SoarixChipStrip.h"

#include "base/Log.h"
#include "common/GameAudioManager.h"
#include "soarix/SoarixGameManager.h"
#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"

// The order must match Amounts: ChipFor and ListenToButtons pair the two by index.
std::array<Button*, 7> SoarixChipStrip::Chips() const {
    return {chip10Button, chip50Button, chip100Button, chip500Button, chip1000Button, chip5000Button, chip10000Button};
}

Button* SoarixChipStrip::ChipFor(double amount) const {
    const auto chips = Chips();
    for (std::size_t i = 0; i < Amounts.size(); ++i) {
        // Compares exactly, so an amount that is not one of the listed values finds no chip and
        // the result is null.
        if (Amounts[i] == amount)
            return chips[i];
    }
    return nullptr;
}

void SoarixChipStrip::CacheChipOriginalScales() {
    for (Button* chip : Chips()) {
        // A scale is stored once only. Storing it again while a chip is highlighted would make the
        // enlarged size its normal one.
        if (chip && !chipOriginalScales.contains(chip))
            chipOriginalScales.insert(chip, chip->Scale());
    }
}

void SoarixChipStrip::SetSelectedChip(Button* chip) {
    // All chips return to their stored scale first, which leaves at most one highlighted and keeps
    // repeated taps from enlarging a chip further. A null chip just removes the highlight.
    for (Button* each : Chips()) {
        if (each && chipOriginalScales.contains(each))
            each->SetScale(chipOriginalScales.value(each));
    }
    selectedChipButton = chip;
    if (chip && chipOriginalScales.contains(chip))
        chip->SetScale(chipOriginalScales.value(chip) * float(selectedChipScale));
}

void SoarixChipStrip::SetDefaultChipSelection() {
    selectedBetAmount = 10;
    UpdateSelectedBetText();
    SetSelectedChip(chip10Button);
}

void SoarixChipStrip::UpdateSelectedBetText() {
    SetText(selectedAmountText, selectedBetAmount <= 0 ? QStringLiteral("0") : Soarix::AmountText(selectedBetAmount));
}

void SoarixChipStrip::UpdateBetModeUI() {
    auto paint = [](Button* button, const QColor& colour) {
        if (!button)
            return;
        if (auto* image = button->FindInChildren<Picture>(true))
            image->SetColor(colour);
    };
    paint(manualButton, isAutoMode ? UnselectedModeColor : SelectedModeColor);
    paint(autoButton, isAutoMode ? SelectedModeColor : UnselectedModeColor);
}

void SoarixChipStrip::EnableControls(bool bettingOpen) {
    for (Button* chip : Chips()) {
        if (chip)
            chip->SetInteractable(bettingOpen);
    }
    // Clearing applies to MANUAL only, so this button needs the mode as well as an open round.
    if (clearBetButton)
        clearBetButton->SetInteractable(bettingOpen && !isAutoMode);
    if (manualButton)
        manualButton->SetInteractable(bettingOpen);
    if (autoButton)
        autoButton->SetInteractable(bettingOpen);
}

void SoarixChipStrip::ListenToButtons(bool listen) {
    Button::Listen(this,
                   {{clearBetButton, &SoarixChipStrip::ClearBet},
                    {manualButton, &SoarixChipStrip::SetManualMode},
                    {autoButton, &SoarixChipStrip::SetAutoMode}},
                   listen);
    const auto chipButtons = Chips();
    for (std::size_t i = 0; i < chipButtons.size(); ++i) {
        const double amount = Amounts[i];
        // The index serves as the listener's key, so that the same chip's listener can be removed
        // later. The amount is captured by value, as the loop variable is gone when a tap comes.
        if (Button* chip = chipButtons[i]; chip && listen)
            chip->AddListener(this, i, [this, amount] { SelectBetAmount(amount); });
        else if (chip)
            chip->RemoveListener(this, i);
    }
}

void SoarixChipStrip::SelectBetAmount(double amount) {
    if (table->round.currentState != SoarixRound::State::Betting || table->bet.isBetPlaced ||
        amount < SoarixBetSection::MinimumBetAmount)
        return;
    selectedBetAmount = amount;
    SetSelectedChip(ChipFor(amount));
    UpdateSelectedBetText();
    table->feedback.PlayChipSelect(*table, selectedAmountText);
    if (GameAudioManager* audio = GameAudioManager::Instance())
        audio->PlaySoarixChipSelect();
}

// Clears the chosen stake, never a placed bet. With the amount at 0, PlaceBet refuses until a chip
// is picked again.
void SoarixChipStrip::ClearBet() {
    if (table->round.currentState != SoarixRound::State::Betting || table->bet.isBetPlaced)
        return;
    if (isAutoMode)
        return Log::Info(QStringLiteral("SOARIX CLEAR: Clear disabled while AUTO mode is selected."));
    selectedBetAmount = 0;
    table->bet.placedBetAmount = 0;
    ResetChipSelectionVisual();
    SetText(selectedAmountText, QStringLiteral("0"));
    table->bet.SetButtonText(SoarixBetSection::BetText);
    table->bet.UpdateBetSectionState();
}

// Leaves playerChoseManual untouched, so the switch alone does not count as the player's choice;
// SetManualMode adds that, and HandleAutoBetPlacedFromSocket reads it.
void SoarixChipStrip::EnterManualMode() {
    isAutoMode = false;
    table->heartbeat.EndSeries();
    UpdateBetModeUI();
}

void SoarixChipStrip::SetManualMode() {
    playerChoseManual = true;
    EnterManualMode();
    table->bet.UpdateBetSectionState();  // the clear button comes back with MANUAL
}

// Selects the mode without starting a series; that begins once an AUTO bet has been accepted.
void SoarixChipStrip::SetAutoMode() {
    isAutoMode = true;
    playerChoseManual = false;
    UpdateBetModeUI();
    table->bet.UpdateBetSectionState();  // and goes with AUTO, where it would do nothing
}
