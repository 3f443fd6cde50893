/*
 * Animates the round's intro and the two betting banners by moving scene objects a little further
 * each frame inside coroutines. The intro needs the resting places of its parts: they are read
 * once, the parts are moved away from them and slid back, and every ending puts them home and
 * hides them. Its routine is held by the round flow, whereas the two banner sweeps are held here.
 * Scene objects are kept in QPointers across each wait, because one may be destroyed before the
 * routine resumes.
 */
#include "dragon_tiger/RoundBanners.h"

#include "base/Easing.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "engine/Engine.h"

#include <cmath>

namespace {

// Fast at first, slow at the end: halfway through the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way
// is done. The clamp holds the result at 1 once the time has run over, which the intro relies on
// for parts that arrive early.
float EaseOutCubic(float t) {
    const float rest = 1 - Clamp01(t);
    return 1 - rest * rest * rest;
}

// Seconds since the last frame. Unscaled time goes on at the real pace when the game's time scale
// changes.
float FrameTime(TimeBase base) {
    Engine* engine = Engine::Current();
    return base == TimeBase::Scaled ? engine->DeltaTime() : engine->UnscaledDeltaTime();
}

// Either pointer may be null. Sweep later raises only the alpha, so it leaves the two pointer
// flags as they are set here.
void Hide(SceneObject* banner, FadeGroup* fade) {
    if (banner) {
        banner->SetActive(false);
        banner->SetScale(1);
    }
    if (fade) {
        fade->SetAlpha(0);
        fade->SetInteractable(false);
        fade->SetBlocksPointer(false);
    }
}

}  // namespace

void RoundBanners::SetupBanners() {
    Hide(bettingStartImage, bettingStartFadeGroup);
    Hide(betCloseImage, betCloseFadeGroup);
}

// Takes the parts' present positions as their homes, so it must run while they rest in place and
// not while an intro is moving them.
void RoundBanners::CacheRoundIntroPositions() {
    const std::pair<SceneObject*, QPointF*> parts[] = {
        {dragonIntroFrameImage, &dragonIntroHomePosition},
        {tigerIntroFrameImage, &tigerIntroHomePosition},
        {dragonIntroImage, &dragonImageHomePosition},
        {tigerIntroImage, &tigerImageHomePosition},
        {vsIntroImage, &vsIntroHomePosition},
    };
    // Set again if at least one part exists; with none, the homes stay unread and the next intro
    // tries again.
    roundIntroPositionsCached = false;
    for (const auto& [part, home] : parts) {
        if (part) {
            *home = part->AnchoredPosition();
            roundIntroPositionsCached = true;
        }
    }
    RestoreRoundIntroInstant();
    SetRoundIntroVisible(false);
}

void RoundBanners::RestoreRoundIntroInstant() {
    if (roundIntroPositionsCached) {
        const std::pair<SceneObject*, QPointF> parts[] = {
            {dragonIntroFrameImage, dragonIntroHomePosition},
            {tigerIntroFrameImage, tigerIntroHomePosition},
            {dragonIntroImage, dragonImageHomePosition},
            {tigerIntroImage, tigerImageHomePosition},
        };
        for (const auto& [part, home] : parts) {
            if (part) {
                part->SetAnchoredPosition(home);
                part->SetScale(1);
            }
        }
    }
    // VS is handled apart from the other four because its rotation is reset too.
    if (vsIntroImage) {
        vsIntroImage->SetAnchoredPosition(vsIntroHomePosition);
        vsIntroImage->SetScale(1);
        vsIntroImage->SetRotation({});
    }
    if (vsIntroFadeGroup)
        vsIntroFadeGroup->SetAlpha(0);
}

void RoundBanners::SetRoundIntroVisible(bool visible) {
    // With a panel, the panel alone is switched and the parts keep their own active flags; without
    // one, each part is switched by itself.
    if (roundStartIntroPanel)
        return roundStartIntroPanel->SetActive(visible);
    for (SceneObject* part : {dragonIntroFrameImage.data(), tigerIntroFrameImage.data(), dragonIntroImage.data(),
                              tigerIntroImage.data(), vsIntroImage.data()}) {
        if (part)
            part->SetActive(visible);
    }
}

void RoundBanners::StopRoundStartIntro() {
    // The routine has to stop first, or its next frame would move the parts away from home again.
    table->round.roundStartIntroRoutine.Stop();
    RestoreRoundIntroInstant();
    SetRoundIntroVisible(false);
}

Routine RoundBanners::PlayRoundStartIntroAnimation() {
    if (!dragonIntroFrameImage && !tigerIntroFrameImage && !dragonIntroImage && !tigerIntroImage && !vsIntroImage)
        co_return;
    if (!roundIntroPositionsCached)
        CacheRoundIntroPositions();
    SetRoundIntroVisible(true);
    if (vsIntroImage) {
        // Switching the intro on may have shown VS as well, so it is hidden again until the
        // portraits and characters have arrived.
        vsIntroImage->SetActive(false);
        vsIntroImage->SetAnchoredPosition(vsIntroHomePosition - QPointF(0, std::max(0.0f, vsIntroStartYOffset)));
        vsIntroImage->SetScale(std::max(1.0f, vsIntroStartScale));
    }
    if (vsIntroFadeGroup)
        vsIntroFadeGroup->SetAlpha(0);

    // A part with its path. The start is computed from the cached home and not from where the part
    // stands, so a replay begins at the same place.
    struct Mover {
        QPointer<SceneObject> part;
        QPointF start, home;
    };
    // The absolute value keeps the Dragon coming from the left and the Tiger from the right, even
    // for a negative distance in the scene.
    const float frameSlide = std::abs(introFrameSlideDistance);
    const float characterSlide = std::abs(roundIntroSlideDistance);
    Mover frames[] = {
        {dragonIntroFrameImage, dragonIntroHomePosition - QPointF(frameSlide, 0), dragonIntroHomePosition},
        {tigerIntroFrameImage, tigerIntroHomePosition + QPointF(frameSlide, 0), tigerIntroHomePosition},
    };
    Mover characters[] = {
        {dragonIntroImage, dragonImageHomePosition - QPointF(characterSlide, 0), dragonImageHomePosition},
        {tigerIntroImage, tigerImageHomePosition + QPointF(characterSlide, 0), tigerImageHomePosition},
    };
    const float startScale = std::clamp(introFrameStartScale, 0.5f, 1.0f);
    for (Mover& frame : frames) {
        if (frame.part) {
            frame.part->SetActive(true);
            frame.part->SetAnchoredPosition(frame.start);
            frame.part->SetScale(startScale);
        }
    }
    for (Mover& character : characters) {
        if (character.part) {
            character.part->SetActive(false);
            character.part->SetAnchoredPosition(character.start);
            character.part->SetScale(1);
        }
    }

    // The lower bound of 0.01 keeps the divisions below from dividing by zero.
    const float frameDuration = std::max(0.01f, introFrameAnimationDuration);
    const float delay = std::max(0.0f, introFrameLeadDuration);
    const float characterDuration = std::max(0.01f, roundIntroMoveDuration);
    // Runs until the slower group is home. With the default values that is max(0.55, 0.12 + 1.2) =
    // 1.32 seconds, so the frames stand still at home for the rest of the loop.
    const float total = std::max(frameDuration, delay + characterDuration);
    bool charactersShown = false;
    for (float elapsed = 0; elapsed < total;) {
        elapsed += FrameTime(TimeBase::Unscaled);
        const float e = EaseOutCubic(elapsed / frameDuration);
        for (Mover& frame : frames) {
            if (frame.part) {
                frame.part->SetAnchoredPosition(frame.start + (frame.home - frame.start) * e);
                frame.part->SetScale(startScale + (1 - startScale) * e);
            }
        }
        // The characters wait out the lead time and then ease on a clock of their own that starts
        // at zero.
        if (elapsed >= delay) {
            const float f = EaseOutCubic((elapsed - delay) / characterDuration);
            for (Mover& character : characters) {
                if (!character.part)
                    continue;
                // Switched on just once, in the first frame after the lead time, when each
                // character is still close to its start.
                if (!charactersShown)
                    character.part->SetActive(true);
                character.part->SetAnchoredPosition(character.start + (character.home - character.start) * f);
            }
            charactersShown = true;
        }
        co_await NextFrame();
    }
    for (Mover& mover : frames) {
        if (mover.part) {
            mover.part->SetAnchoredPosition(mover.home);
            mover.part->SetScale(1);
        }
    }
    // Sets the exact home, since rounding in the elapsed time can leave the last eased step a hair
    // short of it.
    for (Mover& mover : characters) {
        if (mover.part) {
            mover.part->SetActive(true);
            mover.part->SetAnchoredPosition(mover.home);
            mover.part->SetScale(1);
        }
    }
    // Awaited, so the hold starts only after VS has finished its pop.
    co_await PlayVsIntroAnimation();
    co_await PauseFor(roundIntroHoldDuration, TimeBase::Unscaled);
    RestoreRoundIntroInstant();
    SetRoundIntroVisible(false);
}

// Shrinks VS from its large start scale to 1 while it moves home and fades in. With the defaults,
// halfway through the time the scale is 2.2 - 1.2 * 0.875 = 1.15 and the alpha 0.2 + 0.8 * 0.875 =
// 0.9.
Routine RoundBanners::PlayVsIntroAnimation() {
    QPointer<SceneObject> vs = vsIntroImage;
    if (!vs)
        co_return;
    vs->SetActive(true);
    const float duration = std::max(0.01f, vsPopDuration);
    const float startScale = std::max(1.0f, vsIntroStartScale);
    const float startAlpha = std::clamp(vsIntroStartAlpha, 0.0f, 1.0f);
    const QPointF home = vsIntroHomePosition;
    const QPointF start = home - QPointF(0, std::max(0.0f, vsIntroStartYOffset));
    for (float elapsed = 0; vs && elapsed < duration;) {
        elapsed += FrameTime(TimeBase::Unscaled);
        const float c = EaseOutCubic(elapsed / duration);
        vs->SetScale(startScale + (1 - startScale) * c);
        vs->SetAnchoredPosition(start + (home - start) * c);
        if (vsIntroFadeGroup)
            vsIntroFadeGroup->SetAlpha(startAlpha + (1 - startAlpha) * c);
        co_await NextFrame();
    }
    if (vs) {
        vs->SetScale(1);
        vs->SetAnchoredPosition(home);
    }
}

void RoundBanners::PlayBettingStartImageAnimation() {
    // A sweep still under way is stopped first, so that two of them never move the same banner at
    // once.
    bettingStartAnimationRoutine.Stop();
    Start(bettingStartAnimationRoutine,
          Sweep(bettingStartImage, bettingStartFadeGroup, TimeBase::Scaled, 0.6f, 0.5f, false));
}

// Unlike the opening banner, this one runs on unscaled time and is raised above its siblings.
void RoundBanners::PlayBetCloseImageAnimation() {
    betCloseAnimationRoutine.Stop();
    Start(betCloseAnimationRoutine, Sweep(betCloseImage, betCloseFadeGroup, TimeBase::Unscaled,
                                          std::max(0.01f, betCloseMoveDuration), betCloseHoldDuration, true));
}

// From beyond the left edge of the banner's parent to its centre, a hold, and out beyond the right edge.
Routine RoundBanners::Sweep(QPointer<SceneObject> banner, QPointer<FadeGroup> fade, TimeBase base, float move,
                            float hold, bool front) {
    if (!banner || !banner->Parent())
        co_return;
    const double parentWidth = banner->Parent()->width();
    const double width = banner->width();
    // Positions count from the parent's centre. For a parent 800 wide and a banner 200 wide the
    // path runs from -600 over 0 to 600, which is a full banner width past either edge's own line.
    const QPointF start(-parentWidth / 2 - width, 0);
    const QPointF end(parentWidth / 2 + width, 0);
    banner->SetActive(true);
    if (front) {
        banner->SetAsLastSibling();
        banner->SetScale(1);
    }
    banner->SetAnchoredPosition(start);
    if (fade)
        fade->SetAlpha(1);
    co_await Slide(banner, start, QPointF(), move, base);
    co_await PauseFor(hold, base);
    co_await Slide(banner, QPointF(), end, move, base);
    // The banner may have been destroyed during the waits, and the QPointer is null then. Slide
    // checks for this by itself.
    if (!banner)
        co_return;
    if (fade)
        fade->SetAlpha(0);
    banner->SetActive(false);
}

Routine RoundBanners::Slide(QPointer<SceneObject> banner, QPointF from, QPointF to, float move, TimeBase base) {
    // A move of zero skips the loop, and with it the division, and puts the banner straight at its
    // target.
    for (float t = 0; banner && t < move;) {
        t += FrameTime(base);
        banner->SetAnchoredPosition(from + (to - from) * SmoothStep(t / move));
        co_await NextFrame();
    }
    if (banner)
        banner->SetAnchoredPosition(to);
}

// Covers the two sweeps only; the intro is stopped through StopRoundStartIntro.
void RoundBanners::StopRoutines() {
    bettingStartAnimationRoutine.Stop();
    betCloseAnimationRoutine.Stop();
}
