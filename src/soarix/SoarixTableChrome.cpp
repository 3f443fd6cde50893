/*
 * Answers the buttons and taps around the table by switching scene objects on and off, mostly
 * through SetObjectActive. Popups of the history, bet and feedback parts are reached through the
 * shared table, so closing them here acts on those parts too. The audio icons are set from
 * GameAudioManager's state after a toggle and when the menu opens; no copy of that state is kept
 * here. Cached, changed and default profile pictures all end in ShowProfileSprite.
 */
#include "soarix/SoarixTableChrome.h"

#include "base/Log.h"
#include "common/GameAudioManager.h"
#include "common/UserProfileCache.h"
#include "engine/Engine.h"
#include "soarix/SoarixGameManager.h"

namespace {

GameAudioManager* Audio() { return GameAudioManager::Instance(); }

}  // namespace

void SoarixTableChrome::ListenToButtons(bool listen) {
    if (listen && musicButton)
        musicButton->SetInteractable(true);
    else if (listen)
        Log::Error(QStringLiteral("SOARIX: music button missing."));
    Button::Listen(this,
                   {{moreButton, &SoarixTableChrome::ToggleMoreMenu},
                    {ruleButton, &SoarixTableChrome::OpenRules},
                    {musicButton, &SoarixTableChrome::ToggleMusic},
                    {soundButton, &SoarixTableChrome::ToggleSound}},
                   listen);
}

void SoarixTableChrome::HideAllPanels() {
    SetObjectActive(table->history.historyPopupPanel, false);
    SetObjectActive(loadingPanel, false);
    SetObjectActive(table->feedback.winPopupPanel, false);
    table->bet.HideMessage();
    CloseMoreMenu();
}

void SoarixTableChrome::CheckOutsideClick() {
    const FrameInput& input = Engine::Current()->Input();
    if (input.pointerPressed)
        HandleOutsideClick(input.pointerPosition);
}

// The history popup goes first: while it is open no press reaches the menu, and a press inside it
// does nothing here. With both open, one press outside closes the popup and a second one the menu.
void SoarixTableChrome::HandleOutsideClick(QPointF windowPoint) {
    if (table->history.historyPopupPanel && table->history.historyPopupPanel->ActiveInHierarchy()) {
        SoarixHistoryPanel* panel = table->history.historyPanelController;
        if (panel && panel->Object() && !panel->Object()->ContainsWindowPoint(windowPoint))
            CloseAllPopups();
        return;
    }
    SceneObject* menu = moreMenuPanel;
    if (!menu || !menu->ActiveInHierarchy() || menu->ContainsWindowPoint(windowPoint))
        return;
    // The more button closes the menu by its own click; closing it here too would let that click reopen it.
    if (moreButton && moreButton->ContainsWindowPoint(windowPoint))
        return;
    CloseMoreMenu();
}

// The controller closes its own side first; the panel is then hidden directly, which also covers a
// table without a controller. The more menu and the loading panel are left as they are, unlike in
// HideAllPanels.
void SoarixTableChrome::CloseAllPopups() {
    if (table->history.historyPanelController)
        table->history.historyPanelController->CloseHistory();
    SetObjectActive(table->history.historyPopupPanel, false);
    table->bet.HideMessage();
}

void SoarixTableChrome::ToggleMoreMenu() {
    SceneObject* menu = moreMenuPanel;
    if (!menu)
        return;
    menu->SetActive(!menu->ActiveSelf());
    // Read again after the switch, so that this runs on opening only. The icons are refreshed
    // because the audio settings may have changed while the menu was closed.
    if (menu->ActiveSelf()) {
        menu->SetAsLastSibling();
        UpdateMusicIcons();
        UpdateSoundIcons();
    }
}

void SoarixTableChrome::UpdateMusicIcons() {
    if (GameAudioManager* audio = Audio()) {
        SetObjectActive(musicOnIcon, audio->IsMusicOn());
        SetObjectActive(musicOffIcon, !audio->IsMusicOn());
    }
}

void SoarixTableChrome::UpdateSoundIcons() {
    if (GameAudioManager* audio = Audio()) {
        SetObjectActive(soundOnIcon, audio->IsSoundOn());
        SetObjectActive(soundOffIcon, !audio->IsSoundOn());
    }
}

void SoarixTableChrome::ToggleMusic() {
    GameAudioManager* audio = Audio();
    if (!audio)
        return Log::Error(QStringLiteral("SOARIX: GameAudioManager not found."));
    audio->ToggleMusic();
    UpdateMusicIcons();
}

void SoarixTableChrome::ToggleSound() {
    GameAudioManager* audio = Audio();
    if (!audio)
        return Log::Warning(QStringLiteral("SOARIX: GameAudioManager not found."));
    audio->SetSoundEnabled(!audio->IsSoundOn());
    UpdateSoundIcons();
}

void SoarixTableChrome::OpenRules() {
    CloseMoreMenu();
    CommonRulesPopup* rules = commonRulesPopup;
    // The popup that the search finds is kept, so that later calls need not search again.
    if (!rules)
        rules = commonRulesPopup = Engine::Current()->FindFirst<CommonRulesPopup>();
    if (!rules)
        return Log::Error(QStringLiteral("SOARIX: CommonRulesPopup not found."));
    SceneObject* sheet = rules->Object();
    // An object under an inactive parent stays hidden, so the whole chain up to the root is
    // switched on before the sheet is opened.
    for (SceneObject* parent = sheet->Parent(); parent; parent = parent->Parent())
        SetObjectActive(parent, true);
    SetObjectActive(sheet, true);
    sheet->SetAsLastSibling();
    rules->Open(CommonRulesPopup::GameType::Soarix);
}

void SoarixTableChrome::LoadCachedProfileImage() {
    if (!profileImage)
        return;
    // The cached picture wins over the default; with neither, the image keeps what it shows.
    const Texture cached = UserProfileCache::ProfileSprite();
    if (!cached.IsNull())
        ShowProfileSprite(cached);
    else if (!defaultProfileSprite.isEmpty())
        ShowProfileSprite(defaultProfileSprite);
}

void SoarixTableChrome::HandleProfileImageChanged(const Texture& sprite) {
    if (profileImage && !sprite.IsNull())
        ShowProfileSprite(sprite);
}

void SoarixTableChrome::CloseMoreMenu() { SetObjectActive(moreMenuPanel, false); }

void SoarixTableChrome::ShowLoading() { SetObjectActive(loadingPanel, true); }

void SoarixTableChrome::HideLoading() { SetObjectActive(loadingPanel, false); }

void SoarixTableChrome::ShowProfileSprite(const Texture& picture) {
    // Stored before its address is handed on, so that the address stays good while it is shown.
    // The overload for a plain address leaves shownProfile alone.
    shownProfile = picture;
    ShowProfileSprite(picture.Url());
}

void SoarixTableChrome::ShowProfileSprite(const QUrl& sprite) {
    if (!profileImage)
        return;
    profileImage->SetSprite(sprite);
    profileImage->SetPreserveAspect(true);
}
