/*
 * Takes a tap on a side through its checks and books the bet, and keeps the balance, the player's
 * own bets and the round's totals that the labels show. PlaceBet books a local bet at once through
 * ApplySuccessfulBet, while a backend bet gets there only when the server's reply reports success.
 * Own bets grow by that path; the dragon and tiger totals behind the rate grow from BET_PLACED
 * messages in HandleBetPlaced. ApplyWallet replaces the balance with the server's figure, and
 * ClearRound zeroes the bets and totals but not the balance.
 */
#include "dragon_tiger/Betting.h"

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/Text.h"
#include "common/CommonErrorPopup.h"
#include "common/GameAudioManager.h"
#include "dragon_tiger/DragonTigerAPIService.h"
#include "dragon_tiger/DragonTigerGameManager.h"

#include <algorithm>
#include <cmath>

// BySide takes its values in the order dragon, tie, tiger, here and in BetButton; swapping two
// would mix up the sides without a compile error.
qint64 Betting::OwnBet(BetSide side) const { return BySide(side, dragonBet, tieBet, tigerBet); }

Button* Betting::BetButton(BetSide side) const {
    return BySide<Button*>(side, dragonBetButton, tieBetButton, tigerBetButton);
}

void Betting::PlaceBet(BetSide side) {
    RoundFlow& round = table->round;
    if (!round.bettingOpen)
        return ShowCommonError(QStringLiteral("Betting is closed. Please wait for the next round."));
    // One request at a time: the flag is set in PlaceBackendBet and cleared in FinishBetRequest,
    // whichever way the request ends.
    if (round.betRequestRunning)
        return ShowCommonError(QStringLiteral("Please wait. Your bet request is processing."));
    const int chip = table->chips.selectedChip;
    // A balance equal to the chip is enough: 100 covers a chip of 100, while 99 shakes the balance
    // and stops here.
    if (balance < chip) {
        if (balanceText)
            table->Spawn(table->tweens.Shake(balanceText.data()));
        return ShowCommonError(QStringLiteral("Insufficient balance."));
    }
    if (useBackendGame)
        return PlaceBackendBet(side);
    ApplySuccessfulBet(side, chip, true);
}

void Betting::PlaceBackendBet(BetSide side) {
    RoundFlow& round = table->round;
    if (IsBlank(round.currentRoundId))
        return ShowCommonError(QStringLiteral("Round is not available. Please wait for the next round."));
    DragonTigerAPIService* service = DragonTigerAPIService::Instance();
    if (!service) {
        Log::Error(QStringLiteral("DragonTigerAPIService is missing: the bet was not sent."));
        return ShowCommonError(QStringLiteral("Unable to connect to the server. Please try again."));
    }
    // Set before the request goes out, so a further tap is refused while this one waits for its
    // answer.
    round.betRequestRunning = true;
    const int amount = table->chips.selectedChip;  // fixed at the tap
    SetBetButtonsInteractable(false);
    service->PlaceBet(
        BetSelection(side), amount, table,
        [this, side, amount](const PlaceBetResponse& reply) {
            // Runs first in both callbacks, before success is looked at, so a refused bet also
            // frees the buttons and the next tap.
            FinishBetRequest();
            if (!reply.success) {
                const QString message =
                    IsBlank(reply.message) ? QStringLiteral("Unable to place bet. Please try again.") : reply.message;
                Log::Error(QStringLiteral("Place bet failed: %1").arg(message));
                return ShowCommonError(message);
            }
            // No local deduction here: the wallet in the reply brings the balance, and taking the
            // amount off as well would change it twice.
            ApplySuccessfulBet(side, amount, false);
            if (reply.wallet)
                ApplyWallet(&*reply.wallet, true);
        },
        [this](const QString& error) {
            FinishBetRequest();
            Log::Error(QStringLiteral("Place bet error: %1").arg(error));
            ShowCommonError(ApiErrorMessage(error));
        });
}

void Betting::FinishBetRequest() {
    table->round.betRequestRunning = false;
    // Betting may have closed while the request ran, so the buttons come back only if the round is
    // still open.
    SetBetButtonsInteractable(table->round.bettingOpen);
}

// Books the bet first and animates afterwards, so a missing button, chip holder or audio manager
// costs only its effect, not the bet. deductLocalBalance is true for a game without the backend,
// where no wallet reply will correct the balance.
void Betting::ApplySuccessfulBet(BetSide side, qint64 amount, bool deductLocalBalance) {
    if (deductLocalBalance)
        balance -= double(amount);
    qint64& own = side == BetSide::Dragon ? dragonBet : side == BetSide::Tiger ? tigerBet : tieBet;
    own = AddAmount(own, amount);
    if (GameAudioManager* audio = GameAudioManager::Instance())
        audio->PlayBetPlace();
    Button* destination = BetButton(side);
    SceneObject* holder = table->flight.PlayerHolder(side);
    if (!holder)
        Log::Warning(QStringLiteral("The %1 chip holder is missing: the chip does not fly.").arg(BetSideName(side)));
    else if (table->chips.selectedChipButton && destination)
        table->flight.PlayFlyingChipAnimation(table->chips.selectedChipButton, destination, holder);
    if (destination)
        table->Spawn(table->tweens.ButtonClickAnimation(destination, table->buttonClickDuration));
    UpdateUI();
}

// The own bets, the totals and the chips on the table go together, so that the labels and the rate
// do not show a finished round's figures beside an empty table.
void Betting::ClearRound() {
    dragonBet = tieBet = tigerBet = 0;
    roundDragonTotalBet = roundTigerTotalBet = 0;
    table->flight.ClearHolders();
    UpdateUI();
}

void Betting::UpdateUI() {
    if (balanceText)
        balanceText->SetText(FormatNumber(balance, "N0"));
    const std::pair<Label*, qint64> sides[] = {
        {dragonBetText, dragonBet}, {tieBetText, tieBet}, {tigerBetText, tigerBet}};
    for (const auto& [label, amount] : sides) {
        if (label)
            label->SetText(FormatNumber(amount, "N0"));
    }
    UpdateRateText();
}

// Works from the dragon and tiger totals alone; tie bets do not enter the rate.
void Betting::UpdateRateText() {
    if (rateText)
        rateText->SetText(QStringLiteral("Rate:%1%").arg(DragonRate(roundDragonTotalBet, roundTigerTotalBet)));
}

void Betting::SetBetButtonsInteractable(bool interactable) {
    interactable = interactable && !table->chrome.InputLocked();  // a popup over the table keeps them inert
    for (Button* button : {dragonBetButton.data(), tieBetButton.data(), tigerBetButton.data()}) {
        if (button)
            button->SetInteractable(interactable);
    }
}

void Betting::HandleBetPlaced(const BetPlacedPayload* bet) {
    if (!bet)
        return;
    if (!IsBlank(bet->betId)) {
        // A message delivered twice would count twice in the totals and on the seat. The id is
        // remembered before the round is checked, so a bet of an old round is also known
        // afterwards; a bet with a blank id cannot be recognised and is counted.
        if (processedVipBetIds.Contains(bet->betId)) {
            Log::Info(QStringLiteral("DUPLICATE BET_PLACED IGNORE -> %1").arg(bet->betId));
            return;
        }
        processedVipBetIds.Add(bet->betId);
    }
    Log::Info(QStringLiteral("BET_PLACED -> User: %1 | Selection: %2 | Amount: %3")
                  .arg(bet->userId, bet->selection)
                  .arg(bet->amount));
    const QString& currentRoundId = table->round.currentRoundId;
    // A bet is dropped as old only when both round ids are known and differ; if either is blank it
    // counts towards the current round.
    if (!IsBlank(bet->roundId) && !IsBlank(currentRoundId) && !SameRoundKey(bet->roundId, currentRoundId)) {
        Log::Info(QStringLiteral("BET_PLACED OLD ROUND IGNORE -> %1").arg(bet->roundId));
        return;
    }
    // Negative amounts become 0 and are ignored, so a message can never lower a total or raise a
    // seat's balance.
    const double amount = std::max(0.0, double(bet->amount));
    if (amount <= 0)
        return;
    // Trimming and upper case make " d " count as dragon. Any other selection, such as a tie, adds
    // to neither total but still goes on to the seat's deduction below.
    const QString selection = bet->selection.trimmed().toUpper();
    if (selection == u"DRAGON" || selection == u"D")
        roundDragonTotalBet += amount;
    else if (selection == u"TIGER" || selection == u"T")
        roundTigerTotalBet += amount;
    UpdateRateText();
    if (IsBlank(bet->userId))
        return;
    // Only players who sit on a VIP seat have a balance to lower here; for the others the totals
    // above are all that changes.
    VipPlayerSeatUI* seat = table->others.FindVipSeatByUserId(bet->userId);
    if (!seat)
        return Log::Info(QStringLiteral("BET PLAYER VIP SEAT PAR NAHI HAI -> %1").arg(bet->userId));
    seat->DeductBetAmount(amount);
    Log::Info(QStringLiteral("VIP SEAT BALANCE -> User: %1 | Bet: %2 | Balance: %3")
                  .arg(bet->userId)
                  .arg(amount)
                  .arg(seat->CurrentBalance()));
}

// Takes the wallet as the whole truth about the balance: the old figure is replaced, not adjusted.
// A null wallet leaves everything as it was.
void Betting::ApplyWallet(const WalletPayload* wallet, bool pulse) {
    if (!wallet) {
        Log::Warning(QStringLiteral("DRAGON TIGER -> wallet missing; the balance stays as it is"));
        return;
    }
    // A wallet without a user id keeps the id learned earlier.
    if (!IsBlank(wallet->userId))
        currentUserId = wallet->userId.trimmed();
    const double playable = wallet->GetPlayableBalance();
    // A negative sum shows as 0, so -5 becomes 0; an infinite or NaN sum becomes 0 too, and then
    // PlaceBet refuses every chip above 0.
    balance = std::isfinite(playable) ? std::max(0.0, playable) : 0;  // totals past a double are no balance
    Log::Info(QStringLiteral("%1\nDeposit: %2 | Winning: %3 | Bonus: %4 | Cashback: %5 | Locked: %6 | Balance: %7")
                  .arg(pulse ? QStringLiteral("DRAGON TIGER API WALLET APPLIED")
                             : QStringLiteral("DRAGON TIGER WALLET UPDATED"))
                  .arg(wallet->depositBalance)
                  .arg(wallet->winningBalance)
                  .arg(wallet->bonusBalance)
                  .arg(wallet->cashbackBalance)
                  .arg(wallet->lockedBalance)
                  .arg(balance));
    UpdateUI();
    // Wallets from an API reply pulse the label, while those through HandleWalletUpdated change it
    // quietly.
    if (pulse && balanceText)
        table->Spawn(table->tweens.Pulse(balanceText.data(), 1.12f));
}

void Betting::HandleWalletUpdated(const WalletUpdatedPayload* wallet) { ApplyWallet(wallet, false); }

void Betting::LoadWalletFromAPI() {
    DragonTigerAPIService* service = DragonTigerAPIService::Instance();
    if (!service) {
        Log::Warning(QStringLiteral("DragonTigerAPIService is missing: the wallet was not loaded."));
        return;
    }
    service->GetWallet(
        table,
        [this](const WalletResponse& reply) {
            // An unsuccessful reply is passed over and the balance stays; a successful one without
            // a wallet passes null, which ApplyWallet logs.
            if (reply.success)
                ApplyWallet(reply.GetWallet() ? &*reply.GetWallet() : nullptr, true);
        },
        [](const QString& error) { Log::Error(QStringLiteral("Wallet API error: %1").arg(error)); });
}

// A blank text is replaced by a general sentence, so the popup never opens empty. Without a popup
// the message goes to the log instead, and the caller carries on in the same way.
void Betting::ShowCommonError(const QString& text) {
    const QString shown = IsBlank(text) ? QStringLiteral("Something went wrong. Please try again.") : text;
    if (!commonErrorPopup)
        return Log::Error(QStringLiteral("CommonErrorPopup is not assigned: %1").arg(shown));
    commonErrorPopup->Show(shown);
}

void Betting::HideCommonError() {
    if (commonErrorPopup)
        commonErrorPopup->Hide();
}
