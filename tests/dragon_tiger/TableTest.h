/*
 * Answers the table's REST calls from a map of canned replies and feeds it server events written
 * as JSON, then reads the screen back as plain values. A request goes through the server handler,
 * which parks it if its path is held, replies from `answers` if it has an entry, and sends 404
 * otherwise. Events skip the network: the JSON becomes a record, and a pointer to it is raised on
 * the link. Sit has to run first, because `table`, `link` and `effects` are null until then and
 * most helpers use them unchecked.
 */
#pragma once

#include "support/SceneTest.h"

#include "common/CommonErrorPopup.h"
#include "common/GameAudioManager.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/DragonTigerSocketManager.h"
#include "dragon_tiger/HistoryResultItem.h"

#include <QSignalSpy>

#include <map>

// The real Dragon Tiger scene with the app's audio service, its REST calls answered by a loopback server and its
// socket events raised through the link by hand. The stored session has no token, so the link gives up at once
// and the test alone speaks for the server.
class TableTest : public SceneTest {
protected:
    TableTest() {
        UseScene("Splash", "Signin");
        UseScene("DragonTiger", "DragonTiger");
        StandIn("Welcome");
        StandIn("Dashboard");
        answers["auth/user-wallet"] = {200, R"({"success":true,"wallet":{"userId":"me","depositBalance":1000}})"};
        answers["bet/history"] = {200, R"({"success":true,"data":[]})"};
        // The reply is fixed: 900 whatever the stake, which fits a bet of 100 from the starting
        // 1000. A test that bets another amount and looks at the balance sets its own answer.
        answers["bet/place"] = {200, R"({"success":true,"wallet":{"depositBalance":900}})"};
        server.SetHandler([this](const ReceivedRequest& request, QTcpSocket& socket) {
            // Drops the prefix, so "/api/v1/bet/place" is looked up as "bet/place", the form of
            // the keys in both maps.
            const QByteArray path = request.path.mid(QByteArrayLiteral("/api/v1/").size());
            // Checked before `answers`, so a held path stays silent although it has an answer
            // ready.
            if (held.count(path)) {
                held[path].emplace_back(&socket);
                return;
            }
            // Looked up at each request, so a test may change an answer between two calls.
            const auto answer = answers.find(path);
            if (answer == answers.end())
                return TestServer::Answer(socket, 404, {});
            TestServer::Answer(socket, answer->second.first, answer->second.second,
                               "Content-Type: application/json\r\n");
        });
        // The clock reads the field on each call, so a test moves time by assigning `utcNow`.
        engine->SetUtcClock([this] { return utcNow; });
    }

    // Sits at the table from the splash, as the app gets there, once the wallet and the history have answered.
    DragonTigerGameManager* Sit() {
        // Set before the first scene loads, so that code reading the preference on start finds
        // sound on.
        PreferenceStore::SetInt("SOUND_ENABLED", 1);
        Load("Splash");
        engine->LoadScene("DragonTiger");
        // The first step changes the scene and creates its components; their OnStart comes only
        // with the second.
        Step();
        Step();
        table = Find<DragonTigerGameManager>();
        link = DragonTigerSocketManager::Instance();
        // The caller must check the result: on null, `effects` has not been set and the waits
        // below have not run.
        if (!table || !link)
            return nullptr;
        // Attached once the table is up, so sounds played on the way here are not in the record.
        effects = std::make_unique<QSignalSpy>(GameAudioManager::Instance()->sfxAudioSource.data(),
                                               &AudioSource::oneShotPlayed);
        // The loading flag alone is not enough, since it could also be false before the request
        // has gone out.
        StepUntil([this] { return Requests("bet/history") >= 1 && !table->betHistory.betHistoryApiLoading; });
        // Only a positive balance meets this, so a wallet answer of 0 does not count as arrived.
        StepUntil([this] { return table->betting.balance > 0; });
        return table;
    }

    int Requests(const QByteArray& path) const {
        return int(std::count_if(server.requests.begin(), server.requests.end(),
                                 [&](const ReceivedRequest& r) { return r.path.endsWith(path); }));
    }

    // Holds the answers to `path` until Release.
    void Hold(const QByteArray& path) { held[path]; }
    // Sends the answer as it stands now, not as it was when the request came in, so a test can
    // hold a call, change its answer and then release it. The path needs an entry in `answers`;
    // the lookup would otherwise create one with status 0 and no body.
    void Release(const QByteArray& path) {
        auto sockets = std::move(held[path]);
        // With the key gone, later requests for this path are answered at once again.
        held.erase(path);
        const auto& answer = answers[path];
        for (const QPointer<QTcpSocket>& socket : sockets) {
            // The pointer is null if the socket was deleted while its answer was held.
            if (socket)
                TestServer::Answer(*socket, answer.first, answer.second, "Content-Type: application/json\r\n");
        }
    }

    template <class Record>
    static Record Read(const char* json) {
        return ReadDragonTiger<Record>(Json::Parse(QByteArray(json)).value);
    }

    void RoundCreated(const char* json) { Raise(link->OnRoundCreated, Read<RoundCreatedPayload>(json)); }
    void GameState(const char* json) { Raise(link->OnGameState, Read<GameStatePayload>(json)); }
    void RoundLocked(const char* json) { Raise(link->OnRoundLocked, Read<RoundLockedPayload>(json)); }
    void RoundSettled(const char* json) { Raise(link->OnRoundSettled, Read<RoundSettledPayload>(json)); }
    // The record is a temporary of the calling helper and dies once the call is over, so handlers
    // get a pointer that is good only during Raise.
    template <class Record>
    static void Raise(const Event<const Record*>& event, const Record& record) {
        event.Raise(&record);
    }

    // A round whose betting is open: its intro has played.
    void OpenBetting(const char* roundId = "r1", int seconds = 30) {
        // Both %1 marks take the round id and %2 the seconds: the defaults give round "r1", number
        // "r1" and 30 seconds left.
        GameState(QStringLiteral(R"({"roundId":"%1","roundNumber":"%1","status":"BETTING","remainingTime":%2,
                                    "canBet":true})")
                      .arg(QString::fromLatin1(roundId))
                      .arg(seconds)
                      .toUtf8()
                      .constData());
        Step();
    }

    QString Timer() const { return table->round.timerText->Text(); }
    // An exact match: a slightly different red, or one that is partly transparent, reads as false.
    bool TimerRed() const { return table->round.timerText->Color() == QColor::fromRgbF(1, 0, 0, 1); }
    // Empty when there is no popup, when it is hidden and when its text is empty; the three can't
    // be told apart here.
    QString Message() const {
        const CommonErrorPopup* popup = table->betting.commonErrorPopup;
        return popup && popup->IsShown() ? popup->messageText->Text() : QString();
    }
    // A missing holder gives -1, so it can't pass for an empty one, which gives 0.
    int Chips(SceneObject* holder) const { return holder ? int(holder->Children().size()) : -1; }
    QStringList Strip() const {
        QStringList codes;
        // A null entry still takes its place in the list as "gone", so the result keeps the
        // strip's length and order.
        for (const auto& chip : table->strip.historyItemInstances)
            codes << (chip ? chip->winnerText->Text() : QStringLiteral("gone"));
        return codes;
    }
    int NewBadges() const {
        int shown = 0;
        for (const auto& chip : table->strip.historyItemInstances)
            shown += chip && chip->newTag && chip->newTag->ActiveSelf();
        return shown;
    }
    // File names in playing order since Sit, parted by spaces: a.wav followed by b.wav reads
    // "a.wav b.wav". Reading does not empty the record, so a test that cares only about later
    // sounds clears `effects` first.
    QString Played() const {
        QStringList clips;
        for (const QList<QVariant>& call : *effects) {
            const auto* clip = call.value(0).value<AudioClip*>();
            clips << (clip ? clip->Source().fileName() : QStringLiteral("?"));
        }
        return clips.join(u' ');
    }

    qint64 utcNow = 1'700'000'000'000;
    std::map<QByteArray, std::pair<int, QByteArray>> answers;  // path below /api/v1/ -> status, body
    // The key alone makes a path held, even with no socket waiting yet. The sockets belong to the
    // server side, hence the guarded pointers.
    std::map<QByteArray, std::vector<QPointer<QTcpSocket>>> held;
    DragonTigerGameManager* table = nullptr;
    DragonTigerSocketManager* link = nullptr;
    std::unique_ptr<QSignalSpy> effects;
};
