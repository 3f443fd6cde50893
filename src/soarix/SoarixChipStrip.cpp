#include "soarix/SoarixChipStrip.h"

#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"

std::array<Button*, 7> SoarixChipStrip::Chips() const {
    return {chip10Button, chip50Button, chip100Button, chip500Button, chip1000Button, chip5000Button, chip10000Button};
}

Button* SoarixChipStrip::ChipFor(double amount) const {
    const auto chips = Chips();
    for (std::size_t i = 0; i < Amounts.size(); ++i) {
        if (Amounts[i] == amount)
            return chips[i];
    }
    return nullptr;
}

void SoarixChipStrip::CacheChipOriginalScales() {
    for (Button* chip : Chips()) {
        if (chip && !chipOriginalScales.contains(chip))
            chipOriginalScales.insert(chip, chip->Scale());
    }
}

void SoarixChipStrip::SetSelectedChip(Button* chip) {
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
    if (clearBetButton)
        clearBetButton->SetInteractable(bettingOpen && !isAutoMode);
    if (manualButton)
        manualButton->SetInteractable(bettingOpen);
    if (autoButton)
        autoButton->SetInteractable(bettingOpen);
}
