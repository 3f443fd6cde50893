/*
 * Drives the Dragon Tiger table with server events in awkward orders and compares what it shows
 * with what the server holds. Two fixtures share the work: one reads short text scripts step by
 * step, the other plays a small server that books bets, pays wins and tells its own state. In
 * both, an event is raised on the link, the table is stepped, and then its labels, buttons and
 * round are read. The playing server changes its own record before it tells an event, because the
 * check that follows at once compares the table with that record.
 */
#include "TableTest.h"

#include "base/NumberFormat.h"

namespace {

// Keeps no state of its own: a step acts on the table, the link or the request log of the base
// fixture, and later steps see its effect through those.
class OrderTest : public TableTest {
protected:
    // One line a step, `%1` being the row's own prefix:
    //   state|created|locked|settled JSON   the server's event (a settlement is played out to its end)
    //   tap dragon|tie|tiger                a bet of the selected chip, which the server accepts
    //   drop, join                          the link is lost, and connects again
    //   stakes D TIE T                      the stakes the table shows on each side
    //   last CODE                           the newest entry of the result strip
    //   open                                betting is open
    void Play(const QString& script, const QString& prefix) {
        // The line break right after the opening of a raw script is dropped as an empty part, and
        // trimming lets scripts be indented. A line of blanks alone would survive the split,
        // become empty and be reported as an unknown step.
        for (QString line : script.split(u'\n', Qt::SkipEmptyParts)) {
            line = line.trimmed().replace(QStringLiteral("%1"), prefix);
            // Without a space the index is -1, so `left` gives the whole line and `mid(0)` the
            // whole line again: "drop" yields the word "drop" and a rest nobody reads. "tap
            // dragon" splits at 3 into "tap" and "dragon".
            const qsizetype space = line.indexOf(u' ');
            const QString word = line.left(space);
            const QByteArray rest = line.mid(space + 1).toUtf8();
            const std::string where = line.toStdString();
            if (word == u"state") {
                GameState(rest.constData());
            } else if (word == u"created") {
                RoundCreated(rest.constData());
            } else if (word == u"locked") {
                RoundLocked(rest.constData());
            } else if (word == u"settled") {
                RoundSettled(rest.constData());
                // A settlement plays over many frames. The bound of 1000 steps of 0.05 makes a
                // routine that never ends a failure on the line after the loop instead of a
                // hanging test.
                for (int frame = 0; frame < 1000 && table->round.serverResultRoutine.Running(); ++frame)
                    Step(0.05);
                EXPECT_FALSE(table->round.serverResultRoutine.Running()) << where;
            } else if (word == u"tap") {
                // Whatever is neither dragon nor tie counts as tiger.
                Button* side = rest == "dragon" ? table->betting.dragonBetButton
                               : rest == "tie"  ? table->betting.tieBetButton
                                                : table->betting.tigerBetButton;
                // Counted before the click, so the request of this tap is told apart from those of
                // earlier taps. The wait below lets the answer arrive, so that a following
                // `stakes` step reads the stakes after it.
                const int bets = Requests("bet/place");
                // A failed assertion leaves `Play` alone; the loop over the rows notices it
                // through `HasFailure`.
                ASSERT_TRUE(side->Interactable()) << where;
                side->Click();
                StepUntil([this] { return !table->round.betRequestRunning; });
                EXPECT_EQ(Requests("bet/place"), bets + 1) << where;
            } else if (word == u"drop") {
                link->OnDisconnected.Raise();
            } else if (word == u"join") {
                link->OnConnected.Raise();
            } else if (word == u"stakes") {
                const QStringList shown = {table->betting.dragonBetText->Text(), table->betting.tieBetText->Text(),
                                           table->betting.tigerBetText->Text()};
                EXPECT_EQ(shown.join(u' '), QString::fromUtf8(rest)) << where;
            } else if (word == u"last") {
                // On an empty strip the index is -1 and `value` returns an empty string, so the
                // step fails as a mismatch rather than reading out of range.
                EXPECT_EQ(Strip().value(Strip().size() - 1), QString::fromUtf8(rest)) << where;
            } else if (word == u"open") {
                EXPECT_TRUE(table->round.bettingOpen) << where;
                EXPECT_TRUE(table->betting.dragonBetButton->Interactable()) << where;
            } else {
                ADD_FAILURE() << "no such step: " << where;
            }
            // One more frame after each step, so the next step reads the table after it has had a
            // chance to react.
            Step();
        }
    }
};

// Orders a real server may send in which the table once showed stakes that the server does not hold, or took a
// new round for one it had settled.
TEST_F(OrderTest, EachRoundShowsTheStakesTheServerHoldsAndItsResult) {
    // Each row takes away one clue to a new round. In the first the id comes back and the number
    // falls from 31 to 1, in the third the number 5 comes back under a new id; both must clear the
    // stakes. In the second both id and number repeat, so it is the same round and the stake of 10
    // must stay, then grow to 20. Neither id nor number is enough by itself.
    const struct {
        const char* order;
        const char* script;
    } orders[] = {
        {"a round id used again after a reconnect", R"(
            state {"roundId":"%1G1","roundNumber":"31","status":"BETTING","remainingTime":20,"canBet":true}
            tap dragon
            tap tiger
            tap tiger
            stakes 10 0 20
            locked {"roundId":"%1G1","roundNumber":"31","lockTime":3}
            settled {"roundId":"%1G1","roundNumber":"31","winner":"DRAGON","dragonCard":"SK","tigerCard":"H10"}
            last D
            drop
            join
            state {"roundId":"%1G1","roundNumber":"1","status":"BETTING","remainingTime":8,"canBet":true}
            stakes 0 0 0
            open
            tap tie
            stakes 0 10 0
            locked {"roundId":"%1G1","roundNumber":"1","lockTime":3}
            settled {"roundId":"%1G1","roundNumber":"1","winner":"TIE","dragonCard":"S5","tigerCard":"H5"}
            last Tie)"},
        {"the room's ROUND_CREATED after the join's betting state", R"(
            join
            state {"roundId":"%1C24","roundNumber":"24","status":"BETTING","remainingTime":20,"canBet":true}
            tap dragon
            created {"roundId":"%1C24","roundNumber":"24","remainingTime":19000}
            stakes 10 0 0
            open
            tap dragon
            stakes 20 0 0
            locked {"roundId":"%1C24","roundNumber":"24","lockTime":3}
            stakes 20 0 0
            settled {"roundId":"%1C24","roundNumber":"24","winner":"DRAGON","dragonCard":"SK","tigerCard":"H10"}
            last D)"},
        {"a new id with the last round's number after a reconnect", R"(
            state {"roundId":"%1H1","roundNumber":"5","status":"BETTING","remainingTime":20,"canBet":true}
            tap tie
            tap tie
            stakes 0 20 0
            locked {"roundId":"%1H1","roundNumber":"5","lockTime":3}
            settled {"roundId":"%1H1","roundNumber":"5","winner":"TIE","dragonCard":"S5","tigerCard":"H5"}
            drop
            join
            state {"roundId":"%1H2new","roundNumber":"5","status":"BETTING","remainingTime":8,"canBet":true}
            stakes 0 0 0
            tap dragon
            stakes 10 0 0
            locked {"roundId":"%1H2new","roundNumber":"5","lockTime":3}
            settled {"roundId":"%1H2new","roundNumber":"5","winner":"TIGER","dragonCard":"S5","tigerCard":"HK"}
            last T)"},
    };
    int row = 0;
    // The prefix grows with the row, so the first row's "%1G1" becomes "o1-G1" and no id of one
    // row turns up in another.
    for (const auto& c : orders) {
        ASSERT_TRUE(Sit());
        SCOPED_TRACE(c.order);
        Play(QString::fromLatin1(c.script), QStringLiteral("o%1-").arg(++row));
        // The failure flag stays set for the whole test, so going on would blame later rows for
        // this one.
        if (HasFailure())
            return;
    }
}

}  // namespace

namespace {

// A Dragon Tiger server scripted round by round: it keeps its round, the stakes it has accepted and the wallet,
// tells its events in the orders a real server may, answers the table's requests from what it holds, and after
// every event it tells, the table must show its round and its stakes.
class DragonTigerSoak : public TableTest {
protected:
    // Where the server's round stands. `Reply` accepts bets in Betting alone, and `TellJoin` picks
    // the state it tells from this.
    enum class Phase { Betting, Locked, Result };
    // How the table first hears of a round. StateThenCreated tells the creation after the first
    // bet, so its plan needs at least one tap, or the creation is never told.
    enum class Start { Created, State, StateThenCreated };
    // When the link is lost. WholeRound is down from before the round is told until after its
    // settlement, so the taps of such a plan would not be made.
    enum class Drop { None, InBetting, InLock, AfterSettle, WholeRound };
    enum class Restart { None, SameIds, NewIdSameNumber };  // across a reconnect

    struct Plan {
        Start start;
        Drop drop;
        Restart restart;
        const char* taps;      // d, t (Tie) or g (Tiger), one bet each
        const char* winner;    // DRAGON, TIE or TIGER
        bool toldTwice;        // the join tells the state twice
        bool answerAfterLock;  // the bet answers come after the lock
        bool walletLost;       // no WALLET_UPDATED after the settlement
    };

    DragonTigerSoak() {
        server.SetHandler([this](const ReceivedRequest& request, QTcpSocket& socket) {
            const QByteArray path = request.path.mid(QByteArrayLiteral("/api/v1/").size());
            const QByteArray body = Reply(path, request.body);
            // `Reply` has already run here: the stake is booked and the wallet reduced, and just
            // the answer waits. So a held bet is one the server has accepted before the lock.
            if (holding && path == "bet/place") {
                held.push_back({&socket, body});
                return;
            }
            TestServer::Answer(socket, body.isEmpty() ? 404 : 200, body, "Content-Type: application/json\r\n");
        });
    }

    QByteArray WalletJson() const {
        return QStringLiteral(R"({"userId":"me","depositBalance":%1})").arg(balance).toUtf8();
    }

    // An empty result means an unknown path, which the handler turns into a 404.
    QByteArray Reply(const QByteArray& path, const QByteArray& body) {
        if (path == "auth/user-wallet")
            return R"({"success":true,"wallet":)" + WalletJson() + "}";
        if (path == "bet/history") {
            QStringList records;
            // `results` has the newest first, and the history is answered in that same order.
            for (const auto& [id, number, winner] : results)
                records
                    << QStringLiteral(R"({"roundId":"%1","roundNumber":"%2","winner":"%3"})").arg(id, number, winner);
            return "{\"success\":true,\"data\":[" + records.join(u',').toUtf8() + "]}";
        }
        if (path != "bet/place")
            return {};
        const Json::Value bet = Json::Parse(body).value;
        const QString selection = Json::Text(bet, "selection");
        const int amount = int(Json::Int(bet, "amount"));
        // A refused bet changes neither stakes nor wallet. An accepted 10 on TIE with a balance of
        // 1000 leaves 10 in `stakes["TIE"]` and 990 in the wallet, and the answer carries the
        // reduced sum.
        if (phase != Phase::Betting || amount <= 0 || amount > balance)
            return R"({"success":false,"message":"Betting is closed."})";
        stakes[selection] += amount;
        balance -= amount;
        return R"({"success":true,"wallet":)" + WalletJson() + "}";
    }

    // Sends the held answers and waits until the table shows what was booked. Holding ends first,
    // so a later bet would be answered at once.
    void Release() {
        holding = false;
        // The exchange empties `held` before the answers go out, which lets `Check` compare stakes
        // again. A socket may have closed in a drop meanwhile; its pointer is then null and the
        // answer is skipped.
        for (const auto& [socket, body] : std::exchange(held, {})) {
            if (socket)
                TestServer::Answer(*socket, 200, body, "Content-Type: application/json\r\n");
        }
        StepUntil([this] { return ShownStakes() == HeldStakes(); });  // the lock has ended the request's wait
    }

    QStringList ShownStakes() const {
        return {table->betting.dragonBetText->Text(), table->betting.tieBetText->Text(),
                table->betting.tigerBetText->Text()};
    }
    // Looking up a side without a bet inserts 0, which is the text the table is expected to show
    // for it; this is also why the method is not const.
    QStringList HeldStakes() {
        return {QString::number(stakes["DRAGON"]), QString::number(stakes["TIE"]), QString::number(stakes["TIGER"])};
    }

    // Without braces, so that callers can append further members; `Tell` puts the braces round the
    // whole.
    QString Members() const { return QStringLiteral(R"("roundId":"%1","roundNumber":"%2")").arg(round, number); }

    // Does nothing while the link is down, so `PlayRound` can tell every event of a round without
    // asking first. Such events are not counted either.
    template <class Record>
    void Tell(const char* event, const Event<const Record*>& raised, const QString& members) {
        if (!linked)
            return;
        const Record record = ReadDragonTiger<Record>(Json::Parse(QStringLiteral("{%1}").arg(members)).value);
        raised.Raise(&record);
        Step();
        ++events;
        Check(event);
    }
    void TellState(const char* status, const QString& more) {
        Tell("GAME_STATE", link->OnGameState, Members() + QStringLiteral(R"(,"status":"%1")").arg(status) + more);
    }
    // Tells the state a joining table would get in the present phase. In the result phase it
    // carries the winner but no cards.
    void TellJoin() {
        if (phase == Phase::Betting)
            TellState("BETTING", R"(,"remainingTime":15,"canBet":true)");
        else if (phase == Phase::Locked)
            TellState("LOCKED", R"(,"remainingTime":2)");
        else
            TellState("RESULT", QStringLiteral(R"(,"winner":"%1")").arg(winner));
    }

    // Silent between a loss and the next join, when the table cannot know what the server did.
    void Check(const char* event) {
        if (!told)
            return;
        const std::string where = std::string(event) + " of " + round.toStdString();
        EXPECT_EQ(table->round.currentRoundId, round) << where;
        // Checked in one direction: the table may keep betting closed while the server is open, as
        // during the intro, but must never be open when the server is not.
        if (table->round.bettingOpen) {
            EXPECT_EQ(phase, Phase::Betting) << where << ": betting is open";
        }
        // While a bet is unanswered the server has booked it and the table need not show it yet,
        // so stakes are compared with no bet on its way.
        if (held.empty() && !table->round.betRequestRunning) {
            EXPECT_EQ(ShownStakes(), HeldStakes()) << where << ": the stakes";
        }
    }

    // A second call does nothing, so a restart and a drop can both ask for the loss.
    void Lose() {
        if (!linked)
            return;
        linked = told = false;
        link->OnDisconnected.Raise();
        Step();
    }
    // The link must count as up before `TellJoin`, or `Tell` would swallow the state. The state is
    // told after the history has loaded, so it lands on a table that already has its earlier
    // results.
    void Join(bool twice = false) {
        linked = told = true;
        link->OnConnected.Raise();
        StepUntil([this] { return !table->betHistory.betHistoryApiLoading; });
        TellJoin();
        if (twice)
            TellJoin();
    }

    void Tap(char side) {
        Button* area = side == 'd'   ? table->betting.dragonBetButton
                       : side == 't' ? table->betting.tieBetButton
                                     : table->betting.tigerBetButton;
        ASSERT_TRUE(area->Interactable()) << "a bet in the betting of " << round.toStdString();
        const int bets = Requests("bet/place");
        area->Click();
        // Once the request has been counted, the wait for its answer can begin; while answers are
        // held there is none to wait for, as it comes after the lock.
        StepUntil([&] { return Requests("bet/place") > bets; });
        if (!holding)
            StepUntil([this] { return !table->round.betRequestRunning; });
        Check("a bet");
    }

    // Plays one round from its naming to its wallet update. It ends with the link up and the phase
    // at Result, from where the next plan starts.
    void PlayRound(const Plan& plan) {
        if (plan.restart != Restart::None)
            Lose();
        // Rounds run g1, g2 and so on. After g7, SameIds brings g1 with number 1 again, and the
        // next round is g2. After g4, NewIdSameNumber gives gn4, still with number 4.
        if (plan.restart == Restart::SameIds)
            count = 0;  // restarted, the server counts and names its rounds afresh
        else if (plan.restart == Restart::NewIdSameNumber)
            prefix += QLatin1Char('n');  // a new id, and the number of the round before
        else
            ++count;
        round = prefix + QString::number(std::max(count, 1));
        number = QString::number(std::max(count, 1));
        if (plan.restart == Restart::SameIds)
            count = 1;
        phase = Phase::Betting;
        stakes.clear();
        winner = QString::fromLatin1(plan.winner);
        if (plan.drop == Drop::WholeRound)
            Lose();

        const QString created = Members() + R"(,"bettingTime":20,"remainingTime":20000)";
        if (plan.start == Start::Created) {
            Tell("ROUND_CREATED", link->OnRoundCreated, created);
            // A created round opens its betting after the intro, and a tap needs an open side.
            // With the link down the loop ends at once.
            for (int frame = 0; frame < 400 && linked && !table->round.bettingOpen; ++frame)
                Step(0.05);  // the intro
        } else {
            TellState("BETTING", R"(,"remainingTime":20,"canBet":true)");
        }
        if (plan.restart != Restart::None)
            Join(plan.toldTwice);
        holding = plan.answerAfterLock;
        const QByteArray taps(plan.taps);
        // A round missed whole places no bets, since the link is down.
        for (qsizetype i = 0; i < taps.size() && linked; ++i) {
            Tap(taps[i]);
            if (i == 0 && plan.start == Start::StateThenCreated)
                Tell("ROUND_CREATED", link->OnRoundCreated, created);
        }
        if (plan.drop == Drop::InBetting) {
            Lose();
            Join(plan.toldTwice);
            // The extra bet shows that betting goes on after the reconnect and adds to the stakes
            // kept. It is left out while an earlier bet is still unanswered.
            if (linked && !holding)
                Tap('d');
        }

        // Set before the event is told, so that `Check` already demands closed betting.
        phase = Phase::Locked;
        Tell("ROUND_LOCKED", link->OnRoundLocked, Members() + R"(,"lockTime":3)");
        if (!held.empty())
            Release();
        holding = false;
        Check("the bet answers");
        if (plan.drop == Drop::InLock) {
            Lose();
            Join(plan.toldTwice);
        }

        phase = Phase::Result;
        // The stake left the wallet when the bet was placed, so the payout includes it: 20 on a
        // winning TIE brings 180, a gain of 160, and 10 on a winning DRAGON brings 20. On a tie
        // the other two sides get nothing back.
        const qint64 win = winner == u"TIE" ? stakes["TIE"] * 9 : stakes[winner] * 2;
        balance += double(win);
        const char* cards = winner == u"DRAGON"  ? R"("dragonCard":"SK","tigerCard":"H10")"
                            : winner == u"TIGER" ? R"("dragonCard":"S5","tigerCard":"HK")"
                                                 : R"("dragonCard":"S5","tigerCard":"H5")";
        // Entered before any join below, because a joining table loads its history from here.
        results.insert(results.begin(), {round, number, winner});
        if (plan.drop == Drop::WholeRound)
            Join();  // after the settlement: the join tells the result
        Tell("ROUND_SETTLED", link->OnRoundSettled,
             Members() + QStringLiteral(R"(,"winner":"%1",%2)").arg(winner, QLatin1String(cards)));
        for (int frame = 0; frame < 1000 && table->round.serverResultRoutine.Running(); ++frame)
            Step(0.05);
        EXPECT_EQ(Strip().value(Strip().size() - 1), ResultCode(*ReadResult(winner)))
            << "the result of " << round.toStdString();
        // `Tell` adds its own braces, so those of the wallet object are cut off first.
        if (!plan.walletLost)
            Tell("WALLET_UPDATED", link->OnWalletUpdated, QString::fromUtf8(WalletJson().mid(1).chopped(1)));
        if (plan.drop == Drop::AfterSettle) {
            Lose();
            Join();
        }
        // With the wallet update lost and no reconnect, the table has no source for the new
        // balance in this round, so it is not checked. After a reconnect it must have caught up.
        if (!plan.walletLost || plan.drop == Drop::AfterSettle) {
            StepUntil([this] { return table->betting.balanceText->Text() == FormatNumber(balance, "N0"); });
            EXPECT_EQ(table->betting.balanceText->Text(), FormatNumber(balance, "N0")) << round.toStdString();
        }
    }

    // The server.
    QString prefix = QStringLiteral("g");
    int count = 0;
    QString round;
    QString number;
    Phase phase = Phase::Result;
    QString winner;
    std::map<QString, qint64> stakes;  // DRAGON, TIE, TIGER
    double balance = 1000;
    std::vector<std::tuple<QString, QString, QString>> results;  // newest first
    bool holding = false;
    // Bets booked but not yet answered, with the body each will get.
    std::vector<std::pair<QPointer<QTcpSocket>, QByteArray>> held;
    bool linked = true;
    bool told = true;
    // Events that reached the table.
    int events = 0;
};

}  // namespace

// Twenty-four rounds in the orders a real server may send: the round created or told by its state, the room's
// creation after the join's state, drops in betting, in the lock and after the settlement, a round missed
// whole, the state told twice on a join, bet answers after the lock, a lost wallet update, and a restarted
// server that names its rounds afresh or gives a new round the last one's number.
TEST_F(DragonTigerSoak, TheTableShowsTheServersRoundAndStakesAfterEveryEvent) {
    ASSERT_TRUE(Sit());
    // The server takes over the sum the table sits with, so both count on from the same figure.
    balance = table->betting.balance;
    using S = Start;
    using D = Drop;
    using R = Restart;
    // The order matters, since names and numbers carry over from row to row: the eighth row reuses
    // g1 after g7. Rows that hold their answers tap once, because the first request is still open.
    const Plan plans[] = {
        // start, drop, restart, taps, winner, toldTwice, answerAfterLock, walletLost
        {S::Created, D::None, R::None, "dgg", "DRAGON", false, false, false},
        {S::State, D::None, R::None, "t", "TIE", false, false, false},
        {S::StateThenCreated, D::None, R::None, "dd", "DRAGON", false, false, false},
        {S::Created, D::InBetting, R::None, "g", "TIGER", true, false, false},
        {S::State, D::InLock, R::None, "dt", "TIGER", false, false, false},
        {S::Created, D::None, R::None, "d", "DRAGON", false, true, false},
        {S::State, D::AfterSettle, R::None, "g", "TIGER", false, false, true},
        {S::Created, D::None, R::SameIds, "t", "TIE", false, false, false},
        {S::State, D::None, R::None, "dg", "DRAGON", false, false, false},
        {S::Created, D::None, R::None, "", "TIGER", false, false, true},
        {S::StateThenCreated, D::InLock, R::None, "gg", "TIGER", true, false, false},
        {S::State, D::None, R::NewIdSameNumber, "tt", "TIE", true, false, false},
        {S::Created, D::WholeRound, R::None, "", "DRAGON", false, false, false},
        {S::State, D::InBetting, R::None, "d", "DRAGON", false, true, false},
        {S::Created, D::None, R::None, "dtg", "TIE", false, false, false},
        {S::StateThenCreated, D::None, R::None, "g", "TIGER", false, true, false},
        {S::State, D::None, R::SameIds, "d", "DRAGON", true, false, false},
        {S::Created, D::AfterSettle, R::None, "tg", "TIGER", false, false, false},
        {S::State, D::InLock, R::None, "dd", "DRAGON", false, false, true},
        {S::Created, D::None, R::NewIdSameNumber, "g", "TIGER", false, false, false},
        {S::State, D::None, R::None, "t", "DRAGON", false, false, false},
        {S::StateThenCreated, D::InBetting, R::None, "dg", "TIGER", false, false, false},
        {S::Created, D::None, R::None, "gd", "TIE", false, false, false},
        {S::State, D::None, R::None, "ddd", "DRAGON", false, false, false},
    };
    int played = 0;
    for (const Plan& plan : plans) {
        PlayRound(plan);
        ++played;
        if (HasFailure())
            break;
    }
    EXPECT_EQ(played, int(std::size(plans)));
    // The floor of 96 holds for the sum, not for a single round: one missed whole tells three
    // events (its result, settlement and wallet), while one with its state told twice tells more
    // than four.
    EXPECT_GE(events, 4 * played) << "every round told its events";
}
