#include "SoarixTable.h"

#include "base/NumberFormat.h"
#include "soarix/SoarixRules.h"

#include <map>
#include <random>

namespace {

class SoarixOrders : public SoarixTable {
protected:
    // One line a step: a server event and its JSON object, or one of the words below. `%1` is the row's own
    // prefix, so that no two rows share a round id.
    //   open ID N       the round is created for betting and its countdown told
    //   played ID N M   a whole round: betting, take-off, one multiplier and the crash at M
    //   connect         the link has connected again
    //   bet ID          the player taps the bet button and the server accepts the bet as ID
    //   betting         the table counts down for its round: no result on the chart
    //   button TEXT     the bet button reads TEXT
    void Play(const QString& script, const QString& prefix) {
        for (QString line : script.split(u'\n', Qt::SkipEmptyParts)) {
            line = line.trimmed().replace(QStringLiteral("%1"), prefix);
            const QStringList words = line.split(u' ');
            const QString& word = words[0];
            if (word == u"open") {
                Betting(words[1], 8000, words[2].toInt());
            } else if (word == u"played") {
                Betting(words[1], 8000, words[2].toInt());
                TakeOff(words[1]);
                Fly(words[1], 1.2, 1);
                Crash(words[1], words[3].toDouble());
            } else if (word == u"connect") {
                SoarixSocketManager::Instance()->OnConnected.Raise();
            } else if (word == u"bet") {
                PlaceAccepted(words[1]);
            } else if (word == u"betting") {
                EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Betting) << line.toStdString();
                EXPECT_FALSE(table->round.resultText->ActiveSelf()) << line.toStdString();
                EXPECT_TRUE(table->round.waitingSection->ActiveSelf()) << line.toStdString();
            } else if (word == u"button") {
                EXPECT_EQ(ButtonText(), line.mid(7)) << line.toStdString();
            } else {
                Send(word.toLatin1().constData(), QLatin1Char('[') + line.mid(word.size() + 1) + QLatin1Char(']'));
            }
            Step();
        }
    }

    // Answers every request that has reached the server as a plain success.
    void AnswerTheRest() {
        for (Settle([this] { return AllArrived(); }); !waiting.empty(); Settle([this] { return AllArrived(); })) {
            const QByteArray path = waiting.front().path;
            ASSERT_TRUE(Answer(path, path == "auth/user-wallet" ? Wallet(5000) : QByteArray(R"({"success":true})")));
        }
    }
};

}  // namespace

// Orders in which a server tells of its round that the table once refused as late, and froze on an old round:
// the round in each must be the server's, its flight shown, the player's bet in it cashable and its crash shown.
TEST_F(SoarixOrders, TheServersRoundTakesTheTableAfterTheLastOneEnded) {
    const struct {
        const char* order;
        const char* script;
        const char* round;  // the server's round at the end, in the air
        const char* bet;    // the player's bet in it, if any
    } orders[] = {
        {"an AUTO bet told before its round opens", R"(
            played %1a 1 1.6
            SOARIX_BETTING {"roundId":"%1b","roundNumber":2,"status":"PLACED","autoBetStatus":"AUTO","userBet":{"_id":"%1auto","amount":50,"betType":"AUTO"}}
            button BET PLACED
            betting
            SOARIX_ROUND_CREATED {"roundId":"%1b","roundNumber":2,"status":"BETTING"}
            SOARIX_BETTING {"roundId":"%1b","roundNumber":2,"status":"BETTING","remainingMilliseconds":8000}
            betting
            button BET PLACED
            SOARIX_FLIGHT_STARTED {"roundId":"%1b"})",
         "%1b", "%1auto"},
        {"the numbers start again on the same connection", R"(
            played %1a 100 1.3
            played %1b 101 1.4
            open %1c 1
            betting
            bet %1mine
            SOARIX_FLIGHT_STARTED {"roundId":"%1c"})",
         "%1c", "%1mine"},
        {"an AUTO bet in a round numbered afresh", R"(
            played %1a 100 1.3
            SOARIX_ROUND_CREATED {"roundId":"%1c","roundNumber":1,"status":"BETTING"}
            SOARIX_BETTING {"roundId":"%1c","roundNumber":1,"status":"PLACED","autoBetStatus":"AUTO","userBet":{"_id":"%1auto","amount":50,"betType":"AUTO"}}
            SOARIX_BETTING {"roundId":"%1c","roundNumber":1,"status":"BETTING","remainingMilliseconds":8000}
            button BET PLACED
            SOARIX_FLIGHT_STARTED {"roundId":"%1c"})",
         "%1c", "%1auto"},
        {"a restarted server names its rounds afresh", R"(
            played 1 1 1.3
            played 2 2 1.4
            connect
            open 1 1
            betting
            bet %1mine
            SOARIX_FLIGHT_STARTED {"roundId":"1"})",
         "1", "%1mine"},
        {"a join that tells an unknown status after a crash", R"(
            played %1a 7 1.5
            connect
            SOARIX_ROUND_CREATED {"roundId":"%1t2","roundNumber":8,"status":"TAKEOFF"}
            SOARIX_FLIGHT_STARTED {"roundId":"%1t2"})",
         "%1t2", ""},
        {"a join that tells an unknown status in the air", R"(
            open %1a 7
            SOARIX_FLIGHT_STARTED {"roundId":"%1a"}
            connect
            SOARIX_ROUND_CREATED {"roundId":"%1t2","roundNumber":8,"status":"TAKEOFF"}
            SOARIX_FLIGHT_STARTED {"roundId":"%1t2"})",
         "%1t2", ""},
    };
    int row = 0;
    for (const auto& c : orders) {
        const QString prefix = QStringLiteral("o%1-").arg(++row);
        const QString round = QString::fromLatin1(c.round).replace(QStringLiteral("%1"), prefix);
        const QString bet = QString::fromLatin1(c.bet).replace(QStringLiteral("%1"), prefix);
        Play(QString::fromLatin1(c.script), prefix);
        EXPECT_EQ(table->round.currentSocketRoundId, round) << c.order;
        Fly(round, 2.0, 4);
        EXPECT_EQ(table->round.currentState, SoarixGameManager::RoundState::Flying) << c.order;
        EXPECT_EQ(table->round.flyingMultiplierText->Text(), QStringLiteral("2.00x")) << c.order;
        EXPECT_FALSE(table->round.resultText->ActiveSelf()) << c.order;
        const int cashouts = Sent("soarix/cashout");
        if (!bet.isEmpty()) {
            EXPECT_EQ(ButtonText(), QStringLiteral("CASH OUT\n2.00x")) << c.order;
            EXPECT_TRUE(table->bet.betButton->Interactable()) << c.order;
            Tap(table->bet.betButton);
            EXPECT_EQ(Sent("soarix/cashout"), cashouts + 1) << c.order;
            EXPECT_EQ(BodyOf("soarix/cashout"), QStringLiteral(R"({"betId":"%1"})").arg(bet).toUtf8()) << c.order;
        } else {
            EXPECT_FALSE(table->bet.betButton->Interactable()) << c.order;
        }
        AnswerTheRest();
        table->feedback.HideWinPopup();
        const int strip = StripCount();
        Crash(round, 2.5);
        EXPECT_EQ(table->round.resultText->Text(), QStringLiteral("FLEW AWAY!\n2.50x")) << c.order;
        EXPECT_EQ(StripCount(), strip + 1) << c.order << ": its crash enters the strip";
        Tap(table->bet.betButton);
        EXPECT_EQ(Sent("soarix/cashout"), cashouts + int(!bet.isEmpty())) << c.order << ": the round has ended";
        AnswerTheRest();
        if (HasFailure())
            return;
    }
}
