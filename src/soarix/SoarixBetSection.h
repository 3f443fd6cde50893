#pragma once

#include "base/Decimal.h"
#include "common/CommonErrorPopup.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

// The player's one bet of a round, the big button that places it and cashes it out, and the wallet balance.
class SoarixBetSection : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(Button, betButton)
    SCENE_REF(Label, betButtonText)
    SCENE_REF(Label, balanceText)
    SCENE_REF(CommonErrorPopup, commonErrorPopup)

public:
    static constexpr double MinimumBetAmount = 10;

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
};
