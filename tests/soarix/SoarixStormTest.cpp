#include "SoarixTable.h"

#include "common/CommonRulesPopup.h"
#include "soarix/SoarixHistoryPanel.h"
#include "support/Storm.h"

namespace {

// Seeded storms at the crash table: its six events with members missing or of the wrong kind, every request
// answered with a body of any shape or a failing status, and taps on whatever button shows. After each storm the
// balance still reads as a sane amount and a plain round plays: a bet sent once, a cash-out, the crash.
class SoarixStorm : public SoarixTable {
protected:
    std::vector<Button*> Buttons() const {
        return StormButtons(*engine, {table->chrome.backButton, table->chrome.lobbyButton});
    }

    void RandomEvent(Storm& storm) {
        // Each storm has rounds of its own, numbered above the last calm round's; 0 is no number.
        const std::string round = "s" + std::to_string(numberBase) + "-" + std::to_string(storm.Below(3));
        const int drawn = storm.Below(4);
        const int number = drawn > 0 ? numberBase + drawn : 0;
        const std::vector<std::string> states = {"BETTING", "FLYING", "CRASHED", "PLACED", "betting", ""};
        const double multiplier = storm.Chance(0.9) ? storm.Between(1, 30) : storm.Between(-5, 1e7);
        Json::Value payload;
        const char* event = nullptr;
        switch (storm.Below(6)) {
            case 0:
                event = "SOARIX_ROUND_CREATED";
                payload = {{"roundId", round}, {"roundNumber", number}, {"status", "BETTING"}};
                break;
            case 1:
                event = "SOARIX_BETTING";
                payload = {{"roundId", round},
                           {"roundNumber", number},
                           {"status", storm.Pick(states)},
                           {"remainingMilliseconds", storm.Below(12000)},
                           {"autoBetStatus", storm.Chance(0.3) ? "AUTO" : "MANUAL"},
                           {"userBet", storm.Spoil({{"_id", "auto" + std::to_string(storm.Below(3))},
                                                    {"amount", storm.Below(600)},
                                                    {"betType", "AUTO"}})}};
                break;
            case 2:
                event = "SOARIX_FLIGHT_STARTED";
                payload = {{"roundId", round}, {"roundNumber", number}};
                break;
            case 3:
                event = "SOARIX_MULTIPLIER";
                payload = {{"roundId", round}, {"multiplier", multiplier}, {"elapsedTime", storm.Between(0, 40)}};
                break;
            case 4:
                event = "SOARIX_CRASH";
                payload = {{"roundId", round}, {"crashMultiplier", multiplier}, {"crashPoint", multiplier}};
                break;
            default:
                event = "SOARIX_SETTLED";
                payload = {{"roundId", round}, {"roundNumber", number}, {"crashPoint", multiplier}};
                break;
        }
        Json::Value arguments = Json::Value::array({storm.Spoil(payload)});
        if (storm.Chance(0.05))
            arguments = Json::Value::array({arguments[0].dump()});  // the payload as JSON text
        Send(event, QString::fromStdString(arguments.dump(-1, ' ', false, Json::Value::error_handler_t::replace)));
    }

    // The oldest waiting request gets an answer of any shape.
    void RandomAnswer(Storm& storm) {
        if (waiting.empty())
            return;
        const QByteArray path = waiting.front().path;
        const Json::Value wallet = {{"depositBalance", storm.Between(-100, 3000)},
                                    {"winningBalance", storm.Between(0, 100)},
                                    {"bonusBalance", storm.Chance(0.1) ? Json::Value("NaN") : Json::Value(0)},
                                    {"cashbackBalance", 0}};
        const std::vector<std::pair<int, std::string>> bodies = {
            {200, Json::Value{{"success", true}, {"data", storm.Spoil(wallet)}}.dump()},
            {200, R"({"success":true,"data":{"bet":{"_id":"storm-bet"},"multiplier":2.5,"winAmount":25}})"},
            {200, R"({"success":false,"message":"Round is not accepting bets"})"},
            {200, R"({"success":true,"data":{"history":[{"crashPoint":"x"},{"crashPoint":2.5,"status":"CRASHED"}]}})"},
            {500, "Bad gateway"},
            {200, ""},
            {200, "[1,2"},
            {401, R"({"message":"Unauthorized"})"},
        };
        const auto& [status, body] = storm.Pick(bodies);
        Answer(path, QByteArray::fromStdString(body), status);
    }

    // Every request the table has made answered as a sound server would, until it asks for nothing more.
    void AnswerAll(unsigned seed) {
        for (int calm = 0; calm < 20; ++calm) {
            ASSERT_TRUE(Settle([this] { return AllArrived(); })) << "seed " << seed << ": a request never came";
            if (waiting.empty())
                return;
            const QByteArray path = waiting.front().path;
            ASSERT_TRUE(Answer(path, path == "auth/user-wallet" ? Wallet(5000) : QByteArray(R"({"success":true})")))
                << "seed " << seed;
        }
    }

    // What the random taps may have opened over the table, closed as the player would.
    void CloseWhatIsOpen() {
        if (table->chrome.moreMenuPanel)
            table->chrome.moreMenuPanel->SetActive(false);
        if (table->chrome.commonRulesPopup)
            table->chrome.commonRulesPopup->Close();
        if (table->history.historyPanelController)
            table->history.historyPanelController->CloseHistory();
        if (table->bet.commonErrorPopup && table->bet.commonErrorPopup->IsShown())
            table->bet.commonErrorPopup->Hide();
    }

    int numberBase = 0;  // the round numbers of this storm are above it

    void ExpectSound(unsigned seed, int event) {
        EXPECT_TRUE(SaneBalanceText(table->bet.balanceText->Text()))
            << "seed " << seed << " event " << event << ": " << table->bet.balanceText->Text().toStdString();
        EXPECT_FALSE(table->bet.currentWalletBalance.IsNegative()) << "seed " << seed << " event " << event;
    }
};

TEST_F(SoarixStorm, TheTableOutlivesAStormOfEventsAnswersAndTapsAndThenPlaysARound) {
    const int seeds = Storm::Seeds(3);
    int events = 0;
    for (unsigned seed = Storm::FirstSeed(); seed < Storm::FirstSeed() + unsigned(seeds); ++seed) {
        Storm storm(seed);
        numberBase = int(seed - Storm::FirstSeed()) * 10;
        for (int event = 0; event < 250; ++event, ++events) {
            const int roll = storm.Below(10);
            if (roll < 6) {
                RandomEvent(storm);
            } else if (roll < 8) {
                RandomAnswer(storm);
            } else {
                const std::vector<Button*> buttons = Buttons();
                if (!buttons.empty()) {
                    Button* tapped = storm.Pick(buttons);
                    const std::string name = tapped->Name().toStdString();
                    Tap(tapped);
                    ASSERT_EQ(engine->ActiveSceneName().toStdString(), "Soarix") << "seed " << seed << ": " << name;
                }
            }
            Step(storm.Between(0, 0.4), 1 + storm.Below(3));
            ExpectSound(seed, event);
            if (HasFailure())
                return;
        }
        // A round number that is no whole number drops its event on purpose; nothing else may throw.
        const QStringList failures =
            HandlerFailures(log.Lines()).filter(QRegularExpression(QStringLiteral("^(?!.*\"roundNumber\")")));
        EXPECT_EQ(failures, QStringList()) << "seed " << seed;

        // A calm spell: every request answered as a sound server would, the menu and any message closed.
        Step(1, 3);
        AnswerAll(seed);
        CloseWhatIsOpen();
        table->bet.LoadWalletBalanceFromAPI();  // the wallet as a sound server gives it, whatever the storm left
        ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5000))) << "seed " << seed;
        Step(0.5, 4);

        const QString round = QStringLiteral("calm-%1").arg(seed);
        Betting(round, 8000, numberBase + 9);
        ASSERT_TRUE(table->bet.betButton->Interactable()) << "seed " << seed << ": " << ButtonText().toStdString();
        Tap(table->chips.chip10Button);
        const int sent = Sent("soarix/bet/place");
        PlaceAccepted(QStringLiteral("calm-bet-%1").arg(seed));
        EXPECT_EQ(Sent("soarix/bet/place") - sent, 1) << "seed " << seed << ": " << Message().toStdString();
        EXPECT_EQ(table->bet.balanceText->Text(), "4,990") << "seed " << seed;
        TakeOff(round);
        Fly(round, 1.4, 2);
        EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n1.40x")) << "seed " << seed;
        Crash(round, 1.5);
        EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n1.50x")) << "seed " << seed;
        if (HasFailure())
            return;
        // What the crash asked of the server is answered before the next storm.
        AnswerAll(seed);
    }
    std::printf("storm: %d seeds, %d events\n", seeds, events);
}

}  // namespace

// The connection closes after the server has the request and before its answer: the server may have taken the
// stake or paid the cash-out, so the table asks for the wallet rather than keep showing what it thought.
class SoarixCutTable : public SoarixTable {
protected:
    // Closes the connection of the waiting request to this path without an answer.
    void Cut(const QByteArray& path) {
        Settle([&] { return std::any_of(waiting.begin(), waiting.end(), [&](auto& w) { return w.path == path; }); });
        const auto found = std::find_if(waiting.begin(), waiting.end(), [&](auto& w) { return w.path == path; });
        ASSERT_TRUE(found != waiting.end() && found->socket) << path.constData();
        found->socket->abort();
        waiting.erase(found);
    }
};

TEST_F(SoarixCutTable, ABetOrCashOutLeftWithoutAnswerReloadsTheWallet) {
    const auto cut = [this](const QByteArray& path) { Cut(path); };
    Betting("r1");
    Tap(table->chips.chip10Button);
    Tap(table->bet.betButton);
    cut("soarix/bet/place");
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(4990)));
    EXPECT_EQ(Message(), QStringLiteral("Unable to place bet. Please try again."));
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("4,990"));
    EXPECT_EQ(Sent("soarix/bet/place"), 1) << "the request is never sent again";

    PlaceAccepted("b1", 4980);
    TakeOff("r1");
    Fly("r1", 2, 4);
    Tap(table->bet.betButton);
    cut("soarix/cashout");
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5000)));
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("5,000"));
    EXPECT_EQ(Sent("soarix/cashout"), 1);
}

// Found by the hostile network: the stake was taken, its answer and then the wallet's were lost, and the table
// showed the old balance for as long as the player did not bet again.
TEST_F(SoarixCutTable, AWalletLoadLeftWithoutAnswerIsAskedAgainWhenTheNextRoundOpens) {
    Betting("r1");
    Tap(table->chips.chip10Button);
    Tap(table->bet.betButton);
    Cut("soarix/bet/place");
    Cut("auth/user-wallet");
    Settle([&] { return !table->bet.walletApiLoading; });
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("5,000"));
    const int wallets = Sent("auth/user-wallet");

    TakeOff("r1");
    Crash("r1", 1.5);
    Betting("r2");
    EXPECT_EQ(Sent("auth/user-wallet"), wallets + 1);
    ASSERT_TRUE(Answer("auth/user-wallet", Wallet(4990)));
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("4,990"));

    Crash("r2", 1.2);
    Betting("r3");
    Settle([] { return false; }, 50);
    EXPECT_EQ(Sent("auth/user-wallet"), wallets + 1) << "an answered load is not asked again";
}

// Found by the storm (seed 129): a wallet whose buckets add up below 0 showed a negative balance.
TEST_F(SoarixTable, AWalletBelowZeroShowsZero) {
    Betting("r1");
    Tap(table->chips.chip10Button);
    Tap(table->bet.betButton);
    ASSERT_TRUE(Answer("soarix/bet/place", R"({"success":false,"message":"No"})"));
    ASSERT_TRUE(Answer("auth/user-wallet", R"({"success":true,"data":{"depositBalance":-300,"bonusBalance":50}})"));
    EXPECT_EQ(table->bet.balanceText->Text(), QStringLiteral("0"));
    EXPECT_FALSE(table->bet.currentWalletBalance.IsNegative());
}
