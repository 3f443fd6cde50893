/*
 * Runs the controls around the table: the avatar, the music and sound switches, the sliding menu,
 * the rules, wallet and full history popups, and the lock that disables the table's buttons while
 * a popup is open. Clicks arrive through the listeners wired in AddListeners. The outside tap
 * check, the history fallback and the popup lock instead look at the state of the current frame,
 * so they need a call in each frame. SetupMoreMenu has to run before the menu is first opened,
 * because it measures the two positions the slide runs between.
 */
#include "dragon_tiger/TableChrome.h"

#include "base/Log.h"
#include "common/GameAudioManager.h"
#include "common/UserProfileCache.h"
#include "dragon_tiger/DragonTigerGameManager.h"
#include "dragon_tiger/FullHistoryPanelController.h"
#include "engine/Engine.h"
#include "ui/FadeGroup.h"

namespace {

double RealNow() { return Engine::Current()->RealtimeSinceStartup(); }

// The parents come first, since an active object under an inactive parent still does not show. The
// last step raises the object among its own siblings only.
void BringToFront(SceneObject* object) {
    ActivatePopupParents(object);
    object->SetActive(true);
    object->SetAsLastSibling();
}

// A press of the mouse's left button or of the primary touch in this frame, in window pixels.
std::optional<QPointF> PressThisFrame() {
    const FrameInput& input = Engine::Current()->Input();
    if (!input.pointerPressed)
        return std::nullopt;
    return input.pointerPosition;
}

void SetObjectActive(SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

bool ActiveInHierarchy(const SceneObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

// Compares names without regard to case and returns the first match, root by root, so of several
// objects with one name the earliest wins. Null when there is none. It walks whole trees, which is
// why the history button keeps the object it finds.
SceneObject* FindNamedInScenes(const QString& name) {
    for (SceneObject* root : Engine::Current()->Roots()) {
        for (SceneObject* object : root->FindAllInChildren<SceneObject>(true)) {
            if (object->Name().compare(name, Qt::CaseInsensitive) == 0)
                return object;
        }
    }
    return nullptr;
}

// Switches on the ancestors only, not the object itself. A null object does nothing.
void ActivatePopupParents(SceneObject* object) {
    for (SceneObject* parent = object ? object->Parent() : nullptr; parent; parent = parent->Parent()) {
        if (!parent->ActiveSelf())
            parent->SetActive(true);
    }
}

void TableChrome::AddListeners() {
    // Pairs each button with its handler; buttons absent from the scene are skipped. A button
    // added here must be added to the list in RemoveListeners too, or its listener stays behind.
    const std::pair<Button*, void (TableChrome::*)()> wiring[] = {
        {moreButton, &TableChrome::ToggleMoreMenu},
        {ruleButton, &TableChrome::OnRuleClicked},
        {musicButton, &TableChrome::ToggleMusic},
        {soundButton, &TableChrome::ToggleSound},
        {profileButton, &TableChrome::OnProfileButtonClicked},
        {shopButton, &TableChrome::OnAddCoinClicked},
        {historyButton, &TableChrome::OnHistoryButtonClicked},
        {fullHistoryCloseButton, &TableChrome::CloseFullHistoryPanel},
    };
    for (const auto& [button, handler] : wiring) {
        if (button)
            button->AddListener(this, handler);
    }
    // This event belongs to the profile cache class and not to this table, so it has to be
    // unhooked separately from the buttons.
    UserProfileCache::OnProfileImageChanged.Add(this, &TableChrome::HandleProfileImageChanged);
}

void TableChrome::RemoveListeners() {
    for (Button* button :
         {moreButton.data(), ruleButton.data(), musicButton.data(), soundButton.data(), profileButton.data(),
          shopButton.data(), historyButton.data(), fullHistoryCloseButton.data()}) {
        if (button)
            button->RemoveAllListeners(this);
    }
    UserProfileCache::OnProfileImageChanged.Remove(this, &TableChrome::HandleProfileImageChanged);
}

// --- Avatar

void TableChrome::SetupPlayerProfile() {
    if (!profileImage)
        return;
    // A picture already in the cache wins over the default sprite. One that arrives later comes in
    // through HandleProfileImageChanged.
    const Texture cached = UserProfileCache::ProfileSprite();
    if (!cached.IsNull()) {
        shownProfile = cached;
        ShowProfileSprite(cached.Url());
        Log::Info(QStringLiteral("DRAGON TIGER PROFILE -> CACHE IMAGE"));
    } else if (!defaultProfileSprite.isEmpty()) {
        ShowProfileSprite(defaultProfileSprite);
    }
}

void TableChrome::HandleProfileImageChanged(const Texture& picture) {
    // An empty picture is ignored, so the avatar shown so far stays.
    if (!profileImage || picture.IsNull())
        return;
    shownProfile = picture;
    ShowProfileSprite(picture.Url());
    Log::Info(QStringLiteral("DRAGON TIGER PROFILE IMAGE UPDATED"));
}

void TableChrome::ShowProfileSprite(const QUrl& sprite) {
    profileImage->SetSprite(sprite);
    profileImage->SetPreserveAspect(true);
}

// --- Music and sound

void TableChrome::UpdateMusicIcons() {
    const GameAudioManager* audio = GameAudioManager::Instance();
    // Without an audio manager the music counts as off, and the off icon shows.
    const bool on = audio && audio->IsMusicOn();
    SetObjectActive(musicOnIcon, on);
    SetObjectActive(musicOffIcon, !on);
}

void TableChrome::UpdateSoundIcons() {
    const GameAudioManager* audio = GameAudioManager::Instance();
    const bool on = audio && audio->IsSoundOn();
    SetObjectActive(soundOnIcon, on);
    SetObjectActive(soundOffIcon, !on);
}

void TableChrome::ToggleMusic() {
    GameAudioManager* audio = GameAudioManager::Instance();
    if (!audio)
        return Log::Warning(QStringLiteral("DragonTigerGameManager: GameAudioManager nahi mila."));
    // The manager changes its state first, because the icons are then read back from it.
    audio->ToggleMusic();
    UpdateMusicIcons();
    if (musicButton)
        table->Spawn(table->tweens.ButtonClickAnimation(musicButton.data(), table->buttonClickDuration));
}

void TableChrome::ToggleSound() {
    GameAudioManager* audio = GameAudioManager::Instance();
    if (!audio)
        return Log::Warning(QStringLiteral("DragonTigerGameManager: GameAudioManager nahi mila."));
    audio->ToggleSound();
    UpdateSoundIcons();
    if (soundButton)
        table->Spawn(table->tweens.ButtonClickAnimation(soundButton.data(), table->buttonClickDuration));
}

// --- More menu

void TableChrome::SetupMoreMenu() {
    moreMenuOpen = ignoreOutsideTap = false;
    if (moreMenuPanel) {
        // The layout is brought up to date first so that the position read next is the laid-out
        // one. The panel must stand at its open place here, since that place is stored as the
        // shown position.
        Engine::Current()->UpdateLayouts();
        moreMenuShownPosition = moreMenuPanel->AnchoredPosition();
        // With a shown x of 100 and an offset of 300 the menu waits at 400 and slides back to 100.
        moreMenuHiddenPosition = moreMenuShownPosition + QPointF(moreMenuSlideOffset, 0);
        moreMenuPanel->SetAnchoredPosition(moreMenuHiddenPosition);
        moreMenuPanel->SetScale(1);
        moreMenuPanel->SetActive(false);
    }
    if (commonRulesPopup)
        commonRulesPopup->Close();
}

void TableChrome::ToggleMoreMenu() { moreMenuOpen ? CloseMoreMenu() : OpenMoreMenu(); }

void TableChrome::OpenMoreMenu() {
    if (!moreMenuPanel)
        return;
    // Outside taps are ignored at first, so the press that opens the menu cannot close it as well.
    moreMenuOpen = ignoreOutsideTap = true;
    moreMenuAnimationRoutine.Stop();
    moreMenuPanel->SetActive(true);
    moreMenuPanel->SetAsLastSibling();
    moreMenuPanel->SetAnchoredPosition(moreMenuHiddenPosition);
    // The icons are read afresh at each opening, as the settings may have been changed elsewhere.
    UpdateMusicIcons();
    UpdateSoundIcons();
    Start(moreMenuAnimationRoutine, AnimateMoreMenuSlide(moreMenuHiddenPosition, moreMenuShownPosition, false));
    // The delay and the end of the slide both lift the ignore flag, so outside taps count from
    // whichever comes first.
    Start(outsideTapRoutine, EnableOutsideTapCheck());
}

void TableChrome::CloseMoreMenu() {
    if (!moreMenuOpen)
        return;
    moreMenuOpen = false;
    ignoreOutsideTap = true;
    // When the panel is not showing there is nothing to slide; the menu is merely marked as
    // closed.
    if (!ActiveInHierarchy(moreMenuPanel))
        return;
    // Otherwise the opening delay could run out during the closing slide and lift the ignore flag
    // early.
    outsideTapRoutine.Stop();
    // Starts from where the panel is now, so closing a half-open menu does not make it jump.
    Start(moreMenuAnimationRoutine,
          AnimateMoreMenuSlide(moreMenuPanel->AnchoredPosition(), moreMenuHiddenPosition, true));
}

Routine TableChrome::AnimateMoreMenuSlide(QPointF start, QPointF target, bool hide) {
    QPointer<SceneObject> menu = moreMenuPanel.data();
    // A duration of zero or less skips the loop, and with it the division, and the menu lands at
    // once. The loop also ends if the panel is destroyed.
    for (float elapsed = 0; menu && elapsed < moreMenuAnimationDuration;) {
        elapsed += Engine::Current()->UnscaledDeltaTime();
        const float t = std::clamp(elapsed / moreMenuAnimationDuration, 0.0f, 1.0f);
        // Slow at both ends: a quarter of the time gives 3 * 0.0625 - 2 * 0.015625 = 0.156 of the
        // way, half the time gives half.
        menu->SetAnchoredPosition(start + (target - start) * (3 * t * t - 2 * t * t * t));
        co_await NextFrame();
    }
    if (menu) {
        menu->SetAnchoredPosition(target);
        // Hidden only after the slide out; switching it off earlier would cut the movement short.
        if (hide)
            menu->SetActive(false);
    }
    ignoreOutsideTap = false;
}

Routine TableChrome::EnableOutsideTapCheck() {
    co_await WaitSeconds(moreMenuOpenDelay, TimeBase::Unscaled);
    ignoreOutsideTap = false;
}

void TableChrome::CheckMoreMenuOutsideTap() {
    if (!moreMenuOpen || ignoreOutsideTap || !moreMenuPanel)
        return;
    const auto point = PressThisFrame();
    // A press on the panel itself is left to the buttons in it.
    if (!point || moreMenuPanel->ContainsWindowPoint(*point))
        return;
    // The more button closes the menu by its own click; closing it here too would let that click reopen it.
    if (moreButton && moreButton->ContainsWindowPoint(*point))
        return;
    CloseMoreMenu();
}

// --- Popups

void TableChrome::OnRuleClicked() {
    CloseMoreMenu();
    // Looked up once if the scene did not assign it, then kept for later clicks.
    if (!commonRulesPopup)
        commonRulesPopup = Engine::Current()->FindFirst<CommonRulesPopup>();
    if (!commonRulesPopup)
        return Log::Error(QStringLiteral("CommonRulesPopup scene me nahi mila."));
    // Parents and panel are made active before Open, so the popup opens on an object that is
    // already showing.
    BringToFront(commonRulesPopup->Object());
    commonRulesPopup->Open(CommonRulesPopup::GameType::DragonTiger);
    Log::Info(QStringLiteral("DRAGON TIGER RULES POPUP OPEN"));
}

void TableChrome::OnProfileButtonClicked() {
    // The profile panel is not placed in this scene yet.
    Log::Error(QStringLiteral("ProfilePanelManager assign nahi hai."));
}

void TableChrome::OnAddCoinClicked() {
    if (shopButton)
        table->Spawn(table->tweens.ButtonClickAnimation(shopButton.data(), table->buttonClickDuration));
    if (!walletPanel)
        return Log::Error(QStringLiteral("DragonTiger: WalletPanel assign nahi hai."));
    BringToFront(walletPanel);
    // Searches inside the panel first and through the whole scene only if that finds nothing. The
    // result is kept.
    if (!walletPanelManager)
        walletPanelManager = walletPanel->FindInChildren<WalletPanelManager>(true);
    if (!walletPanelManager)
        walletPanelManager = Engine::Current()->FindFirst<WalletPanelManager>();
    if (!walletPanelManager)
        return Log::Error(QStringLiteral("DragonTiger: WalletPanelManager nahi mila."));
    walletPanelManager->OpenDepositPage();
    // Hands over the table's own balance. Where the double has no decimal form, a default Decimal
    // is passed instead.
    walletPanelManager->SetWalletBalance(Decimal::FromDouble(table->betting.balance).value_or(Decimal()));
    Log::Info(QStringLiteral("DRAGON TIGER WALLET OPEN -> ") + walletPanel->Name());
}

// A snapshot of which popups are up, shared by the input lock and the history fallback. The first
// flag is fixed at false. The rules popup is asked for its own state, while the other two count as
// open when they are active in the hierarchy.
TableChrome::Popups TableChrome::OpenPopups() const {
    return {false, ActiveInHierarchy(walletPanel), commonRulesPopup && commonRulesPopup->IsOpen(),
            ActiveInHierarchy(fullHistoryPanel)};
}

// --- Full history

FullHistoryPanelController* TableChrome::HistoryController() {
    if (!fullHistoryPanelController)
        fullHistoryPanelController = Engine::Current()->FindFirst<FullHistoryPanelController>();
    return fullHistoryPanelController;
}

void TableChrome::OnHistoryButtonClicked() {
    const double now = RealNow();
    // One press can arrive twice, from the button's listener and from the pointer fallback, and
    // this lets only the first through. A request turned away does not move the stored time, so
    // repeated presses cannot extend the wait.
    if (now - lastHistoryOpenRequestTime < historyOpenDebounceSeconds)
        return;
    lastHistoryOpenRequestTime = now;
    Log::Info(QStringLiteral("DRAGON TIGER -> HISTORY BUTTON CLICK RECEIVED"));
    if (historyButton)
        table->Spawn(table->tweens.ButtonClickAnimation(historyButton.data(), table->buttonClickDuration));
    if (!fullHistoryPanel)
        fullHistoryPanel = FindNamedInScenes(QStringLiteral("FullHistoryPanel"));
    if (!fullHistoryPanel)
        return Log::Error(QStringLiteral("DRAGON TIGER -> FullHistoryPanel scene me nahi mila."));
    ForceOpenFullHistoryPanelVisual();
    // The panel is already showing by now; the controller adds its own opening work. Without a
    // controller the panel simply stays open as it is.
    if (FullHistoryPanelController* controller = HistoryController()) {
        controller->Open();
        Log::Info(QStringLiteral("DRAGON TIGER -> FullHistoryPanelController.Open() CALLED"));
    } else {
        Log::Warning(
            QStringLiteral("DRAGON TIGER -> FullHistoryPanelController nahi mila. Panel direct mode me open "
                           "kiya gaya hai."));
    }
    // Applied once more after Open, so the panel ends up in front, at full scale and unfaded even
    // if the controller changed any of that.
    ForceOpenFullHistoryPanelVisual();
    Log::Info(QStringLiteral("DRAGON TIGER -> FULL HISTORY FINAL STATE | activeSelf=%1 | activeInHierarchy=%2 | "
                             "sibling=%3")
                  .arg(fullHistoryPanel->ActiveSelf())
                  .arg(fullHistoryPanel->ActiveInHierarchy())
                  .arg(fullHistoryPanel->SiblingIndex()));
}

void TableChrome::ForceOpenFullHistoryPanelVisual() {
    if (!fullHistoryPanel)
        return;
    BringToFront(fullHistoryPanel);
    fullHistoryPanel->SetScale(1);
    fullHistoryPanel->SetRotation({});
    // Goes through the panel and all its ancestors, because a faded group further up would hide
    // the panel just the same.
    for (SceneObject* object = fullHistoryPanel; object; object = object->Parent()) {
        if (auto* fade = object->GetComponent<FadeGroup>())
            fade->SetShown(true);
    }
    Engine::Current()->UpdateLayouts();
}

void TableChrome::CloseFullHistoryPanel() {
    if (historyButton)
        historyButton->SetInteractable(true);
    // A controller, once found, does the whole closing itself; the lines below serve only a panel
    // opened without one.
    if (FullHistoryPanelController* controller = HistoryController())
        return controller->Close();
    SetObjectActive(fullHistoryPanel, false);
    Log::Info(QStringLiteral("DRAGON TIGER -> FULL HISTORY PANEL CLOSED"));
}

// Opens the history from the raw pointer press when it falls on the button, whether or not the
// button is interactable; that state is only logged. It does nothing while the history panel is
// already showing.
void TableChrome::CheckHistoryButtonPointerFallback() {
    if (!historyButton || ActiveInHierarchy(fullHistoryPanel))
        return;
    // A press on a popup that covers the button is the popup's.
    const Popups open = OpenPopups();
    if (open.profile || open.wallet || open.rules)
        return;
    const auto point = PressThisFrame();
    if (!point || !historyButton->ContainsWindowPoint(*point))
        return;
    Log::Info(QStringLiteral("DRAGON TIGER -> HISTORY POINTER FALLBACK HIT | ButtonInteractable=%1")
                  .arg(historyButton->Interactable()));
    OnHistoryButtonClicked();
}

// --- Input lock

void TableChrome::UpdatePopupInputLock() {
    if (!lockGameplayInputWhenPopupOpen)
        return;
    const Popups open = OpenPopups();
    const bool locked = open.profile || open.wallet || open.rules || open.fullHistory;
    // Acts only when the state changes. A second lock in a row would store the buttons as
    // disabled, and unlocking would then leave them so. Going from one popup straight to another
    // therefore keeps the first stored states.
    if (locked == popupInputLocked)
        return;
    popupInputLocked = locked;
    SetGameplayButtonsInteractable(!locked);
    Log::Info(QStringLiteral("POPUP INPUT LOCK -> Profile: %1 | Wallet: %2 | Rules: %3 | FullHistory: %4")
                  .arg(open.profile)
                  .arg(open.wallet)
                  .arg(open.rules)
                  .arg(open.fullHistory));
}

// Locking stores each button's state and disables it; unlocking puts the stored state back. A chip
// button that was disabled before the popup opened thus stays disabled afterwards.
void TableChrome::SetGameplayButtonsInteractable(bool interactable) {
    const ChipStrip& chips = table->chips;
    // The history button and the history panel's close button are not in this list, so the panel
    // can still be closed during the lock.
    const QPointer<Button> locked[] = {
        table->backButton,   profileButton,       shopButton,           moreButton,           table->lobbyButton,
        ruleButton,          musicButton,         soundButton,          chips.chip10Button,   chips.chip50Button,
        chips.chip100Button, chips.chip500Button, chips.chip1000Button, chips.chip5000Button, chips.chip10000Button};
    for (Button* button : locked) {
        if (!button)
            continue;
        if (!interactable) {
            popupButtonStates.insert(button, button->Interactable());
            button->SetInteractable(false);
        } else if (popupButtonStates.contains(button)) {
            // A button with no stored state is left as it is, for instance one that did not exist
            // when the lock was set.
            button->SetInteractable(popupButtonStates.value(button));
        }
    }
    // Emptied so that the next lock starts from the states the buttons have then.
    if (interactable)
        popupButtonStates.clear();
    // The bet buttons follow the round, which may have opened or closed betting while the popup was up.
    const RoundFlow& round = table->round;
    table->betting.SetBetButtonsInteractable(interactable && round.bettingOpen && !round.betRequestRunning);
}
