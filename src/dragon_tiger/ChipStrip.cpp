/*
 * Lets the player pick a chip and scroll the strip, by dragging or with the arrow button.
 * SetupChipScroll and AddListeners wire it up; from then on a tap leads to SelectChip or
 * OnChipNavigationClicked, and a drag to OnChipScrollValueChanged. The flag chipProgrammaticScroll
 * tells the strip's own scrolling from the player's, and chipShowingPreviousArrow decides which
 * end the next arrow tap goes to. The animations are routines run on the table that check their
 * objects again after a wait, as the scene may have dropped them.
 */
#include "dragon_tiger/ChipStrip.h"

#include "base/Easing.h"
#include "base/Log.h"
#include "common/GameAudioManager.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "engine/Engine.h"

namespace {
float FrameTime() { return Engine::Current()->UnscaledDeltaTime(); }
}  // namespace

// The order must match Amounts index for index, since AddListeners and GetChipSpriteForAmount pair
// the two: index 3 is both chip500Button and 500.
std::array<Button*, 7> ChipStrip::GetChipButtons() const {
    return {chip10Button, chip50Button, chip100Button, chip500Button, chip1000Button, chip5000Button, chip10000Button};
}

void ChipStrip::SetupChipScroll() {
    if (!chipScrollView) {
        Log::Warning(QStringLiteral("The chip scroll view is not set: the chip strip stays as the scene has it."));
        return;
    }
    chipScrollView->StopMovement();
    QObject::disconnect(scrollWatch);
    // The flickable is known here only as a QQuickItem, which declares no contentXChanged, so the
    // signal is connected by name. Without the disconnect above, a second setup would run the slot
    // twice per change.
    if (auto* flickable = chipScrollView->property("flickable").value<QQuickItem*>())
        scrollWatch = connect(flickable, SIGNAL(contentXChanged()), this, SLOT(OnChipScrollValueChanged()));
    chipScrollView->SetHorizontalNormalizedPosition(0);
    chipShowingPreviousArrow = false;
    chipProgrammaticScroll = false;
    if (chipArrowIcon)
        chipArrowHomePosition = chipArrowIcon->AnchoredPosition();
    SetChipNavigationArrow(false);
    RestartChipArrowAnimation();
    Spawn(RefreshAfterLayout());
}

// Repeats the reset one frame later with the layouts brought up to date, because the arrow's place
// read during setup may predate them. The flag keeps OnChipScrollValueChanged from taking the jump
// to 0 for a drag.
Routine ChipStrip::RefreshAfterLayout() {
    co_await NextFrame();
    Engine::Current()->UpdateLayouts();
    if (!chipScrollView)
        co_return;
    chipScrollView->StopMovement();
    chipProgrammaticScroll = true;
    chipScrollView->SetHorizontalNormalizedPosition(0);
    chipProgrammaticScroll = false;
    if (chipArrowIcon)
        chipArrowHomePosition = chipArrowIcon->AnchoredPosition();
    SetChipNavigationArrow(false);
    if (chipNavigationButton)
        chipNavigationButton->SetActive(visibleChipCount < int(Amounts.size()));
}

void ChipStrip::AddListeners() {
    const auto buttons = GetChipButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button* button = buttons[i];
        if (!button)
            continue;
        const int amount = Amounts[i];
        button->AddListener(this, std::size_t(amount), [this, amount, button] { SelectChip(amount, button); });
    }
    if (chipNavigationButton)
        chipNavigationButton->AddListener(this, &ChipStrip::OnChipNavigationClicked);
}

void ChipStrip::RemoveListeners() {
    for (Button* button : GetChipButtons()) {
        if (button)
            button->RemoveAllListeners(this);
    }
    if (chipNavigationButton)
        chipNavigationButton->RemoveListener(this, &ChipStrip::OnChipNavigationClicked);
    QObject::disconnect(scrollWatch);
}

// Marks the 10 chip directly, because SelectChip does nothing while betting is closed and would
// also play a sound. selectedChip needs no change, as it starts at 10.
void ChipStrip::SelectFirstChip() {
    selectedChipButton = chip10Button;
    SetChipVisualInstant(chip10Button, true);
}

void ChipStrip::SelectChip(int amount, Button* button) {
    if (!table->round.bettingOpen)
        return;
    selectedChip = amount;
    if (GameAudioManager* audio = GameAudioManager::Instance())
        audio->PlayChipSelect();
    if (selectedChipButton && selectedChipButton != button)
        Spawn(AnimateChipSelection(selectedChipButton, false));
    selectedChipButton = button;
    Spawn(AnimateChipSelection(button, true));
}

void ChipStrip::SetChipVisualInstant(Button* button, bool selected) {
    if (button)
        button->SetScale(selected ? selectedChipScale : 1.0f);
}

// Starts from the present scale, so a chip caught halfway through another change does not jump. At
// 0.016 s a frame the tenth step reaches 0.16 s, passes the 0.15 s limit and ends the loop; the
// exact target is set after it.
Routine ChipStrip::AnimateChipSelection(QPointer<Button> button, bool selected) {
    if (!button)
        co_return;
    const QVector2D start = button->Scale();
    const float size = selected ? selectedChipScale : 1.0f;
    const QVector2D target(size, size);
    for (float elapsed = 0; button;) {
        elapsed += FrameTime();
        button->SetScale(start + (target - start) * SmoothStep(elapsed / 0.15f));
        if (elapsed >= 0.15f)
            break;
        co_await NextFrame();
    }
    if (button)
        button->SetScale(target);
}

Picture* ChipStrip::GetChipImage(Button* chip) const {
    if (!chip)
        return nullptr;
    for (Picture* picture : chip->FindAllInChildren<Picture>(true)) {
        if (!picture->GetSprite().isEmpty())
            return picture;
    }
    return nullptr;
}

// The result is empty both for an amount without a chip, such as 200, which is logged, and for a
// chip that shows no picture, which is not.
QUrl ChipStrip::GetChipSpriteForAmount(int amount) const {
    const auto buttons = GetChipButtons();
    for (std::size_t i = 0; i < Amounts.size(); ++i) {
        if (Amounts[i] == amount && buttons[i]) {
            const Picture* picture = GetChipImage(buttons[i]);
            return picture ? picture->GetSprite() : QUrl();
        }
    }
    Log::Warning(QStringLiteral("No exact chip for amount: %1").arg(amount));
    return {};
}

void ChipStrip::OnChipNavigationClicked() {
    if (!chipScrollView || chipScrollAnimationRoutine.Running())
        return;
    chipScrollView->StopMovement();
    Start(chipScrollAnimationRoutine, ScrollTo(chipShowingPreviousArrow ? 0.0f : 1.0f));
}

Routine ChipStrip::ScrollTo(float target) {
    QPointer<ScrollView> view = chipScrollView;
    if (!view) {
        chipScrollAnimationRoutine.Clear();
        co_return;
    }
    // The flag stays up through the whole scroll and falls only after the final position is set;
    // otherwise passing chipArrowSwitchPoint would turn the arrow midway.
    chipProgrammaticScroll = true;
    if (chipNavigationButton)
        chipNavigationButton->SetInteractable(false);
    const float start = float(view->HorizontalNormalizedPosition());
    // The floor of 0.05 s keeps the division below defined when the scene sets a duration of 0.
    const float duration = std::max(chipScrollAnimationDuration, 0.05f);
    for (float elapsed = 0; view;) {
        elapsed += FrameTime();
        view->SetHorizontalNormalizedPosition(start + (target - start) * SmoothStep(elapsed / duration));
        if (elapsed >= duration)
            break;
        co_await NextFrame();
    }
    if (view)
        view->SetHorizontalNormalizedPosition(target);
    chipProgrammaticScroll = false;
    if (target >= 0.99f)
        SetChipNavigationArrow(true);
    else if (target <= 0.01f)
        SetChipNavigationArrow(false);
    RestartChipArrowAnimation();
    if (chipNavigationButton)
        chipNavigationButton->SetInteractable(true);
    chipScrollAnimationRoutine.Clear();
}

void ChipStrip::SetChipNavigationArrow(bool previous) {
    chipShowingPreviousArrow = previous;
    if (!chipArrowIcon)
        return;
    chipArrowIcon->SetAnchoredPosition(chipArrowHomePosition);
    chipArrowIcon->SetRotation({0, 0, previous ? 180.0f : 0.0f});
}

// The loop copies the home position when it starts and reads the direction once per cycle, so a
// turn of the arrow shows at once only through a restart. Stopping can leave the arrow mid-swing,
// hence the move home.
void ChipStrip::RestartChipArrowAnimation() {
    chipArrowAnimationRoutine.Stop();
    if (chipArrowIcon)
        chipArrowIcon->SetAnchoredPosition(chipArrowHomePosition);
    Start(chipArrowAnimationRoutine, AnimateChipArrowLoop());
}

Routine ChipStrip::AnimateChipArrowLoop() {
    QPointer<SceneObject> arrow = chipArrowIcon;
    const QPointF home = chipArrowHomePosition;
    // A leg of no length would go out and back within one frame, for ever: the arrow rests instead. The length
    // is read each cycle, as the scene may change it.
    for (float leg = chipArrowMoveDuration; arrow && leg > 0; leg = chipArrowMoveDuration) {
        // With home at x 20 and a distance of 6 the arrow swings to 26 and back, or to 14 when it
        // points back.
        const QPointF away =
            home + QPointF(chipShowingPreviousArrow ? -chipArrowMoveDistance : chipArrowMoveDistance, 0);
        const QPointF legs[][2] = {{home, away}, {away, home}};
        for (const auto& [from, to] : legs) {
            for (float elapsed = 0; arrow && elapsed < leg;) {
                elapsed += FrameTime();
                arrow->SetAnchoredPosition(from + (to - from) * SmoothStep(elapsed / leg));
                co_await NextFrame();
            }
        }
        if (arrow)
            arrow->SetAnchoredPosition(home);
    }
    chipArrowAnimationRoutine.Clear();
}

void ChipStrip::OnChipScrollValueChanged() {
    if (!chipScrollView || chipProgrammaticScroll)
        return;
    const bool previous = chipScrollView->HorizontalNormalizedPosition() >= chipArrowSwitchPoint;
    // A drag reports many small moves; going on only when the side changes keeps the bob from
    // restarting at each of them.
    if (previous == chipShowingPreviousArrow)
        return;
    SetChipNavigationArrow(previous);
    RestartChipArrowAnimation();
}

void ChipStrip::StopRoutines() {
    chipScrollAnimationRoutine.Stop();
    chipArrowAnimationRoutine.Stop();
}
