/*
 * Shows what the others at the table do: who sits in the VIP seats, their bets as flying chips,
 * and their results as floating amounts, glows and chips going home. The bet and result handlers
 * check round, status and user, then spawn routines that carry their own copy of the data. Scene
 * objects that must outlast a wait are held in QPointers and checked again after it. A user
 * without a seat is shown at the crowd's panel while that is visible. The result routines share
 * resultTexts and waitingResults, which keep amounts over one place apart.
 */
#include "dragon_tiger/OtherPlayers.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/Text.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/DragonTigerRemoteChip.h"
#include "engine/DestroyOnExit.h"
#include "engine/Engine.h"
#include "ui/FadeGroup.h"
#include "ui/Kit.h"
#include "ui/Label.h"

#include <QImage>
#include <QJsonDocument>

#include <cmath>
#include <functional>

namespace {

// Unscaled, like the waits in this class, so that the movements and the pauses between them keep
// the same clock.
float FrameTime() { return Engine::Current()->UnscaledDeltaTime(); }

// Two blank ids do not match, so an empty seat is not taken for a user without an id. Otherwise "
// ab1" and "AB1 " are the same user.
bool SameUser(const QString& a, const QString& b) {
    return !IsBlank(a) && !IsBlank(b) && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A chip of `userId` on `betOn` is one of the result's: its bettor's, on its side or on none named.
bool WonBy(const QString& userId, const QString& betOn, const DragonTigerBetResultPayload& result) {
    return SameUser(userId, result.userId) &&
           (IsBlank(betOn) || betOn.trimmed().compare(result.betOn.trimmed(), Qt::CaseInsensitive) == 0);
}

// Counts itself in a count while it lives, however the routine that holds it ends.
class Counted {
public:
    // The count is held by shared pointer, so a routine that ends late can still count itself out.
    explicit Counted(std::shared_ptr<int> count) : count(std::move(count)) { ++*this->count; }
    // A copy would count down a second time without having counted up.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --*count; }

private:
    std::shared_ptr<int> count;
};

// The path of object names from the top, for the log.
QString PathOf(const SceneObject* object) {
    QStringList names;
    for (; object; object = object->Parent())
        names.prepend(object->Name());
    return names.join(u'/');
}

}  // namespace

// The left seats come first, then the right ones; HandleVipPlayersUpdated relies on right seat i
// standing at i + 3. Entries may be null.
std::array<VipPlayerSeatUI*, 6> OtherPlayers::Seats() const {
    return {leftSeat1, leftSeat2, leftSeat3, rightSeat1, rightSeat2, rightSeat3};
}

VipPlayerSeatUI* OtherPlayers::FindVipSeatByUserId(const QString& userId) const {
    if (IsBlank(userId))
        return nullptr;
    for (VipPlayerSeatUI* seat : Seats()) {
        if (seat && SameUser(seat->CurrentUserId(), userId))
            return seat;
    }
    return nullptr;
}

// With no current user id known, nobody counts as the player, since a blank id matches nothing.
bool OtherPlayers::IsPlayer(const QString& userId) const { return SameUser(table->betting.currentUserId, userId); }

bool OtherPlayers::PanelShown() const { return otherPlayersPanel && otherPlayersPanel->ActiveInHierarchy(); }

// Falls back to the layer of the flying chips when no result layer is set. Both may be null, so
// the routines check what they get.
SceneObject* OtherPlayers::Layer() const {
    return playerResultFlyLayer ? playerResultFlyLayer.data() : table->flight.flyingChipLayer.data();
}

void OtherPlayers::ClearVipPlayersUI() {
    for (VipPlayerSeatUI* seat : Seats()) {
        if (seat)
            seat->Clear();
    }
}

void OtherPlayers::UpdateOtherPlayersPanel(int count) {
    if (!otherPlayersPanel)
        return;
    otherPlayersPanel->SetActive(count > 0);
    Log::Info(QStringLiteral("OTHER PLAYERS PANEL -> %1 | %2").arg(count > 0 ? "SHOW" : "HIDE").arg(count));
}

// --- Seats

void OtherPlayers::HandleVipPlayersUpdated(const DragonTigerVipPlayersPayload* players) {
    Log::Info(QStringLiteral("========== VIP PLAYERS RECEIVED ==========\n") +
              (players ? WriteDragonTiger(*players) : QStringLiteral("null")));
    // Cleared before the null check, so that a missing payload empties the seats instead of
    // leaving the former players in them.
    ClearVipPlayersUI();
    if (!players) {
        UpdateOtherPlayersPanel(0);
        return Log::Warning(QStringLiteral("DRAGON_TIGER_VIP_PLAYERS -> NULL"));
    }
    const auto fill = [](VipPlayerSeatUI* seat, const std::optional<std::vector<DragonTigerVipPlayer>>& list,
                         std::size_t index, bool top) {
        if (!seat)
            return Log::Warning(QStringLiteral("VIP seat %1 is not set").arg(index));
        // A missing list and one that is too short are treated alike: with two players on the
        // left, index 2 clears the third seat.
        if (!list || index >= list->size())
            return seat->Clear();
        const DragonTigerVipPlayer& player = (*list)[index];
        seat->SetPlayer(&player, top);
        Log::Info(QStringLiteral("SET VIP SEAT -> Index: %1 | UserId: %2 | VIP: %3")
                      .arg(index)
                      .arg(player.userId, player.vipLevel));
    };
    const std::array<VipPlayerSeatUI*, 6> seats = Seats();
    for (std::size_t i = 0; i < 3; ++i) {
        // Index 0 of either list is the top seat of its side. For i = 2 the left list fills
        // seats[2] and the right list seats[5].
        fill(seats[i], players->left, i, i == 0);
        fill(seats[i + 3], players->right, i, i == 0);
    }
    const auto size = [](const auto& list) { return list ? int(list->size()) : 0; };
    UpdateOtherPlayersPanel(size(players->otherPlayers));
    Log::Info(QStringLiteral("VIP UI UPDATED -> Left: %1 | Right: %2 | Others: %3")
                  .arg(size(players->left))
                  .arg(size(players->right))
                  .arg(size(players->otherPlayers)));
}

// --- Bets

SceneObject* OtherPlayers::GetRemoteBetSource(const QString& userId) const {
    // A seat wins over the crowd's panel. Without a seat, a hidden panel gives null, and the bet
    // is then dropped with a warning.
    if (IsBlank(userId))
        return nullptr;
    if (VipPlayerSeatUI* seat = FindVipSeatByUserId(userId))
        return seat->ResultTarget();
    if (!PanelShown())
        return nullptr;
    return otherPlayersBetSource ? otherPlayersBetSource.data() : otherPlayersPanel.data();
}

void OtherPlayers::HandleDragonTigerBetPlaced(const DragonTigerBetPlacedPayload* bet) {
    if (!bet)
        return;
    Log::Info(QStringLiteral("DRAGON_TIGER_BET_PLACED -> User: %1 | Amount: %2 | BetOn: %3")
                  .arg(bet->userId)
                  .arg(bet->betAmount)
                  .arg(bet->betOn));
    const QString& currentRoundId = table->round.currentRoundId;
    // A bet is dropped as another round's just when both round ids are known; if either is blank
    // it passes.
    if (!IsBlank(bet->roundId) && !IsBlank(currentRoundId) && !SameRoundKey(bet->roundId, currentRoundId))
        return;
    // Only these three statuses stop a bet; any other, a blank one included, goes on.
    const QString status = bet->status.trimmed().toUpper();
    if (status == u"FAILED" || status == u"REJECTED" || status == u"CANCELLED")
        return;
    if (IsPlayer(bet->userId))
        return;  // the player's own bets show from the bet reply
    const auto side = ReadResult(bet->betOn);
    if (!side)
        return Log::Warning(QStringLiteral("UNKNOWN BET SIDE -> ") + bet->betOn);
    // An amount of 0.5 rounds to 0 and is dropped below, while 1.5 becomes 2. The upper bound
    // keeps the later cast to int in range.
    const long amount = std::lrint(float(bet->betAmount));  // halves to even
    if (amount <= 0 || amount > std::numeric_limits<int>::max())
        return;
    // Checked here so that an unplaceable bet moves nothing; the source itself is looked up again
    // once the sequence has waited.
    if (!GetRemoteBetSource(bet->userId))
        return Log::Warning(QStringLiteral("BET SOURCE NOT FOUND -> ") + bet->userId);
    Spawn(PlayRemoteBetSequence(bet->userId, *side, int(amount)));
}

// Moves the bettor's seat or the crowd's panel, then lets the chip leave from it. The id is taken
// by value because the payload may be gone when the routine resumes.
Routine OtherPlayers::PlayRemoteBetSequence(QString userId, BetSide side, int amount) {
    // Remembered from before the wait: if a seated player leaves meanwhile, the chip is given up
    // rather than sent from the crowd's panel.
    const bool seated = FindVipSeatByUserId(userId) != nullptr;
    if (VipPlayerSeatUI* seat = FindVipSeatByUserId(userId)) {
        const bool left = seat == leftSeat1 || seat == leftSeat2 || seat == leftSeat3;
        seat->PlayBetMovement(left);
    } else {
        PlayOtherPlayerBetMovement();
    }
    // Gives the movement a head start, so that the chip seems thrown by it.
    co_await WaitSeconds(0.12, TimeBase::Unscaled);
    SceneObject* source = nullptr;
    if (seated) {
        VipPlayerSeatUI* seat = FindVipSeatByUserId(userId);
        source = seat ? seat->ResultTarget() : nullptr;
        if (!source)
            co_return;  // the seat changed hands meanwhile
        Log::Info(QStringLiteral("CHIP SOURCE user=%1 seat=%2 avatar=%3 path=%4")
                      .arg(userId, seat->Object()->Name(), source->Name(), PathOf(source)));
    } else {
        source = otherPlayersBetSource ? otherPlayersBetSource.data() : otherPlayersPanel.data();
        if (!source)
            co_return;
    }
    PlayRemotePlayerBetAnimation(source, side, amount, userId, seated);
}

void OtherPlayers::PlayRemotePlayerBetAnimation(SceneObject* source, BetSide side, int amount, const QString& userId,
                                                bool seated) {
    if (amount <= 0 || !source)
        return;
    Button* destination = table->betting.BetButton(side);
    SceneObject* holder = table->flight.OtherPlayersHolder(side);
    if (!destination || !holder)
        return;
    const QUrl sprite = table->chips.GetChipSpriteForAmount(amount);  // logs an amount without a chip
    if (sprite.isEmpty())
        return;
    // The tag says whose bet the chip is, for how much and on which side; a later result picks out
    // the winner's chips by user and side.
    ChipFlight::RemoteTag tag{userId, amount, BetSelection(side)};
    // Chips of seated players fly whatever the crowd does and are not counted against its bound.
    if (seated)
        return Spawn(table->flight.AnimateFlyingChip(source, destination, holder, sprite, std::move(tag)));
    // Past the bound a crowd chip is laid on its place without a flight, so the bet still shows. A
    // bound of 0 or less lays all crowd chips this way.
    if (*crowdChipsInFlight >= std::max(0, maximumCrowdChipsInFlight)) {
        table->flight.LayChip(destination, holder, sprite, tag);
        return;
    }
    Spawn(FlyCrowdChip(source, destination, holder, sprite, std::move(tag)));
}

Routine OtherPlayers::FlyCrowdChip(QPointer<SceneObject> source, QPointer<SceneObject> destination,
                                   QPointer<SceneObject> holder, QUrl sprite, ChipFlight::RemoteTag tag) {
    // Has to be a named local: it lives in the routine until the awaited flight is over, while a
    // temporary would count itself out at once.
    const Counted flying(crowdChipsInFlight);
    Routine flight = table->flight.AnimateFlyingChip(source, destination, holder, sprite, std::move(tag));
    co_await flight;
}

void OtherPlayers::PlayOtherPlayerBetMovement() {
    SceneObject* target = otherPlayersMovementTarget ? otherPlayersMovementTarget.data() : otherPlayersPanel.data();
    if (!target)
        return;
    // A nudge cut short leaves the panel off its place. It goes back before its position is read
    // as the new rest, or the panel would creep: at rest on 100 and caught at 112, it would settle
    // on 112. When no nudge runs, the position is read afresh, so a panel moved by the layout
    // keeps its new place.
    if (otherPlayerMovementRoutine.Running() && otherPlayersRestKnown)
        target->SetAnchoredPosition(otherPlayersRestPosition);
    otherPlayerMovementRoutine.Stop();
    otherPlayersRestPosition = target->AnchoredPosition();
    otherPlayersRestKnown = true;
    Start(otherPlayerMovementRoutine, NudgePanel(target, otherPlayersRestPosition));
}

// Moves the target out by otherPlayerMoveDistance, holds it there, and brings it back to rest. The
// handle is cleared before each way out of the routine.
Routine OtherPlayers::NudgePanel(QPointer<SceneObject> target, QPointF rest) {
    const QPointF far = rest + QPointF(otherPlayerMoveDistance, 0);
    // The lower limit keeps the division below away from zero and gives each leg at least one
    // frame.
    const float durations[] = {std::max(otherPlayerMoveInDuration, 0.01f),
                               std::max(otherPlayerMoveBackDuration, 0.01f)};
    const QPointF legs[][2] = {{rest, far}, {far, rest}};
    for (int leg = 0; leg < 2; ++leg) {
        for (float elapsed = 0; elapsed < durations[leg];) {
            if (!target) {
                otherPlayerMovementRoutine.Clear();
                co_return;
            }
            elapsed += FrameTime();
            target->SetAnchoredPosition(legs[leg][0] +
                                        (legs[leg][1] - legs[leg][0]) * SmoothStep(elapsed / durations[leg]));
            co_await NextFrame();
        }
        if (!target) {
            otherPlayerMovementRoutine.Clear();
            co_return;
        }
        // The last step may overshoot the leg's time, so the end is set exactly; after the second
        // leg that is the rest position.
        target->SetAnchoredPosition(legs[leg][1]);
        if (leg == 0)
            co_await PauseFor(otherPlayerHoldDuration, TimeBase::Unscaled);
    }
    otherPlayerMovementRoutine.Clear();
}

// --- Results

SceneObject* OtherPlayers::GetPlayerResultTarget(const QString& userId) const {
    if (IsBlank(userId))
        return nullptr;
    // Asked before the seats, so a player who also holds a VIP seat sees results at the profile
    // picture.
    if (IsPlayer(userId))
        return profileImage;
    if (VipPlayerSeatUI* seat = FindVipSeatByUserId(userId))
        return seat->ResultTarget();
    if (!PanelShown())
        return nullptr;
    return otherPlayersBetSource ? otherPlayersBetSource.data() : otherPlayersPanel.data();
}

void OtherPlayers::HandleDragonTigerBetResult(const DragonTigerBetResultPayload* result) {
    if (!result)
        return Log::Warning(QStringLiteral("DRAGON_TIGER_BET_RESULT -> NULL"));
    Log::Info(QStringLiteral("DRAGON_TIGER_BET_RESULT -> ") + WriteDragonTiger(*result));
    const QString& currentRoundId = table->round.currentRoundId;
    // As with bets, a result is dropped for its round only when both ids are known and differ.
    if (!IsBlank(result->roundId) && !IsBlank(currentRoundId) && !SameRoundKey(result->roundId, currentRoundId))
        return;
    const QString status = result->status.trimmed().toUpper();
    const bool won = status == u"WON" || status == u"WIN";
    if (!won && status != u"LOSS" && status != u"LOST" && status != u"LOSE")
        return Log::Warning(QStringLiteral("UNKNOWN BET RESULT -> ") + result->status);
    // Added to the seat before a place is looked for, so the seat's winnings do not depend on
    // whether the result can be shown.
    if (won && result->winAmount > 0) {
        if (VipPlayerSeatUI* seat = FindVipSeatByUserId(result->userId))
            seat->AddWinAmount(result->winAmount);
    }
    SceneObject* place = GetPlayerResultTarget(result->userId);
    if (!place)
        return Log::Warning(QStringLiteral("RESULT TARGET NOT FOUND -> ") + result->userId);
    // A label that has been destroyed leaves a null pointer behind; such entries go first, so that
    // the count below covers standing texts alone.
    std::erase_if(resultTexts, [](const ResultText& shown) { return shown.text.isNull(); });
    const auto over = std::count_if(resultTexts.begin(), resultTexts.end(),
                                    [place](const ResultText& shown) { return shown.place == place; });
    // The bound is the crowd's: the player and each seated player see every result of their own.
    const bool crowd = !IsPlayer(result->userId) && !FindVipSeatByUserId(result->userId);
    // With a bound of 3 and three texts over the crowd's panel, a fourth crowd result gets no
    // text. Its winning chips still go home, as that is decided separately below.
    if (!crowd || over < maximumResultsPerPlace)
        Spawn(AnimatePlayerBetResult(place, *result, won));
    if (won && !IsPlayer(result->userId))
        Spawn(ReturnRemoteWinningChipsAfterDelay(*result, place));
}

// Waits for a free line over the place, then shows the amount with a glow: it pops up, holds,
// rises and fades. The result is a copy, since the payload need not outlive the handler.
Routine OtherPlayers::AnimatePlayerBetResult(QPointer<SceneObject> place, DragonTigerBetResultPayload result,
                                             bool won) {
    // Checked before queueing, so a result that cannot be shown takes no turn.
    if (!place || !Layer() || !playerResultTextTemplate)
        co_return;
    // A second result over the same place floats a line above the first, in the lowest line free, so that each
    // can be read; with every line taken it waits its turn behind those that came before it.
    const int turn = nextResultTurn++;
    waitingResults.push_back({place, turn});
    // A place that is gone ends the wait, and the check after it ends the routine. Otherwise the
    // earliest entry for the place has the turn; this routine's own entry stays in the list during
    // the wait, so the search finds one.
    const std::function<bool()> lineFree = [this, place, turn] {
        if (!place)
            return true;
        const auto first =
            std::find_if(waitingResults.begin(), waitingResults.end(),
                         [&place](const WaitingResult& waiting) { return waiting.place == place.data(); });
        return first->turn == turn && FreeResultLine(place) < std::max(1, resultLinesPerPlace);
    };
    co_await Until(lineFree);
    // Removed before the checks that may end the routine, or an entry left behind would hold up
    // those waiting after it. The turn identifies it, as positions in the list shift.
    std::erase_if(waitingResults, [turn](const WaitingResult& waiting) { return waiting.turn == turn; });
    QPointer<SceneObject> layer = Layer();
    if (!place || !layer)
        co_return;
    Spawn(PlayPlayerResultGlow(place, won));
    QPointer<Label> text = qobject_cast<Label*>(Engine::Current()->Instantiate(playerResultTextTemplate, layer));
    if (!text)
        co_return;
    // Takes the label away on whichever path the routine ends. Its entry in resultTexts then turns
    // null, which is what frees the line.
    const DestroyOnExit made(text);
    // Read and recorded without a wait between, so two results cannot settle on the same line.
    const int line = FreeResultLine(place);
    resultTexts.push_back({place, text, line});
    text->SetActive(true);
    text->SetText(won ? FormatNumber(result.winAmount, "#,0.##")
                      : QStringLiteral("-") + FormatNumber(result.betAmount, "#,0.##"));
    text->SetColor(won ? playerWinColor : playerLoseColor);
    text->SetAnchor({0.5, 0.5});
    text->SetPivot({0.5, 0.5});
    // The template may already bring its own fade group; one is added just when it does not.
    FadeGroup* fade = text->GetComponent<FadeGroup>();
    if (!fade)
        fade = text->AddComponent<FadeGroup>();
    fade->SetAlpha(1);
    fade->SetInteractable(false);
    fade->SetBlocksPointer(false);
    text->SetAsLastSibling();
    const float height = playerResultFloatDistance + float(line) * float(text->height());
    const auto above = [&] { return place->WorldCentre() + QPointF(0, height); };  // centred as its glow
    text->SetWorldPosition(above());
    text->SetScale(0.55f);
    // Up to 1.15, back to 1, a hold, then up and out; it follows its place until it goes.
    const struct {
        float duration, from, to;
        bool smooth;
    } grows[] = {{0.2f, 0.55f, 1.15f, true}, {0.12f, 1.15f, 1.0f, false}};
    for (const auto& grow : grows) {
        for (float elapsed = 0;;) {
            if (!text || !place)
                co_return;
            elapsed += FrameTime();
            const float t = std::clamp(elapsed / grow.duration, 0.0f, 1.0f);
            text->SetScale(Lerp(grow.from, grow.to, grow.smooth ? SmoothStep(t) : t));
            text->SetWorldPosition(above());
            // Tested after drawing, so the last step is drawn with t at 1 and the next growth
            // starts from the exact scale.
            if (elapsed >= grow.duration)
                break;
            co_await NextFrame();
        }
    }
    for (float elapsed = 0; elapsed < playerResultHoldDuration;) {
        if (!text || !place)
            co_return;
        text->SetWorldPosition(above());
        elapsed += FrameTime();
        co_await NextFrame();
    }
    if (!text)
        co_return;
    // From here the label rises from a fixed point and no longer needs its place, so it can finish
    // fading after the place is gone.
    const QPointF from = text->WorldPosition();
    for (float elapsed = 0; text;) {
        elapsed += FrameTime();
        const float t = std::clamp(elapsed / 0.3f, 0.0f, 1.0f);
        // Halfway through, at 0.15 seconds, it is 6 units up and half transparent.
        text->SetWorldPosition(from + QPointF(0, 12 * t));
        fade->SetAlpha(1 - t);
        if (t >= 1)
            break;
        co_await NextFrame();
    }
}

int OtherPlayers::FreeResultLine(const SceneObject* place) const {
    int line = 0;
    const auto taken = [&](int wanted) {
        return std::any_of(resultTexts.begin(), resultTexts.end(), [&](const ResultText& shown) {
            return shown.place == place && !shown.text.isNull() && shown.line == wanted;
        });
    };
    while (taken(line))
        ++line;
    return line;
}

QUrl OtherPlayers::GetPlayerResultGlowSprite() {
    // A sprite set in the scene wins. Otherwise the drawn ring is stored in the same property, so
    // later calls return here.
    if (!playerResultGlowSprite.isEmpty())
        return playerResultGlowSprite;
    // A soft white ring of radius 0.7 of the half size, fading out 0.2 to either side; each glow tints it.
    if (glowPicture.IsNull()) {
        QImage ring(128, 128, QImage::Format_RGBA8888);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // 63.5 is the middle of pixels 0 to 127, which centres the ring; d is the distance
                // from it in half sizes.
                const double d = std::hypot(y - 63.5, x - 63.5) / 64;
                const double v = std::abs(d - 0.7) / 0.2;
                // At d = 0.7 the alpha is 255, at 0.8 it is 0.25 of that, 64, and at 0.9 it is 0.
                // The min stops the square from rising again further out.
                const double a = std::pow(1 - std::min(1.0, v), 2);
                ring.setPixel(x, y, qRgba(255, 255, 255, int(std::lround(a * 255))));
            }
        }
        glowPicture = Texture(ring);
    }
    playerResultGlowSprite = glowPicture.Url();
    return playerResultGlowSprite;
}

// Lays a tinted ring around the place that fades in, pulses and fades out, following the place. It
// runs beside the text and ends by itself if the place goes.
Routine OtherPlayers::PlayPlayerResultGlow(QPointer<SceneObject> place, bool won) {
    QPointer<SceneObject> layer = Layer();
    if (!place || !layer)
        co_return;
    QPointer<Picture> glow = Kit::Make<Picture>(QStringLiteral("Picture"), layer);
    if (!glow)
        co_return;
    const DestroyOnExit made(glow);
    glow->SetName(won ? QStringLiteral("WinnerGoldGlow") : QStringLiteral("LoserBlueGlow"));
    glow->SetColor(won ? playerWinColor : playerLoseColor);  // before the picture: the picture is drawn once
    glow->SetSprite(GetPlayerResultGlowSprite());
    glow->SetHitTarget(false);
    FadeGroup* fade = glow->AddComponent<FadeGroup>();
    fade->SetAlpha(0);
    fade->SetInteractable(false);
    fade->SetBlocksPointer(false);
    glow->SetAnchor({0.5, 0.5});
    glow->SetPivot({0.5, 0.5});
    // The ring is 1.8 times the place and at least 70: a place 60 wide gives 108, one 30 wide
    // gives 70 rather than 54.
    glow->SetSizeDelta({std::max(70.0, place->width() * 1.8), std::max(70.0, place->height() * 1.8)});
    glow->SetScale(0.7f);
    // Behind its siblings, so that the amounts in the same layer stay readable over it.
    glow->SetAsFirstSibling();
    glow->SetWorldPosition(place->WorldCentre());
    const float pulse = std::max(playerResultGlowDuration, 0.1f);
    const float phases[] = {0.18f, pulse, 0.3f};
    for (int phase = 0; phase < 3; ++phase) {
        for (float elapsed = 0; elapsed < phases[phase];) {
            // Also guards fade, a plain pointer to a component of the glow.
            if (!glow || !place)
                co_return;
            elapsed += FrameTime();
            glow->SetWorldPosition(place->WorldCentre());
            const float t = std::clamp(elapsed / phases[phase], 0.0f, 1.0f);
            if (phase == 0) {
                glow->SetScale(Lerp(0.7f, 1.08f, SmoothStep(t)));
                fade->SetAlpha(SmoothStep(t));
            } else if (phase == 1) {
                // The scale swings between 0.93 and 1.07; elapsed starts from 0 in each phase, so
                // the swing begins near 1.
                glow->SetScale(1 + 0.07f * std::sin(9 * elapsed));
            } else {
                fade->SetAlpha(1 - t);
            }
            co_await NextFrame();
        }
    }
}

// Collects the winner's chips among the direct children of the side's holder, passing over those
// without a tag. A result whose side cannot be read finds none.
std::vector<SceneObject*> OtherPlayers::FindRemoteWinningChips(const DragonTigerBetResultPayload& result) const {
    std::vector<SceneObject*> chips;
    if (IsBlank(result.userId))
        return chips;
    const auto side = ReadResult(result.betOn);
    SceneObject* holder = side ? table->flight.OtherPlayersHolder(*side) : nullptr;
    if (!holder)
        return chips;
    for (SceneObject* chip : holder->Children()) {
        const auto* tag = chip->GetComponent<DragonTigerRemoteChip>();
        if (tag && WonBy(tag->UserId(), tag->BetOn(), result))
            chips.push_back(chip);
    }
    return chips;
}

// Sends the winner's chips home one after another: first those lying in the holder, then the
// folded ones.
Routine OtherPlayers::ReturnRemoteWinningChipsAfterDelay(DragonTigerBetResultPayload result,
                                                         QPointer<SceneObject> place) {
    if (!place)
        co_return;
    co_await WaitSeconds(remoteWinChipReturnDelay, TimeBase::Unscaled);
    // Searched after the delay, so the holder is seen as it is then. QPointers, because chips may
    // be destroyed during the waits between departures.
    std::vector<QPointer<SceneObject>> chips;
    for (SceneObject* chip : FindRemoteWinningChips(result))
        chips.emplace_back(chip);
    // Bets whose chips a crowded holder folded away come back as chips of their own after those that lie, as many
    // at a time as the bound leaves room for, until every one of them has gone home or the round is cleared.
    const auto side = ReadResult(result.betOn);
    const QPointer<SceneObject> holder = side ? table->flight.OtherPlayersHolder(*side) : nullptr;
    ChipFlight& flight = table->flight;
    const std::vector<ChipFlight::RemoteTag> folded = flight.TakeFoldedBets(
        holder, [&result](const ChipFlight::RemoteTag& bet) { return WonBy(bet.userId, bet.betOn, result); });
    if (chips.empty() && folded.empty()) {
        Log::Warning(QStringLiteral("No chips to send back -> User: %1 | Side: %2").arg(result.userId, result.betOn));
        co_return;
    }
    Log::Info(QStringLiteral("WINNING CHIPS RETURN -> User: %1 | Chips: %2 | Target: %3")
                  .arg(result.userId)
                  .arg(chips.size() + folded.size())
                  .arg(place ? place->Name() : QString()));
    for (const QPointer<SceneObject>& chip : chips) {
        if (!chip)
            continue;
        Spawn(AnimateRemoteWinningChipToProfile(chip, place));
        // The pause staggers the departures: five chips set off over 0.2 seconds.
        co_await WaitSeconds(0.05, TimeBase::Unscaled);
    }
    // A changed number later means that a round was cleared meanwhile, and the remaining folded
    // bets are then given up.
    const int round = flight.RoundsCleared();
    // True either when there is room or when there is no reason left to wait; the check after the
    // wait tells the two apart.
    const std::function<bool()> roomOrOver = [&] {
        return !place || !holder || flight.RoundsCleared() != round || flight.UnfoldRoom() > 0;
    };
    for (const ChipFlight::RemoteTag& bet : folded) {
        co_await Until(roomOrOver);
        if (!place || !holder || flight.RoundsCleared() != round)
            co_return;
        QPointer<SceneObject> chip = flight.UnfoldChip(holder, bet);
        if (!chip)
            continue;
        Spawn(AnimateRemoteWinningChipToProfile(chip, place));
        co_await WaitSeconds(0.05, TimeBase::Unscaled);
    }
}

// Flies a chip along an arc to the winner's place, destroys it there and lets the place pulse.
Routine OtherPlayers::AnimateRemoteWinningChipToProfile(QPointer<SceneObject> chip, QPointer<SceneObject> place) {
    QPointer<SceneObject> layer = table->flight.flyingChipLayer;
    if (!chip || !place || !layer)
        co_return;
    const QPointF start = chip->WorldPosition();
    // Once out of the holder, the chip is no longer found by FindRemoteWinningChips, so another
    // result of the same user cannot send it off again.
    chip->SetParent(layer, true);
    chip->SetAsLastSibling();
    const DestroyOnExit homeward(chip);  // out of its holder, it lies nowhere if its place goes
    const QVector2D startScale = chip->Scale();
    const float end = table->winShow.winningChipReturnScale;
    const float duration = std::max(table->winShow.winningChipReturnDuration, 0.1f);
    for (float elapsed = 0;;) {
        if (!chip || !place)
            co_return;
        elapsed += FrameTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // covers half.
        const float s = 3 * t * t - 2 * t * t * t;
        // Read anew each frame, so the chip still arrives if its place moves. The control point
        // lies 85 above the midpoint, which lifts the middle of the arc 42.5 above the straight
        // line.
        const QPointF target = place->WorldCentre();
        const QPointF control = (start + target) / 2 + QPointF(0, 85);
        chip->SetWorldPosition(Bezier(start, control, target, s));
        SpinHomeward(chip, startScale, end, s);
        if (t >= 1)
            break;
        co_await NextFrame();
    }
    chip->SetWorldPosition(place->WorldCentre());
    Spawn(table->tweens.Pulse(place, 1.12f));
}
