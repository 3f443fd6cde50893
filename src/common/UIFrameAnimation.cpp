/*
 * Steps through the frame list in a coroutine that adds up unscaled frame time and shows the next
 * picture once one picture's duration has passed. Enabling the component may start it and
 * disabling stops it. isPlaying and currentFrameIndex are shared between the public calls and the
 * coroutine, and every play begins again at frame 0.
 */
#include "common/UIFrameAnimation.h"

#include "base/Log.h"

#include <algorithm>

void UIFrameAnimation::OnCreate() {
    // Without an assigned image the component's own object serves, if it is a Picture; otherwise
    // the target stays null and PlayAnimation only warns.
    if (!targetImage)
        targetImage = qobject_cast<Picture*>(Object());
}

void UIFrameAnimation::OnEnable() {
    if (playOnEnable)
        PlayAnimation();
}

void UIFrameAnimation::OnDisable() { StopAnimation(); }

// A run in progress has already worked out its frame duration, so a new rate takes effect at the
// next PlayAnimation.
void UIFrameAnimation::SetFPS(float fps) { framesPerSecond = std::max(1.0f, fps); }

void UIFrameAnimation::PlayAnimation() {
    if (!targetImage) {
        Log::Warning(QStringLiteral("UIFrameAnimation: Target Image nahi mila."));
        return;
    }
    if (frames.isEmpty()) {
        Log::Warning(QStringLiteral("UIFrameAnimation: Frames assign nahi hain."));
        return;
    }
    // Ends an earlier run, so that two coroutines never advance the same index; it must come
    // before isPlaying is set, because it clears that flag.
    StopAnimation();
    currentFrameIndex = 0;
    isPlaying = true;
    ShowFrame(0);
    frameRoutine.Start(this, PlayFrames());
}

void UIFrameAnimation::StopAnimation() {
    isPlaying = false;
    frameRoutine.Stop();
}

// At most one frame advances per rendered frame: the excess of a long frame is dropped.
Routine UIFrameAnimation::PlayFrames() {
    // The scene may set the rate without SetFPS, so the floor of 1 is applied here too and rules
    // out a division by zero; 15 gives about 0.067 seconds.
    const float frameDuration = 1.0f / std::max(1.0f, framesPerSecond);
    float timer = 0;
    while (isPlaying) {
        timer += UnscaledDeltaTime();
        if (timer >= frameDuration) {
            timer = 0;
            ++currentFrameIndex;
            if (currentFrameIndex >= frames.size()) {
                if (!loop) {
                    // The index has just gone past the end, so it returns to the last frame, whose
                    // picture stays on the image.
                    currentFrameIndex = int(frames.size()) - 1;
                    isPlaying = false;
                    co_return;
                }
                currentFrameIndex = 0;
            }
            ShowFrame(currentFrameIndex);
        }
        co_await NextFrame();
    }
}

void UIFrameAnimation::ShowFrame(int index) {
    if (index < 0 || index >= frames.size() || !targetImage)
        return;
    const QUrl& frame = frames[index];
    // An empty entry leaves the previous picture showing while the index still moves on.
    if (frame.isEmpty()) {
        Log::Warning(QStringLiteral("UIFrameAnimation: Frame %1 NULL hai.").arg(index));
        return;
    }
    targetImage->SetSprite(frame);
}
