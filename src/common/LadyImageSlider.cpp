/*
 * Cycles through a list of pictures with two image slots: one stands in the viewport while the
 * other waits hidden to its right. Cycle waits and then runs Slide, which moves both slots left by
 * one width, hands the new sprite to the first slot and parks the second again. A fade overlay
 * travels with the pictures and returns to its cached position. While isSliding is set, Slide
 * alone places the slots, and OnResize keeps out.
 */
#include "common/LadyImageSlider.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "engine/Engine.h"

#include <algorithm>

void LadyImageSlider::OnCreate() {
    if (bottomFadeRect) {
        // Taken before a slide can move the overlay, since each later placement is measured from
        // it. OnStart does the same if there was no overlay yet.
        bottomFadeOriginalPosition = bottomFadeRect->AnchoredPosition();
        layoutPositionCached = true;
    }
}

float LadyImageSlider::SliderWidth() const {
    const float width = viewport ? float(viewport->width()) : 0;
    // The fixed width stands in while the viportal is missing or has no width, so that the waiting
    // slot never lands on top of the current one.
    return width > 0 ? width : 420;
}

void LadyImageSlider::RestOverlay() {
    if (bottomFadeRect)
        bottomFadeRect->SetAnchoredPosition(bottomFadeOriginalPosition);
    if (bottomFadeGroup)
        bottomFadeGroup->SetAlpha(1);
}

void LadyImageSlider::OnStart() {
    if (!viewport || !currentImageRect || !nextImageRect || !currentImage || !nextImage || !bottomFadeRect ||
        !bottomFadeImage || !bottomFadeGroup) {
        Log::Error(QStringLiteral("LadyImageSlider: UI references are missing."));
        SetEnabled(false);
        return;
    }
    if (ladySprites.isEmpty()) {
        Log::Error(QStringLiteral("LadyImageSlider: Lady sprites assign nahi hain."));
        SetEnabled(false);
        return;
    }
    // The layout is settled first, because SliderWidth reads the viewport's width below.
    Engine::Current()->UpdateLayouts();
    currentIndex = 0;
    currentImage->SetSprite(ladySprites[0]);
    currentImage->SetActive(true);
    nextImage->SetSprite({});
    nextImage->SetActive(false);
    currentImageRect->SetAnchoredPosition({0, 0});
    nextImageRect->SetAnchoredPosition({SliderWidth(), 0});
    if (!layoutPositionCached) {
        bottomFadeOriginalPosition = bottomFadeRect->AnchoredPosition();
        layoutPositionCached = true;
    }
    bottomFadeImage->SetActive(true);
    RestOverlay();
    cycleRoutine.Start(this, Cycle());
}

Routine LadyImageSlider::Cycle() {
    for (;;) {
        // The lower bound keeps a zero or negative interval from making the loop spin. With a
        // single sprite the loop goes on waiting here and never slides.
        co_await WaitSeconds(std::max(0.1f, changeInterval), TimeBase::Unscaled);
        if (isSliding || ladySprites.size() < 2)
            continue;
        co_await Slide();
    }
}

Routine LadyImageSlider::Slide() {
    isSliding = true;
    // Wraps at the end of the list: with three sprites, index 2 is followed by 0.
    const int next = (currentIndex + 1) % int(ladySprites.size());
    nextImage->SetSprite(ladySprites[next]);
    nextImage->SetActive(true);
    // Read once, so that both slots keep the same end points even if the viewport is resized
    // during the slide.
    const float width = SliderWidth();
    const QPointF currentStart(0, 0), currentEnd(-width, 0);
    const QPointF nextStart(width, 0), nextEnd(0, 0);
    RestOverlay();
    // Never zero, because elapsed is divided by it.
    const float duration = std::max(0.01f, slideDuration);
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += UnscaledDeltaTime();
        const float t = Clamp01(elapsed / duration);
        const float e = SmoothStep(t);
        currentImageRect->SetAnchoredPosition(currentStart + (currentEnd - currentStart) * e);
        nextImageRect->SetAnchoredPosition(nextStart + (nextEnd - nextStart) * e);
        // The overlay rides out with the old picture and in with the new one.
        if (t < 0.5f) {
            // The overlay's alpha falls from 1 to 0 in the first half and climbs back in the
            // second: 0.5 at t = 0.25, 0 at t = 0.5, 0.5 at t = 0.75. It is therefore invisible
            // when it jumps from the old picture to the new one.
            bottomFadeRect->SetAnchoredPosition(bottomFadeOriginalPosition + currentImageRect->AnchoredPosition());
            bottomFadeGroup->SetAlpha(std::max(0.0f, 1 - 2 * t));
        } else {
            bottomFadeRect->SetAnchoredPosition(bottomFadeOriginalPosition + nextImageRect->AnchoredPosition());
            bottomFadeGroup->SetAlpha(std::min(1.0f, 2 * (t - 0.5f)));
        }
        co_await NextFrame();
    }
    // The first slot takes over the picture that the second has just brought to the centre. There
    // is no wait from here to the end, so no frame shows the exchange half done.
    currentImage->SetSprite(ladySprites[next]);
    currentImage->SetActive(true);
    currentImageRect->SetAnchoredPosition({0, 0});
    nextImageRect->SetAnchoredPosition({width, 0});
    nextImage->SetSprite({});
    nextImage->SetActive(false);
    RestOverlay();
    isSliding = false;
    currentIndex = next;
}

void LadyImageSlider::OnResize() {
    // Before the overlay's position is cached, RestOverlay would move it to a position that was
    // never measured.
    if (isSliding || !layoutPositionCached || !currentImageRect || !nextImageRect)
        return;
    currentImageRect->SetAnchoredPosition({0, 0});
    nextImageRect->SetAnchoredPosition({SliderWidth(), 0});
    RestOverlay();
}

void LadyImageSlider::OnDisable() {
    cycleRoutine.Stop();
    // Stopping the routine in mid-slide skips the end of Slide, which normally clears this flag;
    // left set, it would make OnResize return early from then on.
    isSliding = false;
    RestOverlay();
}
