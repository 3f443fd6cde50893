/*
 * Draws bets as chips: a chip flies or is laid into its side's holder, and other players' chips
 * are bounded per holder. Past the bound, TrimHolder keeps the oldest chip's bet in foldedBets and
 * its picture in spareChips, from which MakeChip serves later bets of other players.
 * TakeFoldedBets and UnfoldChip bring such bets back as chips. ClearHolders ends the round by
 * dropping the folded bets and destroying the lying chips, while the spares stay for the next one.
 */
#include "dragon_tiger/ChipFlight.h"

#include "base/Log.h"
#include "base/Text.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/DragonTigerRemoteChip.h"
#include "engine/DestroyOnExit.h"
#include "engine/Engine.h"
#include "ui/Picture.h"

#include <random>

SceneObject* ChipFlight::PlayerHolder(BetSide side) const {
    return BySide<SceneObject*>(side, dragonChipContainer, tieChipContainer, tigerChipContainer);
}

void ChipFlight::ClearHolders() {
    // Folded bets belong to the round that is ending; kept, they could be taken out again as bets
    // of the next one.
    foldedBets.clear();
    ++roundsCleared;
    for (SceneObject* holder :
         {dragonChipContainer.data(), tieChipContainer.data(), tigerChipContainer.data(), vipDragonChipContainer.data(),
          vipTieChipContainer.data(), vipTigerChipContainer.data()}) {
        if (!holder)
            continue;
        const auto chips = holder->Children();
        for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
            (*it)->SetActive(false);  // gone from the table now, deleted at the end of the frame
            Engine::Current()->Destroy(*it);
        }
    }
}

SceneObject* ChipFlight::OtherPlayersHolder(BetSide side) const {
    return BySide<SceneObject*>(side, vipDragonChipContainer, vipTieChipContainer, vipTigerChipContainer);
}

float ChipFlight::Random(float from, float to) const {
    // The distribution leaves out its upper end, so the end is moved to the next float above,
    // which lets `to` itself come up.
    std::uniform_real_distribution<float> range(from, std::nextafter(to, to + 1));
    return range(Engine::Current()->Random());
}

void ChipFlight::PlayFlyingChipAnimation(Button* source, Button* destination, SceneObject* holder) {
    if (!source || !destination || !holder)
        return;
    if (!flyingChipLayer || !flyingChipTemplate)
        return Log::Warning(QStringLiteral("The flying chip layer or template is missing: the chip does not fly."));
    const Picture* picture = table->chips.GetChipImage(source);
    if (!picture)
        return Log::Warning(QStringLiteral("The selected chip has no picture: the chip does not fly."));
    // Without a tag the chip is made fresh from the template, and its landing does not trim the
    // holder.
    Spawn(AnimateFlyingChip(source, destination, holder, picture->GetSprite(), std::nullopt));
}

QPointF ChipFlight::GetPlacedChipPosition(const SceneObject* holder) const {
    if (!holder)
        return {};
    const float y = Random(-20, 20);
    float x = Random(-40, 40);
    const float width = float(holder->width());
    if (holder == dragonChipContainer || holder == vipDragonChipContainer)
        x += placedChipSize / 2 - width / 2 + 35;
    else if (holder == tigerChipContainer || holder == vipTigerChipContainer)
        x += width / 2 - placedChipSize / 2 - 35;
    return {x, y};
}

Routine ChipFlight::AnimateFlyingChip(QPointer<SceneObject> source, QPointer<SceneObject> destination,
                                      QPointer<SceneObject> holder, QUrl sprite, std::optional<RemoteTag> remote) {
    if (!source || !destination || !holder || sprite.isEmpty() || !flyingChipLayer || !flyingChipTemplate)
        co_return;
    QPointer<SceneObject> chip = MakeChip(sprite, remote);
    if (!chip)
        co_return;
    // Until Release, every way out of the routine destroys the chip, so a broken-off flight leaves
    // none hanging in the layer.
    DestroyOnExit flying(chip);
    chip->SetAsLastSibling();
    chip->SetAnchor({0.5, 0.5});
    chip->SetPivot({0.5, 0.5});

    // The spot is drawn once and used for both the end of the flight and the placing, or the chip
    // would jump to another random spot on landing.
    const QPointF landing = GetPlacedChipPosition(holder) + QPointF(0, placedChipYOffset);
    const QPointF start = chip->WorldToParentAnchored(source->WorldPosition());
    const QPointF end = chip->WorldToParentAnchored(holder->LocalToWorld(landing));
    // Control point of a quadratic curve. The curve goes only half the way towards it, so a height
    // of 130 lifts the middle of the flight by 65.
    const QPointF control = (start + end) / 2 + QPointF(0, flyingChipArcHeight);
    chip->SetAnchoredPosition(start);
    chip->SetScale(QVector2D(1, chipTiltYScale));
    chip->SetRotation({0, 0, Random(-5, 5)});

    const float duration = std::max(flyingChipDuration, 0.01f);
    for (float elapsed = 0; chip;) {
        const float frame = Engine::Current()->UnscaledDeltaTime();
        elapsed += frame;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // covers half.
        const float s = 3 * t * t - 2 * t * t * t;
        chip->SetAnchoredPosition((1 - s) * (1 - s) * start + 2 * s * (1 - s) * control + s * s * end);
        QVector3D rotation = chip->Rotation();
        // Turned by the frame's own time, so the spin does not depend on the frame rate: 720
        // degrees per second over 0.45 seconds is about 324 degrees.
        rotation.setZ(rotation.z() - flyingChipRotationSpeed * frame);
        chip->SetRotation(rotation);
        // Runs from 1 to the end scale; halfway to 0.75 it is 0.875, and the height, flattened by
        // 0.72, is 0.63.
        const float g = 1 + (flyingChipEndScale - 1) * s;
        chip->SetScale(QVector2D(g, g * chipTiltYScale));
        co_await NextFrame();
        // Checked after the wait, so the chip is shown at its end point for one frame before it is
        // placed.
        if (t >= 1)
            break;
    }
    if (!chip)
        co_return;
    chip->SetAnchoredPosition(end);
    // The destination is needed only for the bounce; the chip still lands if it has gone.
    if (destination)
        table->Spawn(table->tweens.LandingBounce(destination));
    if (!holder)
        co_return;
    PlaceChipInsideBetArea(chip, holder, landing);
    // From here the chip belongs to the holder and lies there after the routine ends.
    flying.Release();
    if (remote)
        TrimHolder(holder);
}

SceneObject* ChipFlight::LayChip(SceneObject* destination, SceneObject* holder, const QUrl& sprite,
                                 const RemoteTag& remote) {
    if (!destination || !holder || sprite.isEmpty() || !flyingChipLayer || !flyingChipTemplate)
        return nullptr;
    SceneObject* chip = MakeChip(sprite, remote);
    if (!chip)
        return nullptr;
    PlaceChipInsideBetArea(chip, holder, GetPlacedChipPosition(holder) + QPointF(0, placedChipYOffset));
    table->Spawn(table->tweens.LandingBounce(destination));
    // The bound is at least 1 and the oldest go first, so the chip just laid is not the one
    // folded.
    TrimHolder(holder);
    return chip;
}

SceneObject* ChipFlight::MakeChip(QUrl sprite, const std::optional<RemoteTag>& remote) {
    // Only another player's chip looks for a spare; when there is none, it is made from the
    // template like the player's own.
    SceneObject* chip = remote ? TakeSpareChip() : nullptr;
    if (!chip) {
        chip = Engine::Current()->Instantiate(flyingChipTemplate, flyingChipLayer);
        if (!chip)
            return nullptr;
        // Taken from the first chip before placing resizes it. TakeSpareChip hands out nothing
        // until this size is known.
        if (flyingChipSize.isEmpty())
            flyingChipSize = chip->SizeDelta();
    }
    if (remote && !IsBlank(remote->userId)) {
        auto* tag = chip->GetComponent<DragonTigerRemoteChip>();
        if (!tag)
            tag = chip->AddComponent<DragonTigerRemoteChip>();
        tag->Setup(remote->userId, remote->amount, remote->betOn);
    }
    if (auto* picture = qobject_cast<Picture*>(chip)) {
        picture->SetSprite(sprite);
        picture->SetPreserveAspect(true);
        // Lets taps through to what lies under the chip.
        picture->SetHitTarget(false);
    }
    chip->SetActive(true);
    return chip;
}

void ChipFlight::TrimHolder(SceneObject* holder) {
    // A copy of the list, because moving a chip to the layer changes the holder's children during
    // the loop.
    const std::vector<SceneObject*> lying = holder->Children();
    // With 62 chips and a bound of 60 the two oldest go. At or under the bound the result is not
    // positive and the loop does not run.
    const int over = int(lying.size()) - std::max(1, maximumOtherPlayersChips);
    for (int i = 0; i < over; ++i) {
        SceneObject* chip = lying[std::size_t(i)];
        if (auto* tag = chip->GetComponent<DragonTigerRemoteChip>()) {
            foldedBets[holder].push_back({tag->UserId(), tag->Amount(), tag->BetOn()});
            Engine::Current()->Destroy(tag);  // the chip is spare once its bettor's tag has gone
        }
        chip->SetActive(false);
        // Out of the holder the chip no longer counts towards the bound, and ClearHolders does not
        // destroy it.
        chip->SetParent(flyingChipLayer);
        spareChips.emplace_back(chip);
    }
}

SceneObject* ChipFlight::TakeSpareChip() {
    std::erase_if(spareChips, [](const QPointer<SceneObject>& chip) { return chip.isNull(); });
    // A removed tag may stay on its chip until the frame ends, so a chip folded just now is passed
    // over and serves a later bet.
    const auto untagged = std::find_if(spareChips.begin(), spareChips.end(), [](const QPointer<SceneObject>& chip) {
        return !chip->GetComponent<DragonTigerRemoteChip>();
    });
    if (untagged == spareChips.end() || flyingChipSize.isEmpty())
        return nullptr;
    SceneObject* chip = *untagged;
    spareChips.erase(untagged);
    chip->SetSizeDelta(flyingChipSize);  // a lying chip's size was the bet area's
    return chip;
}

std::vector<ChipFlight::RemoteTag> ChipFlight::TakeFoldedBets(SceneObject* holder,
                                                              const std::function<bool(const RemoteTag&)>& belongs) {
    std::vector<RemoteTag> theirs, others;
    const auto folded = foldedBets.find(holder);
    if (folded == foldedBets.end())
        return theirs;
    // Walking backwards puts the newest first in both lists. From A1, B1, A2, B2 with the A bets
    // wanted, theirs becomes A2, A1 and the others B2, B1.
    for (auto bet = folded->second.rbegin(); bet != folded->second.rend(); ++bet)
        (belongs(*bet) ? theirs : others).push_back(std::move(*bet));
    // Reversed once more, the remaining bets are oldest first again: B1, B2.
    folded->second.assign(std::make_move_iterator(others.rbegin()), std::make_move_iterator(others.rend()));
    return theirs;
}

SceneObject* ChipFlight::UnfoldChip(SceneObject* holder, const RemoteTag& bet) {
    if (!holder || !flyingChipLayer || !flyingChipTemplate || UnfoldRoom() <= 0)
        return nullptr;
    // A folded bet keeps no picture, so one is chosen from its amount.
    const QUrl sprite = table->chips.GetChipSpriteForAmount(bet.amount);
    SceneObject* chip = sprite.isEmpty() ? nullptr : MakeChip(sprite, bet);
    if (!chip)
        return nullptr;
    PlaceChipInsideBetArea(chip, holder, GetPlacedChipPosition(holder) + QPointF(0, placedChipYOffset));
    // Drops the chips already destroyed, so the list does not grow from win to win.
    std::erase_if(unfoldedChips, [](const QPointer<SceneObject>& drawn) { return drawn.isNull(); });
    unfoldedChips.emplace_back(chip);
    return chip;
}

int ChipFlight::UnfoldRoom() const {
    // Counts the unfolded chips of all holders together. With 58 still there and a bound of 60,
    // two more may be laid.
    const auto drawn = std::count_if(unfoldedChips.begin(), unfoldedChips.end(),
                                     [](const QPointer<SceneObject>& chip) { return !chip.isNull(); });
    return std::max(1, maximumOtherPlayersChips) - int(drawn);
}

void ChipFlight::PlaceChipInsideBetArea(SceneObject* chip, SceneObject* holder, QPointF point) {
    if (!chip || !holder)
        return;
    // Moved to the holder first, since the anchor and position set below are relative to the
    // parent.
    chip->SetParent(holder);
    chip->SetAnchor({0.5, 0.5});
    chip->SetPivot({0.5, 0.5});
    // The fixed size takes over from the flight's shrinking, which is why the scale goes back to
    // 1.
    chip->SetSizeDelta({placedChipSize, placedChipSize});
    // Added to the offset the callers already include: with the default 15, a random y of 0 ends
    // at 27.
    chip->SetAnchoredPosition(point + QPointF(0, 12));
    chip->SetScale(1);
    chip->SetRotation({20, 0, Random(-10, 10)});
    if (auto* picture = qobject_cast<Picture*>(chip))
        picture->SetHitTarget(false);
}
