#pragma once

#include "dragon_tiger/DragonTigerModels.h"
#include "dragon_tiger/DragonTigerRules.h"
#include "dragon_tiger/TablePart.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include "common/CommonErrorPopup.h"

// The player's money at the table: the bet taps and their request, the own totals per side, the round's
// Dragon/Tiger rate, and the balance, which only the server's wallet changes.
class Betting : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Label, balanceText)
    SCENE_REF(CommonErrorPopup, commonErrorPopup)
    SCENE_REF(Button, dragonBetButton)
    SCENE_REF(Button, tieBetButton)
    SCENE_REF(Button, tigerBetButton)
    SCENE_REF(Label, dragonBetText)
    SCENE_REF(Label, tieBetText)
    SCENE_REF(Label, tigerBetText)
    SCENE_REF(Label, rateText)
    SCENE_VALUE(bool, useBackendGame, true)  // false: a bet is taken off the balance here, with no request

public:
    double balance = 0;  // as last shown; never below 0 once a wallet is applied
    qint64 dragonBet = 0;
    qint64 tieBet = 0;
    qint64 tigerBet = 0;
    double roundDragonTotalBet = 0;  // every bet of the round that the server announced
    double roundTigerTotalBet = 0;
    QString currentUserId;
    RoundKeySet processedVipBetIds;

    qint64 OwnBet(BetSide side) const;
    Button* BetButton(BetSide side) const;

    void PlaceBet(BetSide side);
    void ClearRound();
    void UpdateUI();
    void SetBetButtonsInteractable(bool interactable);
    void HandleBetPlaced(const BetPlacedPayload* bet);
    void HandleWalletUpdated(const WalletUpdatedPayload* wallet);
    void ApplyWallet(const WalletPayload* wallet, bool pulse);
    void LoadWalletFromAPI();
    void ShowCommonError(const QString& text);
    void HideCommonError();

private:
    void PlaceBackendBet(BetSide side);
    void ApplySuccessfulBet(BetSide side, qint64 amount, bool deductLocalBalance);
    void FinishBetRequest();
    void UpdateRateText();
};
