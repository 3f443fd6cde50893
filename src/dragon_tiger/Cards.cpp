/*
 * Matches the server's card names to face pictures and moves the two table cards through deal,
 * flip and enlargement. The deck is built from the assigned pictures at the first lookup that
 * finds it empty. Flips and enlargements are routines that copy cardVisualVersion when they start
 * and stop once it differs, so a reset raises it to end them. CacheCardPositions has to run while
 * the cards lie at home, because each later reset puts them back at the positions it stored.
 */
#include "dragon_tiger/Cards.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "base/Text.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "engine/Engine.h"

#include <QFileInfo>

namespace {

// Unscaled time keeps the cards moving at the same speed whatever the engine's time scale is.
float FrameTime() { return Engine::Current()->UnscaledDeltaTime(); }

// A picture's name is its file's, less the "card_" that every card picture begins with.
QString SpriteName(const QUrl& sprite) {
    // Only the last suffix is dropped, so ".../card_DJ.png" gives "card_DJ" here and "DJ" once the
    // prefix is gone.
    QString name = QFileInfo(sprite.path()).completeBaseName();
    if (name.startsWith(u"card_", Qt::CaseInsensitive))
        name.remove(0, 5);
    return name;
}

}  // namespace

void Cards::CacheCardPositions() {
    if (dragonCard)
        dragonCardPosition = dragonCard->AnchoredPosition();
    if (tigerCard)
        tigerCardPosition = tigerCard->AnchoredPosition();
}

void Cards::BuildDeckFromAssignedSprites() {
    deck.clear();
    for (qsizetype i = 0; i < cardSprites.size(); ++i) {
        const QUrl& sprite = cardSprites[i];
        if (sprite.isEmpty()) {
            Log::Error(QStringLiteral("Card missing at Element %1: the slot is empty").arg(i));
            continue;
        }
        // Trimmed and upper-cased exactly as FindCardByName treats the server's code, since the
        // two are compared as they stand.
        const QString name = SpriteName(sprite).trimmed().toUpper();
        if (const auto rank = CardRank(name, aceIsHighest))
            deck.push_back({name, *rank, sprite});
        else
            Log::Error(QStringLiteral("Invalid card name at Element %1: %2").arg(i).arg(SpriteName(sprite)));
    }
    // A wrong count is logged but does not empty the deck: cards that did load can still be found.
    if (deck.size() != 52)
        Log::Error(QStringLiteral("Exactly 52 valid card sprites required. Loaded: %1").arg(deck.size()));
}

// The result points into the deck, so it holds only until the deck is next rebuilt.
const Cards::CardData* Cards::FindCardByName(const QString& code) const {
    if (IsBlank(code))
        return nullptr;
    const QString name = code.trimmed().toUpper();
    for (const CardData& card : deck) {
        if (card.cardName == name)
            return &card;
    }
    return nullptr;
}

std::optional<std::pair<Cards::CardData, Cards::CardData>> Cards::TryGetServerCards(const RoundSettledPayload& round) {
    // Built before both lookups, because a rebuild between them would leave the first pointer
    // dangling.
    if (deck.empty())
        BuildDeckFromAssignedSprites();
    const CardData* dragon = FindCardByName(round.dragonCard);
    const CardData* tiger = FindCardByName(round.tigerCard);
    const auto found = [](const QString& code, const CardData* card) {
        return (code.isNull() ? QStringLiteral("null") : code) + QStringLiteral(" = ") +
               (card ? QStringLiteral("FOUND") : QStringLiteral("NOT FOUND"));
    };
    // Logged ahead of the checks, so a round that is turned down still shows which of its cards
    // was not found.
    Log::Info(QStringLiteral("CARD LOOKUP -> Dragon: %1 | Tiger: %2 | Loaded Sprites: %3")
                  .arg(found(round.dragonCard, dragon), found(round.tigerCard, tiger))
                  .arg(deck.size()));
    if (!dragon || !tiger)
        return std::nullopt;
    if (dragon->cardName == tiger->cardName) {
        Log::Error(QStringLiteral("Both cards of the round are %1: a deck has one of each").arg(dragon->cardName));
        return std::nullopt;
    }
    // Copies, which stay valid for a routine that outlives the deck's present contents.
    return std::pair{*dragon, *tiger};
}

void Cards::SetCardBack(Picture* card) {
    if (!card)
        return;
    card->SetSprite(cardBackSprite);
    card->SetPreserveAspect(true);
}

// Undoes what a stopped flip or enlargement may have left behind: a card turned edge-on, grown, or
// showing its face.
void Cards::PutHome(Picture* card, QPointF home) {
    if (!card)
        return;
    card->SetAnchoredPosition(home);
    card->SetScale(1);
    card->SetRotation({});
    SetCardBack(card);
}

void Cards::ResetCards() {
    table->winShow.HideWinnerFrames();
    // A routine still waiting for its next frame sees the new number when it resumes and leaves
    // the card alone.
    ++cardVisualVersion;
    ResetWinnerCardScale();
    PutHome(dragonCard, dragonCardPosition);
    PutHome(tigerCard, tigerCardPosition);
    SetFireActive(dragonFireParticle, true);
    SetFireActive(tigerFireParticle, true);
}

void Cards::StartLockedCardAnimation() {
    // Ends an unfinished deal first, so that it cannot set lockedCardsDealt for the deal started
    // here.
    lockedCardAnimationRoutine.Stop();
    table->round.lockedCardsDealt = false;
    Start(lockedCardAnimationRoutine, DealLockedCards());
}

// The deal is the reset of both cards to face down, which also ends every flip and enlargement still running.
Routine Cards::DealLockedCards() {
    ++cardVisualVersion;
    ResetWinnerCardScale();
    PutHome(dragonCard, dragonCardPosition);
    PutHome(tigerCard, tigerCardPosition);
    SetFireActive(dragonFireParticle, true);
    SetFireActive(tigerFireParticle, true);
    // The cards are face down for one frame before the round is told that they are dealt.
    co_await NextFrame();
    table->round.lockedCardsDealt = true;
    lockedCardAnimationRoutine.Clear();
}

void Cards::ResetWinnerCardScale() {
    for (Picture* card : {dragonCard.data(), tigerCard.data()}) {
        if (card)
            card->SetScale(1);
    }
}

bool Cards::FaceUp() const {
    if (!dragonCard || !tigerCard)
        return true;
    const auto shows = [this](const Picture* card) {
        // A card without a picture counts as not face up. During a flip this turns true halfway,
        // when the picture is swapped, not when the flip ends.
        return !card->GetSprite().isEmpty() && card->GetSprite() != cardBackSprite;
    };
    return shows(dragonCard) && shows(tigerCard);
}

// Turns the card in two parts, back then face. The pointers are guarded because the card or its
// fire may be deleted between frames.
Routine Cards::RevealCard(QPointer<Picture> card, QUrl face, QPointer<SceneObject> fire) {
    if (!card || face.isEmpty())
        co_return;
    const int stamp = cardVisualVersion;
    const QPointF position = card->AnchoredPosition();
    card->SetScale(1);
    card->SetRotation({});
    // The floor of 0.1 keeps both parts above zero, as they are divisors below. The default 0.25
    // gives 0.1125 and 0.1375 seconds.
    const float duration = std::max(cardRevealDuration, 0.1f);
    const float halves[] = {0.45f * duration, 0.55f * duration};
    const auto current = [&] { return card && stamp == cardVisualVersion; };
    for (int half = 0; half < 2; ++half) {
        for (float elapsed = 0; elapsed < halves[half];) {
            if (!current())
                co_return;
            elapsed += FrameTime();
            // The first part runs from 0 to 90 degrees, the second from -90 to 0. An eased value
            // of 0.5 gives 45, then -45.
            const float angle = SmoothStep(elapsed / halves[half]) * 90.0f - (half == 0 ? 0.0f : 90.0f);
            card->SetRotation({0, angle, 0});
            card->SetAnchoredPosition(position);
            if (fire && half == 0)
                fire->SetRotation({0, angle, 0});  // the frame narrows with the card it frames
            co_await NextFrame();
        }
        if (!current())
            co_return;
        // At 90 degrees the card is edge-on, so the change of picture is not seen. Going on from
        // -90 brings the face in the right way round, where turning past 90 would show it
        // mirrored.
        if (half == 0) {
            card->SetRotation({0, 90, 0});
            SetFireActive(fire, false);
            card->SetSprite(face);
            card->SetPreserveAspect(true);
            card->SetRotation({0, -90, 0});
        }
    }
    card->SetAnchoredPosition(position);
    card->SetRotation({});
    card->SetScale(1);
}

// On a Tie both cards grow together, neither over the other; else the winner's grows, drawn over the other.
Routine Cards::AnimateWinningCard(BetSide winner) {
    std::vector<RoutineHandle> growing;
    for (Picture* card : {dragonCard.data(), tigerCard.data()}) {
        // With both cards present, Dragon picks the first, Tiger the second, and Tie both.
        const bool wins = winner == BetSide::Tie || card == (winner == BetSide::Dragon ? dragonCard : tigerCard);
        if (!card || !wins)
            continue;
        if (winner != BetSide::Tie)
            card->SetAsLastSibling();
        // Started side by side rather than awaited in turn, so that two tied cards grow at the
        // same time.
        growing.push_back(table->StartRoutine(ScaleCardTo(card, winnerCardScale)));
    }
    // An enlargement cut short by a new deal also counts as finished, and with no card to grow the
    // list is empty, so the wait ends in each case.
    const std::function<bool()> grown = [&growing] {
        return std::none_of(growing.begin(), growing.end(), [](const RoutineHandle& h) { return h.Running(); });
    };
    co_await Until(grown);
}

Routine Cards::ScaleCardTo(QPointer<SceneObject> card, float target) {
    if (!card)
        co_return;
    const int stamp = cardVisualVersion;
    const QVector2D start = card->Scale();
    // A target below 1 is raised to 1. With 1.25 and a start of 1, an eased value of 0.5 gives a
    // scale of 1.125.
    const QVector2D end(std::max(target, 1.0f), std::max(target, 1.0f));
    const float duration = std::max(winnerCardScaleDuration, 0.01f);
    for (float elapsed = 0; elapsed < duration;) {
        if (!card || stamp != cardVisualVersion)
            co_return;
        elapsed += FrameTime();
        card->SetScale(start + (end - start) * SmoothStep(elapsed / duration));
        co_await NextFrame();
    }
    // Sets the exact end size, unless a new deal has meanwhile put the card back to 1.
    if (card && stamp == cardVisualVersion)
        card->SetScale(end);
}

// The fire's own frames restart whenever it is switched on (its skin watches the active flag).
void Cards::SetFireActive(SceneObject* fire, bool on) {
    if (!fire)
        return;
    // Switched off even when it is about to go on, since a fire already active would see no change
    // and not restart.
    fire->SetActive(false);
    fire->SetRotation({});
    if (!on)
        return;
    fire->SetActive(true);
    fire->SetAsLastSibling();
}
