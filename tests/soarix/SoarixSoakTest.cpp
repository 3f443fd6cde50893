#include "SoarixTable.h"

#include "base/NumberFormat.h"
#include "soarix/SoarixRules.h"

#include <map>

namespace {

// A crash game server scripted round by round: it keeps its round, the player's bets and the wallet, tells its
// events in the orders a real server may, answers every request of the table from what it holds, and after
// every event it tells, the table must show its round.
class SoarixSoak : public SoarixTable {
protected:
    enum class Phase { Betting, Flying, Crashed };
    enum class Drop { None, InBetting, AtTakeOff, InFlight, AfterCrash, BeforeTakeOff };  // Before: the whole countdown
    enum class Restart { None, Quiet, Reconnect };  // Quiet: behind the socket, which stays connected
    enum class Player { None, Manual, StartAuto, StopAuto };

    struct Plan {
        bool numbered;
        Drop drop;
        Restart restart;
        Player player;
        bool placedFirst;      // the server tells its AUTO bet before the round's creation
        int cashAt;            // the multiplier step at which the player cashes out, 0: never
        int late;              // 1..8: one of the late events below comes in the flight, 0: none
        bool preparing;        // the countdown runs out before the take-off
        bool settledFirst;     // the settlement comes before the crash
        bool noFlightStarted;  // the first multiplier takes off
    };

    struct Bet {
        QString round;
        int amount;
        bool cashed = false;
    };

    // The server.
    QString prefix = QStringLiteral("s");
    int count = 0;
    QString round;
    int number = 0;  // 0: the round is told without a number
    Phase phase = Phase::Crashed;
    double multiplier = 1;
    int steps = 0;  // multipliers told in this flight
    double crashPoint = 1;
    bool crashTold = false;
    std::map<QString, Bet> bets;
    int betCount = 0;
    int autoRounds = 0;  // rounds of the AUTO series still to place
    double balance = 5000;
    bool linked = true;
    bool told = false;  // the table has heard of this round on this connection
    QString lastRound;
    int lastNumber = 0;
    int events = 0;

    QByteArray WalletOf(double total) const {
        return QStringLiteral(R"({"success":true,"data":{"depositBalance":%1,"winningBalance":0,"bonusBalance":0,)"
                              R"("cashbackBalance":0}})")
            .arg(total)
            .toUtf8();
    }

    QByteArray Reply(const QByteArray& path, const QByteArray& body) {
        const Json::Value request = Json::Parse(body).value;
        if (path == "soarix/bet/place") {
            const int amount = int(Json::Int(request, "amount"));
            if (phase != Phase::Betting || amount <= 0 || amount > balance)
                return R"({"success":false,"message":"Betting is closed."})";
            const QString id = QStringLiteral("bet-%1").arg(++betCount);
            bets[id] = {round, amount};
            balance -= amount;
            if (Soarix::SameText(Soarix::SocketText(request, "betType"), "AUTO"))
                autoRounds = 2;
            return QStringLiteral(R"({"success":true,"data":{"bet":{"_id":"%1"}}})").arg(id).toUtf8();
        }
        if (path == "soarix/cashout") {
            const auto bet = bets.find(Soarix::SocketText(request, "betId"));
            if (bet == bets.end() || bet->second.cashed || bet->second.round != round || phase != Phase::Flying)
                return R"({"success":false,"message":"The bet cannot be cashed out."})";
            bet->second.cashed = true;
            const int win = int(bet->second.amount * multiplier);
            balance += win;
            return QStringLiteral(R"({"success":true,"data":{"winAmount":%1,"multiplier":%2}})")
                .arg(win)
                .arg(multiplier)
                .toUtf8();
        }
        if (path == "auth/user-wallet")
            return WalletOf(balance);
        if (path == "soarix/round-history")
            return R"({"success":true,"data":{"history":[]}})";
        return R"({"success":true})";
    }

    // Answers every request that has reached the server, as it stands now.
    void Serve() {
        for (Settle([this] { return AllArrived(); }); !waiting.empty(); Settle([this] { return AllArrived(); })) {
            const QByteArray path = waiting.front().path;
            const QByteArray body = waiting.front().body;
            ASSERT_TRUE(Answer(path, Reply(path, body))) << path.constData();
        }
    }

    QString Members() const {
        return number > 0 ? QStringLiteral(R"("roundId":"%1","roundNumber":%2)").arg(round).arg(number)
                          : QStringLiteral(R"("roundId":"%1")").arg(round);
    }

    // An event of the server, which reaches the table while the link holds.
    void Tell(const char* event, const QString& members) {
        if (!linked)
            return;
        Serve();
        Send(event, QStringLiteral("[{%1}]").arg(members));
        Step();
        ++events;
        Check(event);
    }

    const Bet* HeldBet() const {
        for (const auto& [id, bet] : bets) {
            if (bet.round == round && !bet.cashed)
                return &bet;
        }
        return nullptr;
    }

    // The screen against the server's round.
    void Check(const char* event) {
        if (!told)
            return;
        const SoarixRound& shown = table->round;
        const std::string where = std::string(event) + " of " + round.toStdString();
        ASSERT_EQ(shown.currentSocketRoundId, round) << where;
        switch (phase) {
            case Phase::Betting:
                EXPECT_TRUE(shown.currentState == SoarixGameManager::RoundState::Betting || shown.isPlanePreparing)
                    << where;
                EXPECT_FALSE(shown.resultText->ActiveSelf()) << where;
                EXPECT_TRUE(shown.waitingSection->ActiveSelf()) << where;
                break;
            case Phase::Flying:
                if (steps == 0 && !table->round.socketFlightStarted)
                    break;  // told of the take-off before it: no flight yet
                EXPECT_EQ(shown.currentState, SoarixGameManager::RoundState::Flying) << where;
                EXPECT_FALSE(shown.resultText->ActiveSelf()) << where;
                EXPECT_EQ(shown.flyingMultiplierText->Text(), Soarix::MultiplierText(multiplier)) << where;
                if (HeldBet() && !table->bet.isCashoutApiRunning) {
                    EXPECT_EQ(ButtonText(), SoarixBetSection::CashOutText(multiplier)) << where;
                    EXPECT_TRUE(table->bet.betButton->Interactable()) << where;
                }
                break;
            case Phase::Crashed:
                EXPECT_FALSE(table->bet.betButton->Interactable()) << where;
                if (!crashTold)
                    break;  // settled first: the flight has stopped, and its crash is still to come
                EXPECT_EQ(shown.currentState, SoarixGameManager::RoundState::Crashed) << where;
                EXPECT_EQ(shown.resultText->Text(), QStringLiteral("FLEW AWAY!\n") + Soarix::MultiplierText(crashPoint))
                    << where;
                break;
        }
    }

    void Lose() {
        if (!linked)
            return;
        linked = false;
        told = false;
    }
    // The link connects again, and the server tells the joining table its round as it stands.
    void Join(bool takingOff = false) {
        linked = true;
        told = true;
        SoarixSocketManager::Instance()->OnConnected.Raise();
        Step();
        if (takingOff) {
            Tell("SOARIX_ROUND_CREATED", Members() + QStringLiteral(R"(,"status":"TAKEOFF")"));
            return;
        }
        if (phase == Phase::Betting) {
            Tell("SOARIX_ROUND_CREATED", Members() + QStringLiteral(R"(,"status":"BETTING")"));
            Tell("SOARIX_BETTING", Members() + QStringLiteral(R"(,"status":"BETTING","remainingMilliseconds":8000)"));
        } else if (phase == Phase::Flying) {
            Tell("SOARIX_ROUND_CREATED",
                 Members() + QStringLiteral(R"(,"status":"FLYING","currentMultiplier":%1)").arg(multiplier));
        } else {
            Tell("SOARIX_ROUND_CREATED",
                 Members() + QStringLiteral(R"(,"status":"CRASHED","crashPoint":%1)").arg(crashPoint));
        }
    }

    // While the link is down the series pauses: a join tells no bet.
    void PlaceAutoBet() {
        if (autoRounds <= 0 || !linked)
            return;
        --autoRounds;
        const QString id = QStringLiteral("auto-%1").arg(++betCount);
        bets[id] = {round, 50};
        balance -= 50;
        Tell("SOARIX_BETTING", Members() + QStringLiteral(R"(,"status":"PLACED","autoBetStatus":"AUTO",)"
                                                          R"("userBet":{"_id":"%1","amount":50,"betType":"AUTO"})")
                                               .arg(id));
    }

    // One of the late events that a round in the air must outlive: of the round before, or of an older one. A
    // round that ended before the link broke is not known on the new connection, so none comes after a join.
    void TellLate(int which) {
        const QString z = QStringLiteral(R"("roundId":"%1")").arg(lastRound) +
                          (lastNumber > 0 ? QStringLiteral(R"(,"roundNumber":%1)").arg(lastNumber) : QString());
        const QString older = QStringLiteral(R"("roundId":"older-%1","roundNumber":%2)").arg(events).arg(number - 1);
        const std::pair<const char*, QString> late[] = {
            {"SOARIX_ROUND_CREATED", z + R"(,"status":"CRASHED","crashPoint":1.7)"},
            {"SOARIX_BETTING", z + R"(,"status":"BETTING","remainingMilliseconds":3000)"},
            {"SOARIX_ROUND_CREATED", z + R"(,"status":"FLYING","currentMultiplier":1.45)"},
            {"SOARIX_ROUND_CREATED", z + R"(,"status":"PENDING")"},
            {"SOARIX_BETTING",
             z + R"(,"status":"PLACED","autoBetStatus":"AUTO","userBet":{"_id":"z-bet","amount":50,"betType":"AUTO"})"},
            {"SOARIX_ROUND_CREATED", older + R"(,"status":"BETTING")"},
            {"SOARIX_ROUND_CREATED", older + R"(,"status":"FLYING")"},
            {"SOARIX_ROUND_CREATED",
             QStringLiteral(R"("roundId":"other-%1","roundNumber":99,"status":"PENDING")").arg(events)},
        };
        Tell(late[which - 1].first, late[which - 1].second);
    }

    void PlayRound(const Plan& plan) {
        lastRound = round;
        lastNumber = number;
        if (plan.restart != Restart::None) {
            count = 0;  // a restarted server counts from 1 again
            if (plan.restart == Restart::Quiet)
                prefix += QLatin1Char('w');  // and names its rounds afresh; after a reconnect it may reuse names
            else
                Lose();
        }
        round = prefix + QString::number(++count);
        number = plan.numbered ? count : 0;
        phase = Phase::Betting;
        multiplier = 1;
        steps = 0;
        crashTold = false;
        if (plan.drop == Drop::BeforeTakeOff)
            Lose();
        if (plan.placedFirst)
            PlaceAutoBet();
        Tell("SOARIX_ROUND_CREATED", Members() + QStringLiteral(R"(,"status":"BETTING")"));
        Tell("SOARIX_BETTING", Members() + QStringLiteral(R"(,"status":"BETTING","remainingMilliseconds":8000)"));
        if (!plan.placedFirst)
            PlaceAutoBet();
        if (plan.restart == Restart::Reconnect)
            Join();

        // The player, in the countdown.
        auto& chips = table->chips;
        if (plan.player == Player::StopAuto && chips.isAutoMode)
            Tap(chips.manualButton);
        if (plan.player == Player::StartAuto && !chips.isAutoMode)
            Tap(chips.autoButton);
        if ((plan.player == Player::Manual || plan.player == Player::StartAuto) && !HeldBet()) {
            const int before = Sent("soarix/bet/place");
            Tap(table->bet.betButton);
            EXPECT_EQ(Sent("soarix/bet/place"), before + 1) << "a bet in the countdown of " << round.toStdString();
            Serve();
            EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT")) << round.toStdString();
        }
        Check("the bet");
        if (plan.drop == Drop::InBetting)
            Lose();
        if (plan.preparing) {
            Step(1, 9);
            Serve();
            Check("the countdown's end");
        }

        // The flight.
        phase = Phase::Flying;
        if (plan.drop == Drop::AtTakeOff || plan.drop == Drop::BeforeTakeOff) {
            Lose();
            Join(true);
        }
        if (!plan.noFlightStarted)
            Tell("SOARIX_FLIGHT_STARTED", Members() + QStringLiteral(R"(,"status":"FLYING")"));
        for (steps = 1; steps <= 6; ++steps) {
            multiplier = 1 + 0.15 * steps;
            Tell("SOARIX_MULTIPLIER",
                 Members() + QStringLiteral(R"(,"multiplier":%1,"elapsedTime":%2)").arg(multiplier).arg(steps * 0.8));
            if (steps == 2 && plan.drop == Drop::InBetting)
                Join();
            if (steps == 2 && plan.late > 0)
                TellLate(plan.late);
            if (steps == 3 && plan.drop == Drop::InFlight)
                Lose();
            if (steps == 4 && plan.drop == Drop::InFlight)
                Join();
            if (steps == plan.cashAt && HeldBet()) {
                const int before = Sent("soarix/cashout");
                Tap(table->bet.betButton);
                EXPECT_EQ(Sent("soarix/cashout"), before + 1) << "a cash-out in the flight of " << round.toStdString();
                Serve();
                EXPECT_EQ(ButtonText(), QStringLiteral("CASHED OUT")) << round.toStdString();
                table->feedback.HideWinPopup();
            }
        }

        // The crash.
        crashPoint = multiplier + 0.07;
        phase = Phase::Crashed;
        const QString crash = QStringLiteral(R"(,"status":"CRASHED","crashMultiplier":%1)").arg(crashPoint);
        if (plan.settledFirst)
            Tell("SOARIX_SETTLED", Members() + QStringLiteral(R"(,"status":"SETTLED")"));
        crashTold = true;
        std::erase_if(bets, [this](const auto& held) { return held.second.round == round; });  // lost or won
        Tell("SOARIX_CRASH", Members() + crash);
        if (!plan.settledFirst)
            Tell("SOARIX_SETTLED", Members() + QStringLiteral(R"(,"status":"SETTLED")"));
        if (plan.drop == Drop::AfterCrash) {
            Lose();
            Join();
        }
        Serve();
        const int sent = Sent("soarix/bet/place") + Sent("soarix/cashout");
        Tap(table->bet.betButton);
        EXPECT_EQ(Sent("soarix/bet/place") + Sent("soarix/cashout"), sent)
            << "a tap after the crash of " << round.toStdString();
        Serve();
        EXPECT_EQ(table->bet.balanceText->Text(), FormatNumber(balance, "N0")) << "after " << round.toStdString();
    }
};

}  // namespace

// Thirty-two rounds in the orders a real server may send: drops and joins in each phase, a restart behind the
// socket and one across a reconnect, rounds with and without numbers, bets the player places and bets of an
// AUTO series told before and after their round, and late events of finished rounds in the air.
TEST_F(SoarixSoak, TheTableShowsTheServersRoundAfterEveryEvent) {
    using D = Drop;
    using R = Restart;
    using P = Player;
    const Plan plans[] = {
        // numbered, drop, restart, player, placedFirst, cashAt, late, preparing, settledFirst, noFlightStarted
        {true, D::None, R::None, P::Manual, false, 3, 0, false, false, false},
        {false, D::BeforeTakeOff, R::None, P::None, false, 0, 0, false, false, false},
        {true, D::None, R::None, P::Manual, false, 0, 1, false, true, false},
        {true, D::InBetting, R::None, P::Manual, false, 5, 0, false, false, false},
        {true, D::InFlight, R::None, P::Manual, false, 6, 3, false, false, false},
        {true, D::AfterCrash, R::None, P::Manual, false, 0, 4, true, false, false},
        {true, D::BeforeTakeOff, R::None, P::None, false, 0, 0, false, false, false},
        {true, D::None, R::None, P::StartAuto, false, 2, 5, false, false, false},
        {true, D::None, R::None, P::None, true, 4, 6, false, false, true},
        {true, D::None, R::None, P::None, false, 0, 7, true, false, false},
        {true, D::None, R::None, P::StopAuto, false, 0, 8, false, false, false},
        {false, D::None, R::None, P::Manual, false, 2, 1, false, false, false},
        {false, D::InFlight, R::None, P::Manual, false, 0, 4, false, false, false},
        {false, D::AtTakeOff, R::None, P::Manual, false, 0, 0, false, true, false},
        {true, D::None, R::Quiet, P::Manual, false, 4, 0, false, false, false},
        {true, D::None, R::None, P::StartAuto, false, 0, 2, false, false, false},
        {true, D::AfterCrash, R::None, P::None, true, 3, 6, false, false, false},
        {true, D::None, R::None, P::None, false, 5, 7, false, true, false},
        {true, D::InBetting, R::None, P::Manual, false, 0, 0, true, false, false},
        {true, D::None, R::Reconnect, P::Manual, false, 3, 0, false, false, false},
        {true, D::None, R::None, P::StartAuto, false, 0, 1, false, false, true},
        {true, D::None, R::None, P::None, true, 0, 5, false, false, false},
        {true, D::InFlight, R::None, P::None, false, 6, 8, false, false, false},
        {true, D::None, R::None, P::StopAuto, false, 0, 0, false, false, false},
        {false, D::None, R::Quiet, P::Manual, false, 0, 4, false, false, false},
        {false, D::InBetting, R::None, P::None, false, 0, 0, false, true, false},
        {true, D::None, R::Reconnect, P::None, false, 0, 0, true, false, false},
        {true, D::AtTakeOff, R::None, P::Manual, false, 4, 0, false, false, false},
        {true, D::None, R::None, P::StartAuto, false, 3, 6, false, false, false},
        {true, D::AfterCrash, R::None, P::None, false, 2, 7, false, false, false},
        {true, D::None, R::None, P::StopAuto, false, 0, 3, false, false, false},
        {true, D::None, R::None, P::Manual, false, 5, 3, false, false, false},
    };
    int played = 0;
    for (const Plan& plan : plans) {
        PlayRound(plan);
        ++played;
        if (HasFailure())
            break;
    }
    EXPECT_EQ(played, int(std::size(plans)));
    EXPECT_GT(events, 10 * played) << "every round told its events";
}
