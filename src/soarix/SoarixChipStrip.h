#pragma once

#include "engine/SceneProperty.h"
#include "soarix/SoarixPart.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QHash>
#include <QVector2D>

#include <array>

// The seven chips that set the next bet's amount, the clear button, and the MANUAL and AUTO switch.
class SoarixChipStrip : public SoarixPart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Button, chip10Button)
    SCENE_REF(Button, chip50Button)
    SCENE_REF(Button, chip100Button)
    SCENE_REF(Button, chip500Button)
    SCENE_REF(Button, chip1000Button)
    SCENE_REF(Button, chip5000Button)
    SCENE_REF(Button, chip10000Button)
    SCENE_REF(Label, selectedAmountText)
    SCENE_REF(Button, clearBetButton)
    SCENE_REF(Button, manualButton)
    SCENE_REF(Button, autoButton)
    SCENE_VALUE(qreal, selectedChipScale, 1.18)

public:
    static constexpr std::array<double, 7> Amounts{10, 50, 100, 500, 1000, 5000, 10000};
    static inline const QColor SelectedModeColor{242, 140, 0};
    static inline const QColor UnselectedModeColor{101, 118, 154};

    double selectedBetAmount = 10;
    QPointer<Button> selectedChipButton;
    QHash<Button*, QVector2D> chipOriginalScales;
    bool isAutoMode = false;
    bool playerChoseManual = false;  // MANUAL pressed since AUTO last was

    std::array<Button*, 7> Chips() const;
    Button* ChipFor(double amount) const;  // none for an amount that no chip has

    void CacheChipOriginalScales();
    void SetSelectedChip(Button* chip);
    void ResetChipSelectionVisual() { SetSelectedChip(nullptr); }
    void SetDefaultChipSelection();
    void UpdateSelectedBetText();
    void UpdateBetModeUI();
    // Chips, modes and clear follow whether betting is open.
    void EnableControls(bool bettingOpen);

    void ListenToButtons(bool listen);
    // The player's taps, taken only while a bet can still be placed.
    void SelectBetAmount(double amount);
    void ClearBet();
    void SetManualMode();
    void SetAutoMode();
    // MANUAL, and with it the end of an AUTO series and its heartbeat.
    void EnterManualMode();
};
