/*
 * Carries one bet from the button through the server's answers to the cash-out, and keeps the
 * button, the chips and the wallet figure in step with it. Bet, cash-out and wallet requests each
 * raise a running flag before they are sent, which holds back a second one. A bet becomes held in
 * OnBetReply or in HandleAutoBetPlacedFromSocket, and both record the id and round that CanCashOut
 * later compares with the current round. The balance is not reckoned locally: outcomes that may
 * have moved money ask for the wallet again.
 */
#include "soarix/SoarixBetSection.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/Text.h"
#include "common/GameAudioManager.h"
#include "soarix/SoarixAPIService.h"
#include "soarix/SoarixGameManager.h"
#include "soarix/SoarixRules.h"
#include "soarix/SoarixScene.h"

#include <QPointer>

namespace {

// Judges the answer's own verdict, apart from whether the request itself went through. A missing
// flag, or one that is not a boolean, such as the text "true", counts as failure.
bool SucceededFlag(const Json::Value& body) {
    const Json::Value* success = Json::Find(body, "success");
    return success && success->is_boolean() && success->get<bool>();
}

GameAudioManager* Audio() { return GameAudioManager::Instance(); }

}  // namespace

QString SoarixBetSection::CashOutText(double multiplier) {
    return QStringLiteral("CASH OUT\n") + Soarix::MultiplierText(multiplier);
}

// Forgets the bet but leaves isBetApiRunning alone: a request still under way is ended by
// OnBetReply.
void SoarixBetSection::ClearBet() {
    placedBetAmount = 0;
    isBetPlaced = false;
    isCashedOut = false;
    currentBetId.clear();
    currentBetRoundId.clear();
}

// In MANUAL the stake goes back to 10 with its chip; in AUTO the chosen stake carries over to the
// next round.
void SoarixBetSection::ClearBetForNewRound() {
    ClearBet();
    if (!table->chips.isAutoMode)
        table->chips.SetDefaultChipSelection();
}

void SoarixBetSection::SetButtonText(const QString& text) { SetText(betButtonText, text); }

void SoarixBetSection::SetButtonInteractable(bool interactable) {
    if (betButton)
        betButton->SetInteractable(interactable);
}

// Changes the text only. PlaceBet checks against currentWalletBalance, which OnWalletReply sets
// along with this.
void SoarixBetSection::SetBalance(Decimal balance) { SetText(balanceText, FormatNumber(balance, "N0")); }

// The flag lifts the crash test and nothing else: the state must still be Flying, the bet must
// belong to the current round, and no cash-out may be running. UpdateBetSectionState passes false
// to decide whether the button is open, OnBetButtonClicked passes true.
bool SoarixBetSection::CanCashOut(bool evenAfterCrash) const {
    const SoarixRound& round = table->round;
    return round.currentState == SoarixRound::State::Flying && (evenAfterCrash || !round.roundCrashed) &&
           HoldsUncashedBet(round.currentSocketRoundId) && !isCashoutApiRunning;
}

// Works everything out from the round and the bet, so it can be called after any change to them. A
// locked round closes betting even while its state is still Betting, and so does a bet request
// under way. The chips open only for betting, the button for a cash-out as well.
void SoarixBetSection::UpdateBetSectionState() {
    const SoarixRound& round = table->round;
    const bool bettingOpen = round.currentState == SoarixRound::State::Betting && !round.roundLocked &&
                             !round.roundCrashed && !isBetPlaced && !isBetApiRunning;
    SetButtonInteractable(bettingOpen || CanCashOut(false));
    table->chips.EnableControls(bettingOpen);
}

void SoarixBetSection::OnBetButtonClicked() {
    Log::Info(QStringLiteral("SOARIX BET BUTTON: state=%1 round=%2 betPlaced=%3 betId=%4 cashedOut=%5")
                  .arg(int(table->round.currentState))
                  .arg(table->round.currentSocketRoundId)
                  .arg(isBetPlaced)
                  .arg(currentBetId)
                  .arg(isCashedOut));
    // Asked before betting, so that a live bet in the air takes the tap.
    if (CanCashOut(true))
        return CashoutCurrentBet();
    if (table->round.currentState == SoarixRound::State::Betting)
        return PlaceBet();
    Log::Warning(QStringLiteral("SOARIX: Bet/Cashout button currently unavailable."));
}

void SoarixBetSection::PlaceBet() {
    const SoarixRound& round = table->round;
    // The state is tested again here because the method is public. In flight the call passes to
    // CashoutCurrentBet, which makes its own checks.
    if (round.currentState != SoarixRound::State::Betting) {
        if (round.currentState == SoarixRound::State::Flying)
            return CashoutCurrentBet();
        return ShowMessage(QStringLiteral("Betting is currently closed."));
    }
    if (isBetPlaced)
        return ShowMessage(QStringLiteral("Bet already placed."));
    // A second tap while the first request runs must not stake twice, and it needs no message.
    if (isBetApiRunning)
        return;
    const double amount = table->chips.selectedBetAmount;
    // A stake of 0, as the clear button leaves it, is stopped here too.
    if (amount < MinimumBetAmount) {
        ShowMessage(QStringLiteral("Minimum bet amount is %1.").arg(FormatNumber(MinimumBetAmount, "0.##")));
        return table->feedback.PlayInvalidBet(*table, betButton);
    }
    // An amount that can't be turned into a Decimal becomes the largest one, so it exceeds a
    // loaded balance instead of slipping under it.
    const Decimal stake = Decimal::FromDouble(amount).value_or(Decimal::Max());
    // A balance of 0 may only mean that the wallet hasn't loaded, so it refuses nothing here and
    // the server's answer decides. With 50 loaded, a stake of 100 stops here.
    if (currentWalletBalance > Decimal() && stake > currentWalletBalance) {
        ShowMessage(QStringLiteral("Insufficient wallet balance."));
        return table->feedback.PlayInvalidBet(*table, betButton);
    }
    SoarixAPIService* service = table->Service();
    if (!service)
        return ShowMessage(QStringLiteral("Unable to connect to Soarix service."));

    // Copied now, because the round, the mode and the chip may all have changed by the time the
    // reply arrives.
    const QString betRoundId = round.currentSocketRoundId;
    const QString betType = table->chips.isAutoMode ? QStringLiteral("AUTO") : QStringLiteral("MANUAL");
    // Raised before the call because the reply may come from inside it. Raised afterwards, it
    // would stay set with no reply left to clear it.
    isBetApiRunning = true;
    // The request goes out before the button changes, as a cash-out does: the countdown may be about to end.
    service->PlaceBet(amount, betType, this,
                      [this, betRoundId, amount, betType](bool success, const Json::Value* body) {
                          OnBetReply(betRoundId, amount, betType, success, body);
                      });
    if (!isBetApiRunning)
        return;  // refused at once; the reply has set the button
    SetButtonText(QStringLiteral("PLACING..."));
    UpdateBetSectionState();
}

// The bet is taken on only after the answer passes every check in turn: a body, a successful
// request, a true success flag, the same round and a bet id. Each way out asks for the wallet
// again.
void SoarixBetSection::OnBetReply(QString betRoundId, double amountToPlace, QString betType, bool success,
                                  const Json::Value* body) {
    // Lowered first, since UpdateBetSectionState reads it and would otherwise keep the button and
    // chips closed after a refusal.
    isBetApiRunning = false;
    const QString failed = QStringLiteral("Unable to place bet. Please try again.");
    // A request that got no answer may still have reached the server and taken the stake: the wallet tells.
    auto refuse = [this](const QString& message) {
        ShowMessage(message);
        SetButtonText(BetText);
        UpdateBetSectionState();
        LoadWalletBalanceFromAPI();
    };
    if (!body)
        return refuse(failed);
    const ApiAnswer answer(*body);
    if (!success)
        return refuse(answer.Message(failed));
    if (!SucceededFlag(*body))
        return refuse(answer.Message(QStringLiteral("Bet failed.")));
    // If either round id is empty there is nothing to compare and the reply is accepted. A bet
    // from an earlier round could not be cashed out in this one, yet isBetPlaced would block a new
    // bet, so only the wallet is refreshed.
    if (!betRoundId.isEmpty() && !table->round.currentSocketRoundId.isEmpty() &&
        betRoundId != table->round.currentSocketRoundId) {
        Log::Warning(QStringLiteral("SOARIX: bet reply of round %1 came in round %2; not adopted.")
                         .arg(betRoundId, table->round.currentSocketRoundId));
        return LoadWalletBalanceFromAPI();
    }
    // The id is what a cash-out names to the server, so a bet without one is not taken on.
    const QString betId = Soarix::PlacedBetId(*body);
    if (betId.isEmpty()) {
        Log::Error(QStringLiteral("SOARIX: bet reply without a bet id: ") + Soarix::Dump(*body));
        SetButtonText(BetText);
        UpdateBetSectionState();
        return LoadWalletBalanceFromAPI();
    }
    currentBetId = betId;
    currentBetRoundId = betRoundId;
    isBetPlaced = true;
    placedBetAmount = amountToPlace;
    isCashedOut = false;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixBetPlace();
    // Tests the mode that was sent with the request, not the one selected now.
    if (Soarix::SameText(betType, "AUTO")) {
        table->heartbeat.BeginSeries();
    }
    SetText(table->chips.selectedAmountText, Soarix::AmountText(placedBetAmount));
    SetButtonText(QStringLiteral("CASH OUT"));
    table->feedback.PlayBetPlaced(*table, betButton);
    // Must follow the fields set above. During the countdown it closes the button and the chips;
    // if the plane is already flying in the bet's round, it opens the button for the cash-out.
    UpdateBetSectionState();
    LoadWalletBalanceFromAPI();
}

// Does not test roundCrashed, in keeping with CanCashOut(true): a tap that races the crash is
// still sent.
void SoarixBetSection::CashoutCurrentBet() {
    if (table->round.currentState != SoarixRound::State::Flying)
        return ShowMessage(QStringLiteral("Cashout is only available while plane is flying."));
    if (!isBetPlaced)
        return ShowMessage(QStringLiteral("No active bet found."));
    if (isCashedOut || isCashoutApiRunning)
        return;
    if (currentBetId.isEmpty()) {
        Log::Error(QStringLiteral("SOARIX CASHOUT: the bet has no id."));
        return ShowMessage(QStringLiteral("Bet information not found."));
    }
    SoarixAPIService* service = table->Service();
    if (!service)
        return ShowMessage(QStringLiteral("Unable to connect to Soarix service."));
    isCashoutApiRunning = true;
    // Every moment costs the player money at this point: the request goes out before the button changes.
    const QString betId = currentBetId;
    service->Cashout(betId, this,
                     [this, betId](bool success, const Json::Value* body) { OnCashoutReply(betId, success, body); });
    SetButtonInteractable(false);
    SetButtonText(QStringLiteral("CASHING OUT..."));
}

void SoarixBetSection::OnCashoutReply(QString betId, bool success, const Json::Value* body) {
    // A reply can outlive its bet; it must not touch the bet or the button of the next one.
    if (!isBetPlaced || betId != currentBetId) {
        Log::Warning(QStringLiteral("SOARIX CASHOUT: reply for bet %1 came after it was replaced.").arg(betId));
        // The bet is gone from the table, but a cash-out that was paid has still changed the
        // balance.
        if (success && body && SucceededFlag(*body))
            LoadWalletBalanceFromAPI();
        return;
    }
    isCashoutApiRunning = false;
    // No answer, a failed request and a refusal end alike: the bet stays uncashed, and the button
    // offers the cash-out again for as long as the round allows it.
    if (!success || !body || !SucceededFlag(*body)) {
        const QString message =
            body ? ApiAnswer(*body).Message(QStringLiteral("Cashout failed.")) : QStringLiteral("Cashout failed.");
        Log::Warning(QStringLiteral("SOARIX CASHOUT FAILED: ") + message);
        ShowMessage(message);
        SetButtonText(CashOutText(table->round.lastSocketMultiplier));
        UpdateBetSectionState();
        // A cash-out that got no answer may have been paid all the same.
        return LoadWalletBalanceFromAPI();
    }
    isCashedOut = true;
    if (GameAudioManager* audio = Audio())
        audio->PlaySoarixCashout();
    double win = 0;
    // The last multiplier seen stands unless the answer brings a usable one. With 2.35 on screen,
    // an answer of 2.31 shows 2.31, while a missing value or one below 1 leaves 2.35.
    double multiplier = table->round.lastSocketMultiplier;
    if (const Json::Value* data = Json::Find(*body, "data"); data && data->is_object()) {
        win = Soarix::FirstSocketNumber(*data, {"winAmount"});
        if (Json::Find(*data, "multiplier")) {
            if (const double sent = Soarix::SaneMultiplier(Soarix::FirstSocketNumber(*data, {"multiplier"})); sent >= 1)
                multiplier = sent;
        }
    }
    table->feedback.ShowWinPopup(*table, win, multiplier);
    SetButtonText(QStringLiteral("CASHED OUT"));
    SetButtonInteractable(false);
    LoadWalletBalanceFromAPI();
}

// Takes over a bet the player did not place by hand. The message must say PLACED and AUTO, and the
// bet inside it must be of type AUTO and carry an id; anything else returns before a field is
// touched.
void SoarixBetSection::HandleAutoBetPlacedFromSocket(const Json::Value& payload) {
    SoarixRound& round = table->round;
    const QString roundId = Soarix::SocketText(payload, "roundId");
    const int roundNumber = Json::Int(payload, "roundNumber");
    if (!Soarix::SameText(Soarix::SocketText(payload, "status"), "PLACED") ||
        !Soarix::SameText(Soarix::SocketText(payload, "autoBetStatus"), "AUTO"))
        return;
    const Json::Value* userBet = Json::Find(payload, "userBet");
    if (!userBet || !userBet->is_object())
        return Log::Warning(QStringLiteral("SOARIX AUTO BET: userBet missing."));
    const QString betId =
        Json::Find(*userBet, "_id") ? Soarix::SocketText(*userBet, "_id") : Soarix::SocketText(*userBet, "betId");
    const double amount = Soarix::FirstSocketNumber(*userBet, {"amount"});
    if (!Soarix::SameText(Soarix::SocketText(*userBet, "betType"), "AUTO"))
        return;
    if (betId.isEmpty())
        return Log::Warning(QStringLiteral("SOARIX AUTO BET: betId missing."));
    // The bet is held already, perhaps cashed out or being cashed out: taking it again would make it live.
    if (isBetPlaced && betId == currentBetId)
        return Log::Warning(QStringLiteral("SOARIX AUTO BET: bet %1 is held already; ignored.").arg(betId));

    // Has to be asked before Adopt, which takes over the id being compared.
    const bool newRound = !round.IsCurrent(roundId);
    round.Adopt(roundId, roundNumber);
    currentBetRoundId = roundId;
    currentBetId = betId;
    placedBetAmount = amount;
    table->chips.selectedBetAmount = amount;
    isCashedOut = false;
    // Requests for an earlier bet must not hold this one back: a cash-out flag left standing would
    // keep CanCashOut false. A late cash-out reply for another id is turned away in
    // OnCashoutReply.
    isBetApiRunning = false;
    isCashoutApiRunning = false;
    isBetPlaced = true;
    // A bet the server placed for a series that the player has since left is still the player's to cash out,
    // but it does not take the player back to AUTO.
    const bool series = !table->chips.playerChoseManual;
    if (series)
        table->chips.isAutoMode = true;
    // The message may arrive at any point of a round. Once the plane is preparing or flying, or
    // the round is locked, setting the state to Betting would turn the round back.
    if (round.currentState != SoarixRound::State::Flying && !round.isPlanePreparing && !round.roundLocked) {
        round.roundCrashed = false;
        round.currentState = SoarixRound::State::Betting;
        // Told before its round opens: the last round's crash is over, and this round waits for its countdown.
        if (newRound)
            round.ShowWaitingDisplay(SoarixRound::StartsInText);
    }
    if (series) {
        table->heartbeat.BeginSeries();
        table->chips.UpdateBetModeUI();
    } else {
        Log::Info(QStringLiteral("SOARIX AUTO BET: adopted after MANUAL was chosen; the mode stays MANUAL."));
    }
    // The stake shown follows the server's amount, which may differ from what was last chosen
    // here.
    table->chips.UpdateSelectedBetText();
    if (Button* chip = table->chips.ChipFor(amount))
        table->chips.SetSelectedChip(chip);
    // Run first for the sake of the chips; the branches below then set the button from the state
    // alone, overriding what this decided for it.
    UpdateBetSectionState();
    if (round.currentState == SoarixRound::State::Flying) {
        SetButtonText(CashOutText(round.lastSocketMultiplier));
        SetButtonInteractable(true);
    } else {
        SetButtonText(BetPlacedText);
        SetButtonInteractable(false);
    }
    LoadWalletBalanceFromAPI();
}

// One load runs at a time. Requests made meanwhile merge into a single flag, so three of them
// during one load cause one further load, not three.
void SoarixBetSection::LoadWalletBalanceFromAPI() {
    if (walletApiLoading) {
        walletReloadWanted = true;  // the running answer may predate what asked for this one
        return;
    }
    SoarixAPIService* service = table->Service();
    if (!service)
        return Log::Error(QStringLiteral("SOARIX WALLET: SoarixAPIService not found."));
    walletApiLoading = true;
    service->GetUserWallet(this, [this](bool success, const Json::Value* body) { OnWalletReply(success, body); });
}

void SoarixBetSection::OnWalletReply(bool success, const Json::Value* body) {
    // Lowered before anything else, or the reload at the end would take this finished load for a
    // running one.
    walletApiLoading = false;
    // An error with a body still counts as an answer; only a missing body sets this.
    walletUnanswered = !body;
    // A failure of any kind leaves the last known balance and its text in place.
    if (!success || !body) {
        const QString message = body ? ApiAnswer(*body).MessageOnly(QStringLiteral("Unable to load wallet."))
                                     : QStringLiteral("Unable to load wallet.");
        Log::Error(QStringLiteral("SOARIX WALLET: ") + message);
        ShowMessage(message);
    } else if (!SucceededFlag(*body)) {
        const QString message = ApiAnswer(*body).MessageOnly(QStringLiteral("Wallet fetch failed"));
        Log::Error(QStringLiteral("SOARIX WALLET: ") + message);
        ShowMessage(message);
    } else if (const Json::Value* data = Json::Find(*body, "data"); !data || !data->is_object()) {
        Log::Error(QStringLiteral("SOARIX WALLET: the answer holds no wallet."));
    } else {
        const Decimal total = Soarix::WalletTotal(*data);
        Log::Info(QStringLiteral("SOARIX WALLET: %1 (locked %2)")
                      .arg(total.ToString(), Json::Amount(*data, "lockedBalance").ToString()));
        // A total below 0 is the server's mistake; the player is shown no debt.
        currentWalletBalance = total.IsNegative() ? Decimal() : total;
        SetBalance(currentWalletBalance);
    }
    // Every branch above comes through here, and an early return in one of them would lose the
    // reload. The flag is lowered before the call because leaving it set would make each reply
    // start another load without end.
    if (walletReloadWanted) {
        walletReloadWanted = false;
        LoadWalletBalanceFromAPI();
    }
}

void SoarixBetSection::ShowMessage(const QString& text) {
    if (IsBlank(text))
        return;
    CommonErrorPopup* popup = commonErrorPopup;
    if (!popup)
        return Log::Warning(QStringLiteral("SOARIX: no message box for: ") + text);
    SceneObject* box = popup->Object();
    // The box is switched on before its text is shown. That has no visible effect under an
    // inactive parent, so the whole hierarchy is checked next.
    SetObjectActive(box, true);
    if (!box->ActiveInHierarchy())
        return Log::Error(QStringLiteral("SOARIX: the message box's parent is inactive: ") + text);
    popup->Show(text);
}

void SoarixBetSection::HideMessage() {
    if (commonErrorPopup)
        commonErrorPopup->Hide();
}
