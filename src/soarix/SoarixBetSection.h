#pragma once

#include "base/Decimal.h"
#include "base/Json.h"
#include "common/CommonErrorPopup.h"
#include "engine/SceneProperty.h"
#include "soarix/SoarixPart.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <QtQml/qqmlregistration.h>
#include <QString>

// The player's one bet of a round, the big button that places it and cashes it out, and the wallet balance,
// which only the server's wallet sets.
class SoarixBetSection : public SoarixPart {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Button, betButton)
    SCENE_REF(Label, betButtonText)
    SCENE_REF(Label, balanceText)
    SCENE_REF(CommonErrorPopup, commonErrorPopup)

public:
    static constexpr double MinimumBetAmount = 10;
    static inline const QString BetText = QStringLiteral("BET");
    static inline const QString BetPlacedText = QStringLiteral("BET PLACED");
    static QString CashOutText(double multiplier);

    bool isBetPlaced = false;
    QString currentBetId;
    QString currentBetRoundId;
    double placedBetAmount = 0;
    bool isCashedOut = false;
    bool isBetApiRunning = false;
    bool isCashoutApiRunning = false;
    Decimal currentWalletBalance;  // 0 until the wallet has loaded
    bool walletApiLoading = false;
    bool walletReloadWanted = false;  // asked for while a load ran: one more follows it
    bool walletUnanswered = false;    // the last load got no answer: the next betting round asks again

    // The player holds a bet of this round that the server knows by id.
    bool HoldsLiveBet(const QString& roundId) const {
        return isBetPlaced && !currentBetId.isEmpty() && currentBetRoundId == roundId;
    }
    bool HoldsUncashedBet(const QString& roundId) const { return HoldsLiveBet(roundId) && !isCashedOut; }
    // A bet of another round is dropped when a new round opens; the player's own round keeps it.
    bool KeepsBetFor(const QString& roundId) const { return HoldsLiveBet(roundId); }
    void ClearBet();

    void SetButtonText(const QString& text);
    void SetButtonInteractable(bool interactable);
    void SetBalance(Decimal balance);
    // The button and the chips follow the round: open for a bet, a cash-out, or neither.
    void UpdateBetSectionState();
    // A tap on the live bet's button may cash out even as the crash arrives, which only the server can judge.
    bool CanCashOut(bool evenAfterCrash) const;

    // The big button: a bet in the countdown, a cash-out in the air.
    void OnBetButtonClicked();
    void PlaceBet();
    void CashoutCurrentBet();
    // A bet that the server placed for an AUTO series.
    void HandleAutoBetPlacedFromSocket(const Json::Value& payload);
    // A new round drops the last round's bet, and in MANUAL its chip.
    void ClearBetForNewRound();
    // Asks for the wallet; asked again while a load runs, one more load follows.
    void LoadWalletBalanceFromAPI();

    void ShowMessage(const QString& text);
    void HideMessage();

private:
    void OnBetReply(QString betRoundId, double amountToPlace, QString betType, bool success, const Json::Value* body);
    void OnCashoutReply(QString betId, bool success, const Json::Value* body);
    void OnWalletReply(bool success, const Json::Value* body);
};
