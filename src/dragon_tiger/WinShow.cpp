/*
 * Presents a round's result: the winning side's picture animation, a sound, and for a winning
 * player the chips and then the payout text flying to the balance label. ShowServerWinner is the
 * entry; it reads the player's bets from the table and starts two independent routines, one for
 * the frames and one for the chips. The chip routine spawns one flight per chip, waits on a
 * counter they share, and only then flies the text. Objects are held by QPointer because they can
 * disappear during any wait.
 */
#include "dragon_tiger/WinShow.h"

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "common/GameAudioManager.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "engine/DestroyOnExit.h"
#include "engine/Engine.h"
#include "ui/FadeGroup.h"

#include <QPointF>
#include <QScopeGuard>

namespace {

float FrameTime() { return Engine::Current()->UnscaledDeltaTime(); }

}  // namespace

void WinShow::ShowServerWinner(BetSide winner) {
    ShowWinnerFrameAnimation(winner);
    const Betting& betting = table->betting;
    const qint64 bet = betting.OwnBet(winner);
    GameAudioManager* audio = GameAudioManager::Instance();
    if (bet > 0) {
        if (audio)
            audio->PlayWin();
        if (SceneObject* holder = table->flight.PlayerHolder(winner)) {
            // A newer win replaces the routine of the previous one, so two payout sequences do not
            // run side by side.
            winningChipReturnRoutine.Stop();
            Start(winningChipReturnRoutine, ReturnWinningChipsToBalance(holder, Payout(winner, bet)));
        }
        return;
    }
    // The lose sound needs a bet on some side; a player who only watched the round hears nothing.
    if (audio && (betting.dragonBet > 0 || betting.tieBet > 0 || betting.tigerBet > 0))
        audio->PlayLose();
}

void WinShow::HideWinnerFrames() {
    winnerFrameRoutine.Stop();
    for (Picture* image : {dragonWinAnimation.data(), tigerWinAnimation.data()}) {
        if (image)
            image->SetActive(false);
    }
}

void WinShow::Prepare(Picture* image) {
    // The ancestors are switched on as well, since PlayWinnerFrames gives up as soon as the image
    // is not active in its hierarchy.
    for (SceneObject* parent = image->Parent(); parent; parent = parent->Parent())
        parent->SetActive(true);
    image->SetActive(true);
    image->SetColor(Qt::white);
    image->SetPreserveAspect(true);
    image->SetHitTarget(false);
    image->SetAsLastSibling();
}

void WinShow::ShowWinnerFrameAnimation(BetSide winner) {
    // Both sides are hidden before the tie test, so a tie also clears the frames of an earlier
    // round.
    HideWinnerFrames();
    if (winner == BetSide::Tie) {
        Log::Info(QStringLiteral("Tie: no win frames"));
        return;
    }
    Picture* image = winner == BetSide::Dragon ? dragonWinAnimation : tigerWinAnimation;
    const QList<QUrl>& frames = winner == BetSide::Dragon ? dragonWinFrames : tigerWinFrames;
    if (!image)
        return Log::Error(BetSideName(winner) + QStringLiteral(" Win Animation Image missing."));
    if (frames.isEmpty())
        return Log::Error(BetSideName(winner) + QStringLiteral(" Win Frames empty."));
    Prepare(image);
    for (const QUrl& frame : frames) {
        if (!frame.isEmpty()) {
            image->SetSprite(frame);
            break;
        }
    }
    Start(winnerFrameRoutine, PlayWinnerFrames(image, frames));
}

Routine WinShow::PlayWinnerFrames(QPointer<Picture> image, QList<QUrl> frames) {
    if (!image || frames.isEmpty()) {
        winnerFrameRoutine.Clear();
        co_return;
    }
    Prepare(image);
    // The duration is divided by the whole list, empty entries included, but those are skipped
    // without waiting. With 12 entries in 1.2 s each shows for 0.1 s; if 3 of them are empty, a
    // pass takes 0.9 s.
    const double delay = winnerAnimationDuration / double(frames.size());
    for (;;) {
        bool shown = false;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            // Checked again after each wait, as the image may have been hidden or deleted
            // meanwhile.
            if (!image || !image->ActiveInHierarchy())
                co_return;
            if (frames[i].isEmpty()) {
                Log::Warning(QStringLiteral("Winner frame NULL at index: %1").arg(i));
                continue;
            }
            image->SetSprite(frames[i]);
            shown = true;
            co_await WaitSeconds(delay, TimeBase::Unscaled);
        }
        // A list without a single frame would loop without ever waiting.
        if (!loopWinnerAnimation || !shown)
            break;
    }
    // The last frame stays on screen after the final pass, until HideWinnerFrames is called.
    winnerFrameRoutine.Clear();
}

Routine WinShow::ReturnWinningChipsToBalance(QPointer<SceneObject> holder, qint64 payout) {
    QPointer<Label> balance = table->betting.balanceText;
    if (!holder || !balance) {
        winningChipReturnRoutine.Clear();
        co_return;
    }
    co_await WaitSeconds(0.2, TimeBase::Unscaled);
    if (!holder) {
        winningChipReturnRoutine.Clear();
        co_return;
    }
    // Shared with the flights, which may outlast this routine when a new show stops it.
    auto flying = std::make_shared<int>(0);
    // The list is taken before the first flight starts, because flights move their chips out of
    // the holder.
    const std::vector<SceneObject*> chips = holder->Children();
    for (SceneObject* chip : chips) {
        // Counted before the flight starts: one that returns early lowers the count through its
        // guard, and the count must already include it.
        ++*flying;
        table->Spawn(AnimateWinningChipToBalance(chip, flying));
    }
    const std::function<bool()> landed = [flying] { return *flying <= 0; };
    co_await Until(landed);
    co_await FlyWinAmountToBalance(payout, holder);  // nothing flies for no payout; the text pulses the balance
    // Chips that came home pulse it once more.
    if (balance && !chips.empty())
        table->Spawn(table->tweens.Pulse(balance.data(), 1.18f));
    winningChipReturnRoutine.Clear();
}

Routine WinShow::AnimateWinningChipToBalance(QPointer<SceneObject> chip, std::shared_ptr<int> flying) {
    // The guard lowers the count on every way out, early returns and a stopped routine included;
    // otherwise the routine that waits for the landings would never go on.
    const auto done = qScopeGuard([flying] { --*flying; });
    const DestroyOnExit homeward(chip);  // out of its holder, it goes however the flight ends
    QPointer<Label> balance = table->betting.balanceText;
    QPointer<SceneObject> layer = table->flight.flyingChipLayer;
    if (!chip || !balance || !layer)
        co_return;
    // The world position is read before the parent changes and converted back afterwards, so the
    // chip does not jump when it enters the layer.
    const QPointF worldStart = chip->WorldPosition();
    chip->SetParent(layer);
    chip->SetAnchor({0.5, 0.5});
    chip->SetPivot({0.5, 0.5});
    chip->SetAsLastSibling();
    const QPointF start = chip->WorldToParentAnchored(worldStart);
    const QPointF end = chip->WorldToParentAnchored(balance->WorldPosition());
    const QPointF control = (start + end) / 2 + QPointF(0, 100);
    const QVector2D startScale = chip->Scale();
    const float duration = std::max(winningChipReturnDuration, 0.01f);
    for (float elapsed = 0; chip;) {
        elapsed += FrameTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases the flight at both ends: a quarter of the time covers about 0.16 of the way, half
        // the time covers half.
        const float s = 3 * t * t - 2 * t * t * t;
        chip->SetAnchoredPosition(Bezier(start, control, end, s));
        SpinHomeward(chip, startScale, winningChipReturnScale, s);
        if (t >= 1)
            break;
        co_await NextFrame();
    }
    if (chip)
        chip->SetAnchoredPosition(end);
}

Routine WinShow::FlyWinAmountToBalance(qint64 amount, QPointer<SceneObject> holder) {
    QPointer<Label> balance = table->betting.balanceText;
    SceneObject* layer = winAmountFlyLayer ? winAmountFlyLayer.data() : table->flight.flyingChipLayer.data();
    // No payout, or a missing label, layer or template, ends it here, before anything is made and
    // without a pulse.
    if (amount <= 0 || !balance || !layer || !winAmountTemplate)
        co_return;
    QPointer<Label> text = qobject_cast<Label*>(Engine::Current()->Instantiate(winAmountTemplate, layer));
    if (!text)
        co_return;
    DestroyOnExit made(text);
    text->SetActive(true);
    text->SetText(QStringLiteral("+") + FormatNumber(amount, "N0"));
    text->SetColor(winAmountColor);
    text->SetAnchor({0.5, 0.5});
    text->SetPivot({0.5, 0.5});
    FadeGroup* fade = text->GetComponent<FadeGroup>();
    if (!fade)
        fade = text->AddComponent<FadeGroup>();
    // The text passes over the table's controls, so it must not take the pointer from them.
    fade->SetInteractable(false);
    fade->SetBlocksPointer(false);
    fade->SetAlpha(1);
    text->SetAsLastSibling();

    // The start falls back in turn from the chips' holder to the timer panel, the midpoint between
    // the cards and the balance itself.
    QPointF startWorld;
    if (holder)
        startWorld = holder->WorldPosition();
    else if (table->round.timerPanel)
        startWorld = table->round.timerPanel->WorldPosition();
    else if (table->cards.dragonCard && table->cards.tigerCard)
        startWorld = (table->cards.dragonCard->WorldPosition() + table->cards.tigerCard->WorldPosition()) / 2;
    else
        startWorld = balance->WorldPosition();
    const float startScale = std::max(winAmountStartScale, 0.1f);
    text->SetWorldPosition(startWorld);
    text->SetScale(startScale);
    const float duration = std::max(winAmountFlyDuration, 0.05f);
    for (float elapsed = 0; text && balance;) {
        elapsed += FrameTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The end is read anew each frame, so the text still arrives if the balance label moves
        // during the flight.
        const QPointF end = balance->WorldPosition();
        const float s = 3 * t * t - 2 * t * t * t;
        const QPointF control = (startWorld + end) / 2 + QPointF(0, winAmountFlyArcHeight);
        text->SetWorldPosition(Bezier(startWorld, control, end, s));
        // Shrinks toward 0.7 along the same easing: from 1.25 it is 0.975 halfway.
        text->SetScale(startScale + (0.7f - startScale) * s);
        // Opaque for the first three quarters of the flight, then fading evenly to nothing: at t =
        // 0.9 the alpha is 0.4.
        fade->SetAlpha(t < 0.75f ? 1.0f : std::clamp(4 * (1 - t), 0.0f, 1.0f));
        if (t >= 1)
            break;
        co_await NextFrame();
    }
    // Destroyed before the pulse, which would otherwise keep the finished text alive until it
    // ended.
    made.Destroy();
    Routine pulse = table->tweens.Pulse(balance.data(), 1.18f);
    co_await pulse;
}
