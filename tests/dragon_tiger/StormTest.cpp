/*
 * Throws seeded random events, damaged records, odd server answers and button taps at a table,
 * then plays one ordinary round on it. RandomEvent picks an action, Deliver turns its JSON into a
 * record or a connection error, and ExpectSound checks the table after the steps that follow.
 * CloseWhatIsOpen then clears the screen for the calm round. All choices of a storm are drawn from
 * one Storm object, so an added or reordered draw changes what a given seed plays. The storm also
 * overwrites the shared answers, which therefore have to be set again before each Sit() and before
 * the calm round.
 */
#include "TableTest.h"

#include "cashier/ChipOutUIController.h"
#include "cashier/RecordPanelManager.h"
#include "cashier/WalletPanelManager.h"
#include "common/CommonRulesPopup.h"
#include "lobby/ProfilePanelManager.h"
#include "support/Storm.h"

#include <cmath>

namespace {

// Seeded storms of the server's events, members missing or of the wrong kind, wallet and bet answers of every
// shape, and taps on whatever button is showing. After each storm the table must still be sound, and a plain
// round must play as it always does.
class StormTest : public TableTest {
protected:
    // Does not call the SetUp of the base class, so any work put there would have to be called
    // from here.
    void SetUp() override { window->show(); }

    // Collected anew for every tap, because taps and events open and close panels in between. The
    // list can be empty.
    std::vector<Button*> Buttons() const { return StormButtons(*engine, {table->backButton, table->lobbyButton}); }

    // What the link does with an event's first argument: null raises no record, one that cannot be read is a
    // connection error.
    template <class Record>
    void Deliver(const char* name, const Event<const Record*>& event, const Json::Value& argument) {
        // Stays empty for a JSON null, which is how the handlers come to be given a null pointer.
        std::optional<Record> record;
        try {
            if (!argument.is_null())
                record = ReadDragonTiger<Record>(argument);
        } catch (const Json::ReadError& failure) {
            // The error takes the place of the event: handlers of the event itself are not called
            // for a record that cannot be read.
            link->OnConnectionError.Raise(QString::fromLatin1(name) + " parse error: " + failure.what());
            return;
        }
        // The pointer is to a local record and is good only during Raise. A handler that needs the
        // data later has to copy it.
        event.Raise(record ? &*record : nullptr);
    }

    // Returns nothing because the ASSERT in the last case needs a void function. That ASSERT
    // leaves only this function, so the caller has to look at HasFailure() afterwards.
    void RandomEvent(Storm& storm) {
        // Only four ids, so that events often hit the round in play and often miss it.
        const std::string round = "s" + std::to_string(storm.Below(4));
        const std::vector<std::string> sides = {"DRAGON", "TIGER", "TIE", "dragon", "D", "T", "draw", ""};
        // Good names mixed with bad ones: "X9" has no known suit, "S" no rank, and "H11" a number
        // above 10.
        const std::vector<std::string> cards = {"SK", "H10", "DA", "C2", "X9", "", "S", "H11"};
        const std::vector<std::string> states = {"BETTING", "LOCKED", "SETTLED", "betting", "WAITING", ""};
        // The winner and the wallet are drawn before the switch, even for actions that use
        // neither, so these draws open every event.
        const std::string winner = storm.Pick(sides);
        // A balance may be negative, and one bonus in five is the text "NaN" in place of a number.
        const Json::Value wallet = {{"userId", "me"},
                                    {"depositBalance", storm.Between(-100, 5000)},
                                    {"winningBalance", storm.Between(0, 500)},
                                    {"bonusBalance", storm.Chance(0.2) ? Json::Value("NaN") : Json::Value(0)}};
        switch (storm.Below(13)) {
            case 0:
                // bettingTime is in seconds and remainingTime in milliseconds, while bettingEndsAt
                // is a clock time up to 40 s ahead. They are drawn apart and so may contradict
                // each other.
                return Deliver("ROUND_CREATED", link->OnRoundCreated,
                               storm.Spoil({{"roundId", round},
                                            {"roundNumber", round},
                                            {"status", "BETTING"},
                                            {"bettingTime", storm.Below(40)},
                                            {"remainingTime", storm.Below(40000)},
                                            {"bettingEndsAt", utcNow + storm.Below(40000)}}));
            case 1:
            case 2:
                // Two of the thirteen numbers lead here, so game states come twice as often as the
                // other kinds. Unlike in ROUND_CREATED, remainingTime is in seconds.
                return Deliver("GAME_STATE", link->OnGameState,
                               storm.Spoil({{"roundId", round},
                                            {"roundNumber", round},
                                            {"status", storm.Pick(states)},
                                            {"remainingTime", storm.Below(30)},
                                            {"lockTime", storm.Below(6)},
                                            {"resultTime", storm.Below(6)},
                                            {"canBet", storm.Chance(0.6)},
                                            {"winner", winner}}));
            case 3:
                return Deliver("ROUND_LOCKED", link->OnRoundLocked,
                               storm.Spoil({{"roundId", round}, {"status", "LOCKED"}, {"lockTime", storm.Below(6)}}));
            case 4:
                return Deliver("ROUND_SETTLED", link->OnRoundSettled,
                               storm.Spoil({{"roundId", round},
                                            {"winner", winner},
                                            {"result", winner},
                                            {"dragonCard", storm.Pick(cards)},
                                            {"tigerCard", storm.Pick(cards)},
                                            {"dragonRank", storm.Below(15)},
                                            {"tigerRank", storm.Below(15)},
                                            {"resultTime", storm.Below(6)}}));
            case 5:
                // Half the bets are the player's own, "me", and half another's. The amount can be
                // as low as -100.
                return Deliver("BET_PLACED", link->OnBetPlaced,
                               storm.Spoil({{"betId", "b"},
                                            {"roundId", round},
                                            {"userId", storm.Chance(0.5) ? "me" : "other"},
                                            {"selection", winner},
                                            {"amount", storm.Below(20000) - 100},
                                            {"odds", 1.95}}));
            case 6:
                return Deliver("WALLET_UPDATED", link->OnWalletUpdated, storm.Spoil(wallet));
            case 7: {
                // Up to seven players, counted down: a draw of 3 gives u2, u1, u0, and 0 leaves
                // the list empty. Each player is spoiled alone, then the whole message once more.
                Json::Value players = Json::Value::array();
                for (int i = storm.Below(8); i-- > 0;)
                    players.push_back(storm.Spoil({{"userId", "u" + std::to_string(i)},
                                                   {"name", "Player"},
                                                   {"profileImage", "http://127.0.0.1:1/none.png"},
                                                   {"balance", storm.Between(-10, 1e9)}}));
                // The same list fills all three places, so one user can turn up in several seats
                // at once.
                return Deliver("DRAGON_TIGER_VIP_PLAYERS", link->OnVipPlayersUpdated,
                               storm.Spoil({{"left", players}, {"right", players}, {"otherPlayers", players}}));
            }
            case 8:
                return Deliver("DRAGON_TIGER_BET_PLACED", link->OnDragonTigerBetPlaced,
                               storm.Spoil({{"userId", storm.Chance(0.5) ? "me" : "u1"},
                                            {"betAmount", storm.Between(-10, 1e5)},
                                            {"roundId", round},
                                            {"betOn", winner}}));
            case 9:
                // Before spoiling, betOn and winner are the same word, so the bet is on the side
                // that won; the win amount is drawn separately and may still be negative.
                return Deliver("DRAGON_TIGER_BET_RESULT", link->OnDragonTigerBetResult,
                               storm.Spoil({{"userId", storm.Chance(0.5) ? "me" : "u1"},
                                            {"betAmount", storm.Between(0, 1e5)},
                                            {"roundId", round},
                                            {"betOn", winner},
                                            {"winner", winner},
                                            {"winAmount", storm.Between(-10, 1e5)}}));
            case 10: {
                // Losing the link, getting it back and a plain error are equally likely and come
                // in any order, so a connect may arrive without a loss before it.
                const int kind = storm.Below(3);
                if (kind == 0)
                    return link->OnDisconnected.Raise();
                if (kind == 1)
                    return link->OnConnected.Raise();
                return link->OnConnectionError.Raise(QStringLiteral("stormy"));
            }
            case 11: {
                // The next answers of the wallet and of a bet, of any shape.
                const std::vector<std::pair<int, std::string>> bodies = {
                    {200, Json::Value{{"success", true}, {"wallet", storm.Spoil(wallet)}}.dump()},
                    {200, R"({"success":true,"wallet":{"depositBalance":"NaN"}})"},
                    {200, R"({"success":false,"message":"Round locked"})"},
                    {200, R"({"success":true,"wallet":{"depositBalance":-50}})"},
                    {500, "Bad gateway"},
                    {200, ""},
                    {200, "[1,2"},
                };
                const auto& [status, body] = storm.Pick(bodies);
                // Changes one of the two answers and leaves the other as it was. The body is
                // copied into a QByteArray, so it outlives the local list it was picked from.
                answers[storm.Chance(0.5) ? "auth/user-wallet" : "bet/place"] = {status,
                                                                                 QByteArray::fromStdString(body)};
                return;
            }
            default: {
                const std::vector<Button*> buttons = Buttons();
                if (buttons.empty())
                    return;
                Button* tapped = storm.Pick(buttons);
                // Copied before the tap, because the tap may destroy the button and the message
                // below still needs its name.
                const std::string name = tapped->Name().toStdString();
                Tap(tapped);
                // A tap in the storm must not leave the table's scene, or the later checks would
                // have no table to look at.
                ASSERT_EQ(engine->ActiveSceneName().toStdString(), "DragonTiger") << name;
                return;
            }
        }
    }

    // What must hold after every step of a storm.
    void ExpectSound(unsigned seed, int event) {
        // Has to come first and has to be an ASSERT, since the checks below go through this
        // pointer.
        ASSERT_TRUE(table) << "seed " << seed;
        EXPECT_TRUE(SaneBalanceText(table->betting.balanceText->Text()))
            << "seed " << seed << " event " << event << ": " << table->betting.balanceText->Text().toStdString();
        // The sign check alone would let an infinite balance pass, as infinity is greater than 0.
        EXPECT_TRUE(std::isfinite(table->betting.balance) && table->betting.balance >= 0)
            << "seed " << seed << " event " << event;
    }

    // Calls the close methods whether or not their panel is open, so they have to put up with
    // being called on a closed one. Controllers that Find does not turn up are skipped.
    void CloseWhatIsOpen() {
        TableChrome& chrome = table->chrome;
        chrome.CloseFullHistoryPanel();
        if (chrome.commonRulesPopup)
            chrome.commonRulesPopup->Close();
        if (auto* withdrawal = Find<ChipOutUIController>()) {
            // The smaller panels go before the withdrawal panel itself, and the profile's popups
            // likewise before the profile.
            withdrawal->CloseBindBankPanel();
            withdrawal->CloseWithdrawalRulesPanel();
            withdrawal->CloseChipOutPanel();
        }
        if (auto* wallet = Find<WalletPanelManager>())
            wallet->CloseWalletPanel();
        if (auto* records = Find<RecordPanelManager>())
            records->CloseRecordPanel();
        if (auto* profile = Find<ProfilePanelManager>()) {
            profile->binding.CloseBindingPhonePopup();
            profile->editor.CloseNameEditPopup();
            profile->editor.CloseAvatarSelectionPopup();
            profile->CloseBonusPopup();
            profile->CloseProfilePanel();
        }
        if (table->betting.commonErrorPopup && table->betting.commonErrorPopup->IsShown())
            table->betting.commonErrorPopup->Hide();
        // Two seconds in four steps, for whatever the closing has set going.
        Step(0.5, 4);
    }
};

TEST_F(StormTest, TheTableOutlivesAStormOfEventsAndTapsAndThenPlaysARound) {
    const int seeds = Storm::Seeds(3);
    int events = 0;
    for (unsigned seed = Storm::FirstSeed(); seed < Storm::FirstSeed() + unsigned(seeds); ++seed) {
        // Set before Sit(), since the storm of the seed before has left answers of any shape
        // behind.
        answers["auth/user-wallet"] = {200, R"({"success":true,"wallet":{"userId":"me","depositBalance":1000}})"};
        answers["bet/place"] = {200, R"({"success":true,"wallet":{"depositBalance":900}})"};
        ASSERT_TRUE(Sit()) << "seed " << seed;
        Storm storm(seed);
        for (int event = 0; event < 250; ++event, ++events) {
            RandomEvent(storm);
            // Ends the whole test at the first failure, so that the log shows the event that
            // caused it and not the trouble that follows.
            if (HasFailure())
                return;
            // One to three steps of up to 0.6 s each. Events can therefore arrive in the middle of
            // an intro, a count or a request.
            Step(storm.Between(0, 0.6), 1 + storm.Below(3));
            ExpectSound(seed, event);
            if (HasFailure())
                return;
        }
        EXPECT_EQ(HandlerFailures(log.Lines()), QStringList()) << "seed " << seed;

        // After the storm, the player closes what the taps opened and plays a plain round: one bet sent once,
        // the server's result shown, its wallet believed. The reconnect loads the wallet afresh.
        answers["auth/user-wallet"] = {200, R"({"success":true,"wallet":{"userId":"me","depositBalance":1000}})"};
        // Both answers have to be in place before the reconnect below, which asks for the wallet
        // at once.
        answers["bet/place"] = {200, R"({"success":true,"wallet":{"depositBalance":990}})"};
        CloseWhatIsOpen();
        link->OnConnected.Raise();
        EXPECT_TRUE(StepUntil([this] { return table->betting.balanceText->Text() == "1,000"; }))
            << "seed " << seed << ": " << table->betting.balanceText->Text().toStdString();
        // A bet tapped late in the storm may still be on its way. It has to be finished before the
        // calm round, or its answer would mix with the one bet counted there.
        StepUntil([this] { return !table->round.betRequestRunning; });
        OpenBetting("calm");
        StepUntil([this] { return table->betting.dragonBetButton->Interactable(); });
        // Picked only once betting is open, because a closed table ignores its chips. Whatever
        // chip the storm had selected is replaced by 10.
        table->chips.chip10Button->Click();
        // The storm's own taps have sent bets too, so only the difference from here on says
        // anything.
        const int sent = Requests("bet/place");
        Tap(table->betting.dragonBetButton);
        StepUntil([this] { return !table->round.betRequestRunning; });
        EXPECT_EQ(Requests("bet/place") - sent, 1) << "seed " << seed << ": " << Message().toStdString();
        EXPECT_EQ(table->betting.dragonBetText->Text(), "10") << "seed " << seed;
        // The 990 is the wallet in the server's answer, which fits 1000 less the stake of 10.
        EXPECT_TRUE(StepUntil([this] { return table->betting.balanceText->Text() == "990"; }))
            << "seed " << seed << ": " << table->betting.balanceText->Text().toStdString();
        RoundLocked(R"({"roundId":"calm","lockTime":3})");
        Step(0.5, 2);
        RoundSettled(R"({"roundId":"calm","winner":"DRAGON","dragonCard":"SK","tigerCard":"H2"})");
        // Six seconds in short steps, for the result to play out before the strip is read.
        Step(0.1, 60);
        // An ASSERT, because back() on an empty list is undefined. The newest result stands at the
        // end of the strip.
        ASSERT_FALSE(Strip().isEmpty()) << "seed " << seed;
        EXPECT_EQ(Strip().back(), "D") << "seed " << seed;
        if (HasFailure())
            return;
    }
    // Reached only when no seed failed; three seeds make 750 events.
    std::printf("storm: %d seeds, %d events\n", seeds, events);
}

}  // namespace

// Found by the storm (seed 117): a wallet whose buckets add up past a double showed "Infinity".
TEST_F(TableTest, AWalletBeyondADoubleShowsNoBalance) {
    ASSERT_TRUE(Sit());
    // Each bucket fits a double, whose limit is about 1.8e308, but their sum of 2e308 becomes
    // infinity. The reading itself therefore succeeds, and it is the added balance that has to be
    // caught.
    const auto wallet = Read<WalletUpdatedPayload>(R"({"depositBalance":1e308,"winningBalance":1e308})");
    link->OnWalletUpdated.Raise(&wallet);
    Step();
    EXPECT_EQ(table->betting.balanceText->Text(), "0");
    // The amount behind the text is checked as well, since a harmless text could hide an infinite
    // balance.
    EXPECT_EQ(table->betting.balance, 0);
}
