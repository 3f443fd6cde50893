/*
 * Keeps a row of past round results and flies a new one into it from the winner's bet area. A
 * settled round is checked against the known round keys, then a spawned routine waits for the
 * cards to turn, adds the result's chip unseen, flies a copy with a fading trail to its slot and
 * pops the real chip on landing. The text history and the chip list grow together in AddHistory,
 * and layout is refreshed there and again a frame later. Because routines outlive their callers,
 * objects are held weakly and checked again after waits.
 */
#include "dragon_tiger/ResultStrip.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "base/Text.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/HistoryResultItem.h"
#include "engine/DestroyOnExit.h"
#include "engine/Engine.h"
#include "ui/FadeGroup.h"
#include "ui/LayoutGroup.h"

namespace {

// Unscaled time, so the flight and the pop keep their pace when game time is slowed or stopped.
float FrameTime() { return Engine::Current()->UnscaledDeltaTime(); }

// Starts fast and settles: t = 0.5 already gives 0.875. Clamping makes a last frame that
// overshoots the duration land exactly on 1.
float EaseOutCubic(float t) {
    const float rest = 1 - Clamp01(t);
    return 1 - rest * rest * rest;
}

}  // namespace

void ResultStrip::ConfigureHorizontalHistory() {
    if (!historyScrollView || !historyContent) {
        Log::Warning(QStringLiteral("History ScrollView ya Content assign nahi hai."));
        return;
    }
    // The strip shows results; it is not dragged.
    if (QObject* flickable = historyScrollView->property("flickable").value<QObject*>())
        flickable->setProperty("interactive", false);
    historyScrollView->StopMovement();
    // Anchored and pivoted at the left middle, so a width set later extends the content to the
    // right.
    historyContent->SetAnchor({0, 0.5});
    historyContent->SetPivot({0, 0.5});
    LayoutGroup* row = historyContent->GetComponent<LayoutGroup>();
    if (!row) {
        row = historyContent->AddComponent<LayoutGroup>();
        row->spacing = 8;
        row->align = LayoutGroup::Align::Center;
    }
    Engine::Current()->UpdateLayouts();
}

// Hides by alpha and not by deactivating, so an unseen chip keeps its slot in the row and its
// position can serve as the flight's end. A chip without a fade group already shows, so one is
// added just for hiding.
void ResultStrip::SetHistoryItemVisible(SceneObject* chip, bool visible) {
    if (!chip)
        return;
    FadeGroup* fade = chip->GetComponent<FadeGroup>();
    if (!fade && visible)
        return;
    if (!fade)
        fade = chip->AddComponent<FadeGroup>();
    fade->SetAlpha(visible ? 1 : 0);
    fade->SetInteractable(false);
    fade->SetBlocksPointer(false);
}

// Builds both the row's chips and the flying copies. Returns null, leaving no stray object behind,
// when the template has no HistoryResultItem.
HistoryResultItem* ResultStrip::MakeChip(SceneObject* parent, const QString& result) {
    SceneObject* object = Engine::Current()->Instantiate(historyResultItem, parent);
    HistoryResultItem* chip = object ? object->GetComponent<HistoryResultItem>() : nullptr;
    if (!chip) {
        if (object)
            Engine::Current()->Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    chip->Setup(result);
    // A result that can't be read gets an empty picture; a readable one that is neither Dragon nor
    // Tiger gets the tie picture.
    const auto side = ReadResult(result);
    chip->SetResultImage(!side                      ? QUrl()
                         : *side == BetSide::Dragon ? dragonHistorySprite
                         : *side == BetSide::Tiger  ? tigerHistorySprite
                                                    : tieHistorySprite);
    return chip;
}

// Records the text before the chip is tried, so a missing template or content still leaves the
// result in the history, with null returned. Callers must handle that null.
HistoryResultItem* ResultStrip::AddHistory(const QString& result, bool visible) {
    history.append(result);
    if (history.size() > maximumHistoryCount)
        history.removeFirst();
    if (!historyContent || !historyResultItem) {
        Log::Warning(QStringLiteral("History Content ya History Result Item assign nahi hai."));
        return nullptr;
    }
    // The new tag moves on: earlier chips lose it before the latest one gets it.
    for (const auto& chip : historyItemInstances) {
        if (chip)
            chip->SetNewTag(false);
    }
    HistoryResultItem* chip = MakeChip(historyContent, result);
    if (!chip)
        return nullptr;
    SetHistoryItemVisible(chip->Object(), visible);
    chip->Object()->SetAsLastSibling();
    chip->SetNewTag(true);
    historyItemInstances.emplace_back(chip);
    // Oldest chips stand at the front. The clamp to 0 matters because a negative maximum cast to
    // an unsigned size would be huge and nothing would be trimmed.
    while (historyItemInstances.size() > std::size_t(std::max(0, maximumHistoryCount))) {
        if (HistoryResultItem* oldest = historyItemInstances.front()) {
            oldest->Object()->SetActive(false);
            Engine::Current()->Destroy(oldest->Object());
        }
        historyItemInstances.erase(historyItemInstances.begin());
    }
    if (HistoryButton) {
        HistoryButton->SetActive(true);
        // Inside the row the button is held to its fixed width, with its height kept; elsewhere
        // its size is left alone.
        if (HistoryButton->Parent() == historyContent)
            HistoryButton->SetSizeDelta({historyButtonFixedWidth, HistoryButton->SizeDelta().height()});
    }
    Engine::Current()->UpdateLayouts();
    RefreshHistoryLayout();
    return chip;
}

// The round keys go too, so a round that was listed before can be accepted again.
void ResultStrip::Clear() {
    for (const auto& chip : historyItemInstances) {
        if (chip) {
            chip->Object()->SetActive(false);
            Engine::Current()->Destroy(chip->Object());
        }
    }
    historyItemInstances.clear();
    history.clear();
    historyRoundKeys.Clear();
}

void ResultStrip::RefreshHistoryLayout() { Spawn(RefreshLayoutLater()); }

// A strip that fits is centred; one that overflows starts at its left and shows its right end, the newest.
Routine ResultStrip::RefreshLayoutLater() {
    // Waiting a frame lets the row be measured after the current changes; the references are
    // checked after the wait since they may be gone by then.
    co_await NextFrame();
    Engine::Current()->UpdateLayouts();
    if (!historyScrollView || !historyContent)
        co_return;
    LayoutGroup* row = historyContent->GetComponent<LayoutGroup>();
    if (!row)
        co_return;
    const double viewport = historyScrollView->width();
    const double wanted = row->ContentSize().width();
    const bool fits = wanted <= viewport;
    row->align = fits ? LayoutGroup::Align::Center : LayoutGroup::Align::Start;
    // The content is never narrower than the view, which gives centring its room. With a 600 wide
    // view, 450 of chips makes it 600, centred at position 0.5; 900 of chips makes it 900,
    // scrolled to 1.
    historyContent->SetSizeDelta({std::max(wanted, viewport), historyContent->SizeDelta().height()});
    Engine::Current()->UpdateLayouts();
    historyScrollView->StopMovement();
    historyScrollView->SetHorizontalNormalizedPosition(fits ? 0.5 : 1);
}

// Drops the keys of a round still running so that its result can be added later. Once a settled
// round id is set the keys stay and go on blocking duplicates.
void ResultStrip::ForgetRoundInPlay() {
    const RoundFlow& flow = table->round;
    if (!flow.socketRoundInProgress || !IsBlank(flow.lastSettledRoundId))
        return;
    historyRoundKeys.Remove(flow.currentRoundId);
    historyRoundKeys.Remove(flow.currentRoundNumber);
}

void ResultStrip::AddServerResultToHistory(BetSide winner, const RoundSettledPayload& round) {
    const RoundFlow& flow = table->round;
    // One known key among the four is enough to reject the round, since a repeat may carry its id
    // but not its number, or the reverse.
    for (const QString& key : {round.roundId, round.roundNumber, flow.currentRoundId, flow.currentRoundNumber}) {
        if (IsHistoryRoundKeyKnown(key)) {
            Log::Info(QStringLiteral("HISTORY DUPLICATE ROUND IGNORED -> %1")
                          .arg(IsBlank(round.roundNumber) ? round.roundId : round.roundNumber));
            return;
        }
    }
    const QString result = ResultCode(winner);
    const QString expectedKey = !IsBlank(round.roundId)       ? RoundKey(round.roundId)
                                : !IsBlank(round.roundNumber) ? RoundKey(round.roundNumber)
                                                              : flow.currentRoundId;
    // Recorded before the routine starts, so a repeated message during the wait for the cards is
    // already a duplicate.
    for (const QString& key : {round.roundId, round.roundNumber, flow.currentRoundId, flow.currentRoundNumber})
        AddHistoryRoundKey(key);
    Spawn(WaitForResultAndFlyToHistory(winner, result, expectedKey));
    Log::Info(QStringLiteral("HISTORY FLY QUEUED -> Round: %1 | Winner: %2").arg(flow.currentRoundNumber, result));
}

// Takes its strings by value because it runs on after the caller returns. Cards that are not face
// up by the timeout don't lose the result: the hold and the flight follow anyway.
Routine ResultStrip::WaitForResultAndFlyToHistory(BetSide winner, QString result, QString expectedKey) {
    const float timeout = std::max(0.0f, historyFlyWaitTimeout);
    for (float elapsed = 0; !table->cards.FaceUp() && elapsed < timeout;) {
        // A new round, or another settlement, has come meanwhile: the result goes in at once.
        if (!IsBlank(expectedKey) && table->round.lastSettledRoundId != expectedKey) {
            AddHistory(result, true);
            co_return;
        }
        elapsed += FrameTime();
        co_await NextFrame();
    }
    co_await PauseFor(historyFlyWinnerHoldDuration, TimeBase::Unscaled);
    co_await FlyWinnerStatusToHistory(winner, result);
}

// Tries the bet area, then the winner's card, the timer panel and the row itself, ending at the
// origin. A tie has no card and goes straight from the area to the panel.
QPointF ResultStrip::FlyStart(BetSide winner) const {
    const Button* area = table->betting.BetButton(winner);
    if (area) {
        const double above = area->height() * (winner == BetSide::Tie ? 0.22 : 0.13);
        // Local points count from the pivot with y upwards. For an area 100 high with a centred
        // pivot the bottom is -50, so a tie starts at -28 and the others at -37.
        const QPointF bottomCentre(area->width() * (0.5 - area->Pivot().x()), -area->height() * area->Pivot().y());
        return area->LocalToWorld(bottomCentre + QPointF(0, above));
    }
    const SceneObject* card = winner == BetSide::Dragon  ? table->cards.dragonCard.data()
                              : winner == BetSide::Tiger ? table->cards.tigerCard.data()
                                                         : nullptr;
    if (card)
        return card->WorldPosition();
    if (table->round.timerPanel)
        return table->round.timerPanel->WorldPosition();
    if (historyContent)
        return historyContent->WorldPosition();
    return {};
}

Routine ResultStrip::FlyWinnerStatusToHistory(BetSide winner, QString result) {
    if (IsBlank(result))
        co_return;
    // Added unseen first, so the row makes room and the flight has a real slot to aim at after the
    // next layout.
    QPointer<HistoryResultItem> target = AddHistory(result, false);
    if (!target)
        co_return;
    co_await NextFrame();
    Engine::Current()->UpdateLayouts();
    SceneObject* layer = historyFlyLayer ? historyFlyLayer.data() : historyContent ? historyContent->Parent() : nullptr;
    if (!target || !layer || !historyResultItem) {
        if (target)
            SetHistoryItemVisible(target->Object(), true);
        co_return;
    }
    const QPointF end = target->Object()->WorldPosition();
    const QPointF start = FlyStart(winner);
    // One eased value drives both the straight path and the scale: from scale 2 to 1, ease 0.5
    // gives the midpoint at 1.5, times the size factor.
    const auto place = [&](SceneObject* copy, float ease, float sizeFactor) {
        copy->SetWorldPosition(start + (end - start) * ease);
        copy->SetScale((historyFlyStartScale + (historyFlyEndScale - historyFlyStartScale) * ease) * sizeFactor);
    };
    const auto makeCopy = [&]() -> QPointer<SceneObject> {
        HistoryResultItem* chip = MakeChip(layer, result);
        if (!chip)
            return nullptr;
        SceneObject* copy = chip->Object();
        copy->SetAnchor({0.5, 0.5});
        copy->SetPivot({0.5, 0.5});
        chip->SetNewTag(false);
        FadeGroup* fade = copy->GetComponent<FadeGroup>();
        if (!fade)
            fade = copy->AddComponent<FadeGroup>();
        fade->SetAlpha(1);
        fade->SetInteractable(false);
        fade->SetBlocksPointer(false);
        copy->SetAsLastSibling();
        copy->SetRotation({});
        place(copy, 0, 1);
        return copy;
    };
    // However the flight ends, its copies go and the chip it stands for shows.
    const auto landed = qScopeGuard([target, this] {
        if (target)
            SetHistoryItemVisible(target->Object(), true);
    });
    QPointer<SceneObject> flying = makeCopy();
    if (!flying)
        co_return;
    DestroyOnExit madeFlying(flying);
    std::vector<QPointer<SceneObject>> trail;
    std::vector<std::unique_ptr<DestroyOnExit>> madeTrail;
    for (int i = 0; i < historyFlyTrailCount; ++i) {
        if (QPointer<SceneObject> copy = makeCopy()) {
            copy->GetComponent<FadeGroup>()->SetAlpha(0);
            trail.push_back(copy);
            madeTrail.push_back(std::make_unique<DestroyOnExit>(copy));
        }
    }
    // Each copy puts itself on top when made, so the leading one is raised again above its trail.
    flying->SetAsLastSibling();

    const float duration = std::max(historyFlyDuration, 0.05f);
    const int kept = int(trail.size());
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += FrameTime();
        if (flying)
            place(flying, EaseOutCubic(elapsed / duration), 1);
        for (int i = 0; i < kept; ++i) {
            SceneObject* copy = trail[std::size_t(i)];
            if (!copy)
                continue;
            FadeGroup* fade = copy->GetComponent<FadeGroup>();
            // Copy i starts i + 1 delays late and stays clear until then. With a delay of 0.04 the
            // third sets off at 0.12 seconds.
            const float own = elapsed - historyFlyTrailDelay * float(i + 1);
            if (own <= 0) {
                fade->SetAlpha(0);
                continue;
            }
            const float t = std::clamp(own / duration, 0.0f, 1.0f);
            // Runs from 0 for the nearest copy to 1 for the last, shrinking and dimming along the
            // trail: three copies get 0, 0.5 and 1, and alpha factors 1, 0.575 and 0.15. A lone
            // copy takes 1, avoiding a division by zero.
            const float c = kept == 1 ? 1.0f : float(i) / float(kept - 1);
            place(copy, EaseOutCubic(t), 0.9f + (historyFlyTrailMinScale - 0.9f) * c);
            float alpha = (1 - 0.85f * c) * historyFlyTrailAlpha;
            // Over the last 15 percent of its own path a copy fades out: at t = 0.925 it is at
            // half its alpha.
            if (t > 0.85f)
                alpha *= std::clamp((1 - t) / 0.15f, 0.0f, 1.0f);
            fade->SetAlpha(alpha);
        }
        co_await NextFrame();
    }
    // The copies go before the chip shows, so the result is not drawn twice in its slot.
    madeFlying.Destroy();
    madeTrail.clear();
    if (!target)
        co_return;
    SetHistoryItemVisible(target->Object(), true);
    co_await PlayHistoryLandingPop(target->Object());
}

// Grows from 0.72 to the peak, then settles to 1, with half the duration for each leg. The minimum
// of 0.02 seconds keeps the division valid, and the chip is checked each frame because trimming or
// clearing may destroy it midway.
Routine ResultStrip::PlayHistoryLandingPop(QPointer<SceneObject> chip) {
    if (!chip)
        co_return;
    const float peak = std::max(1.0f, historyLandingPopScale);
    const float half = std::max(historyLandingPopDuration / 2, 0.02f);
    const float legs[][2] = {{0.72f, peak}, {peak, 1.0f}};
    chip->SetScale(0.72f);
    for (const auto& leg : legs) {
        for (float elapsed = 0; chip && elapsed < half;) {
            elapsed += FrameTime();
            chip->SetScale(Lerp(leg[0], leg[1], SmoothStep(elapsed / half)));
            co_await NextFrame();
        }
    }
    if (chip)
        chip->SetScale(1);
}
