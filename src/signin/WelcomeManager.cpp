/*
 * Runs the welcome screen's auth popup and the guest sign-in. Opening and closing the popup start
 * routines that scale it frame by frame, and while isAnimating is set, further button presses and
 * panel switches are ignored rather than queued. A guest sign-in posts the device's identity and
 * name; its answer either ends in HandleGuestFailure, which gives the buttons back, or stores the
 * session and loads the dashboard scene. Until then isGuestLoginRequestInProgress blocks a second
 * request and the opening of the login panel.
 */
#include "signin/WelcomeManager.h"

#include "base/ApiAnswer.h"
#include "base/Easing.h"
#include "base/Guid.h"
#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "common/UserProfileCache.h"
#include "engine/Engine.h"
#include "platform/Device.h"
#include "platform/PreferenceStore.h"
#include "signin/LoginPanelManager.h"

void WelcomeManager::OnStart() {
    if (loginButton) {
        // Removing before adding keeps one registration if OnStart runs again; two would run the
        // handler twice per click.
        loginButton->RemoveListener(this, &WelcomeManager::OpenLoginPanel);
        loginButton->AddListener(this, &WelcomeManager::OpenLoginPanel);
    }
    if (playAsGuestButton) {
        playAsGuestButton->RemoveListener(this, &WelcomeManager::PlayAsGuest);
        playAsGuestButton->AddListener(this, &WelcomeManager::PlayAsGuest);
    }
    // The screen starts from a known state whatever the scene left active: button row showing,
    // popup and both panels hidden, popup at full scale.
    isAnimating = false;
    if (buttonRow)
        buttonRow->SetActive(true);
    for (SceneObject* hidden : {authPopup.data(), loginPanel.data(), forgetPasswordPanel.data()}) {
        if (hidden)
            hidden->SetActive(false);
    }
    if (authPopupRect)
        authPopupRect->SetScale(1);
    ShowLoader(false);
}

void WelcomeManager::OnDestroy() {
    if (loginButton)
        loginButton->RemoveListener(this, &WelcomeManager::OpenLoginPanel);
    if (playAsGuestButton)
        playAsGuestButton->RemoveListener(this, &WelcomeManager::PlayAsGuest);
}

void WelcomeManager::ShowLoader(bool show) {
    if (loaderPanel)
        loaderPanel->SetActive(show);
    // The buttons mirror the loader: neither can be pressed while it shows, and hiding it enables
    // both again.
    for (Button* button : {loginButton.data(), playAsGuestButton.data()}) {
        if (button)
            button->SetInteractable(!show);
    }
}

LoginPanelManager* WelcomeManager::Get_loginPanelManager() const { return loginPanelManager.data(); }
void WelcomeManager::Set_loginPanelManager(LoginPanelManager* value) { loginPanelManager = value; }

void WelcomeManager::SetUpLoginPanel() {
    if (loginPanelManager)
        loginPanelManager->Setup(AuthMode::Login);
}

void WelcomeManager::OpenLoginPanel() {
    if (isAnimating || isGuestLoginRequestInProgress)
        return;
    Log::Info(QStringLiteral("Login Button Clicked"));
    // The guest flag is cleared as soon as the login panel opens, before any number is entered. A
    // guest sign-in that succeeds sets it back to 1.
    PreferenceStore::SetInt(QStringLiteral("IS_GUEST"), 0);
    PreferenceStore::Save();
    if (buttonRow)
        buttonRow->SetActive(false);
    if (authPopup)
        authPopup->SetActive(true);
    if (loginPanel)
        loginPanel->SetActive(true);
    if (forgetPasswordPanel)
        forgetPasswordPanel->SetActive(false);
    SetUpLoginPanel();
    popupRoutine.Start(this, OpenAnimation());
}

// Swaps the panels without an animation. The popup is activated too, so this also works when it
// was hidden.
void WelcomeManager::OpenForgetPasswordPanel() {
    if (isAnimating)
        return;
    Log::Info(QStringLiteral("Opening Forget Password Panel"));
    if (authPopup)
        authPopup->SetActive(true);
    if (loginPanel)
        loginPanel->SetActive(false);
    if (forgetPasswordPanel)
        forgetPasswordPanel->SetActive(true);
}

void WelcomeManager::BackToLoginPanel() {
    if (isAnimating)
        return;
    Log::Info(QStringLiteral("Back To Login Panel"));
    if (loginPanel)
        loginPanel->SetActive(true);
    if (forgetPasswordPanel)
        forgetPasswordPanel->SetActive(false);
    SetUpLoginPanel();
}

void WelcomeManager::CloseAuthPopup() {
    // Closing a popup that is already hidden does nothing, so the close animation cannot start
    // twice in a row.
    if (isAnimating || !authPopup || !authPopup->ActiveSelf())
        return;
    popupRoutine.Start(this, CloseAnimation());
}

// Grows the popup linearly from 0 to overshootScale, then settles it to 1. With the defaults,
// 0.125 s into the 0.25 s growth gives 1.05 * 0.5 = 0.525. Without a rect to scale it ends at once
// and isAnimating stays false, so the popup simply shows.
Routine WelcomeManager::OpenAnimation() {
    if (!authPopupRect)
        co_return;
    isAnimating = true;
    authPopupRect->SetScale(0);
    for (float timer = 0; timer < openDuration;) {
        timer += UnscaledDeltaTime();
        // The rect is tested again in each step because the reference may have become null while
        // the routine was suspended.
        if (authPopupRect)
            authPopupRect->SetScale(overshootScale * Clamp01(timer / openDuration));
        co_await NextFrame();
    }
    // The settle's first step runs in the frame step in which the growth ends.
    constexpr float settleDuration = 0.08f;
    for (float timer = 0; timer < settleDuration;) {
        timer += UnscaledDeltaTime();
        // Halfway through the settle the scale is 1.05 - 0.05 * 0.5 = 1.025 with the default
        // overshoot.
        if (authPopupRect)
            authPopupRect->SetScale(overshootScale + (1 - overshootScale) * Clamp01(timer / settleDuration));
        co_await NextFrame();
    }
    if (authPopupRect)
        authPopupRect->SetScale(1);
    isAnimating = false;
}

Routine WelcomeManager::CloseAnimation() {
    if (!authPopupRect) {
        CloseAtOnce();
        co_return;
    }
    isAnimating = true;
    // The shrink begins at the scale it finds, read from x alone because this class sets one scale
    // for both axes. From 1, half of closeDuration gives 0.5.
    const float start = authPopupRect->Scale().x();
    for (float timer = 0; timer < closeDuration;) {
        timer += UnscaledDeltaTime();
        if (authPopupRect)
            authPopupRect->SetScale(Lerp(start, 0, Clamp01(timer / closeDuration)));
        co_await NextFrame();
    }
    if (authPopupRect)
        authPopupRect->SetScale(0);
    // The popup is hidden while its scale is 0 and then put back to 1, so that
    // OpenForgetPasswordPanel, which does not animate, shows it at full size.
    CloseAtOnce();
    if (authPopupRect)
        authPopupRect->SetScale(1);
    isAnimating = false;
}

void WelcomeManager::CloseAtOnce() {
    for (SceneObject* hidden : {loginPanel.data(), forgetPasswordPanel.data(), authPopup.data()}) {
        if (hidden)
            hidden->SetActive(false);
    }
    if (buttonRow)
        buttonRow->SetActive(true);
}

QString WelcomeManager::GuestDeviceId() {
    // Trimming makes an id of nothing but spaces count as missing, here and for the stored one.
    const QString platformId = Device::Current()->UniqueId().trimmed();
    if (!platformId.isEmpty())
        return platformId;
    const QString stored = PreferenceStore::GetString(QStringLiteral("GUEST_DEVICE_ID"), QString()).trimmed();
    if (!stored.isEmpty())
        return stored;
    // Saved at once, so that later sign-ins find the same id and the device does not become a new
    // guest each time.
    const QString generated = NewGuidHex();
    PreferenceStore::SetString(QStringLiteral("GUEST_DEVICE_ID"), generated);
    PreferenceStore::Save();
    return generated;
}

void WelcomeManager::PlayAsGuest() {
    if (isAnimating || isGuestLoginRequestInProgress)
        return;
    Log::Info(QStringLiteral("Play As Guest Clicked"));
    // This check and the one for the client come before the flag and the loader are set, so an
    // early return leaves nothing to undo.
    if (dashboardSceneName.trimmed().isEmpty()) {
        Log::Error(QStringLiteral("Dashboard Scene Name is empty."));
        return;
    }
    ApiClient* client = ApiClient::Instance();
    if (!client) {
        Log::Error(QStringLiteral("WelcomeManager: ApiClient is missing; the guest sign-in cannot be sent."));
        return;
    }
    // Both ways out of the request clear this flag and the loader: HandleGuestAnswer first thing,
    // and HandleGuestFailure for an error that never reaches it.
    isGuestLoginRequestInProgress = true;
    ShowLoader(true);
    if (playAsGuestButton)
        playAsGuestButton->SetInteractable(false);

    const QString model = Device::Current()->Model().trimmed();
    // A blank model falls back to the device's name.
    GuestLoginRequest request{GuestDeviceId(), model.isEmpty() ? Device::Current()->Name() : model};
    const Json::Ordered body = {{"deviceId", request.deviceId.toStdString()},
                                {"deviceName", request.deviceName.toStdString()}};
    client->PostJson(
        ApiEndpoints::GuestLogin, body, this, [this](const QString& answer) { HandleGuestAnswer(answer); },
        [this](const ApiError& error) { HandleGuestFailure(error.message); }, false);
}

void WelcomeManager::HandleGuestAnswer(const QString& body) {
    isGuestLoginRequestInProgress = false;
    ShowLoader(false);
    const ApiAnswer answer(body);
    // An empty body gets the fixed message, while other plain text, such as "Bad gateway", is
    // passed on as it came.
    if (!answer.IsObject()) {
        // JSON that the reader refused is told by why: its text may be a megabyte of brackets.
        const QString trimmed = body.trimmed();
        if (trimmed.startsWith(u'{') || trimmed.startsWith(u'['))
            return HandleGuestFailure(answer.Error());
        return HandleGuestFailure(trimmed.isEmpty() ? QStringLiteral("Guest login failed.") : body);
    }
    if (!answer.Succeeded(WhenAbsent::Pass))
        return HandleGuestFailure(answer.Message(QStringLiteral("Guest login failed.")));
    // Gives the first of the paths that is found as trimmed text, or an empty string when none is,
    // so a missing token and a blank one are treated alike.
    const auto text = [&answer](std::initializer_list<std::string_view> paths) {
        const Json::Value* value = Json::FindFirst(answer.Root(), paths);
        return value ? Json::ToText(*value).trimmed() : QString();
    };
    // The token may stand at the top level or inside "data"; the paths are tried in this order, so
    // a top-level "token" wins.
    const QString accessToken = text({"token", "accessToken", "data.token", "data.accessToken"});
    const QString refreshToken = text({"refreshToken", "data.refreshToken"});
    ApiClient* client = ApiClient::Instance();
    // A guest who ends up with no token at all has not signed in: the lobby could make no request.
    if (accessToken.isEmpty() && (!client || !client->HasToken()))
        return HandleGuestFailure(QStringLiteral("Guest login failed."));
    // A token that the store refused would open a lobby whose every request goes out without it.
    if (!accessToken.isEmpty() && client && !client->SaveToken(accessToken))
        return HandleGuestFailure(QStringLiteral("Guest login failed."));
    // Nothing is written until the token checks have passed. SplashManager reads IS_LOGGED_IN at
    // the next start and then goes straight to the dashboard.
    PreferenceStore::SetInt(QStringLiteral("IS_LOGGED_IN"), 1);
    PreferenceStore::SetInt(QStringLiteral("IS_GUEST"), 1);
    // The previous player's id would hand this guest that player's payment links.
    PreferenceStore::DeleteKey(QStringLiteral("USER_ID"));
    if (!refreshToken.isEmpty())
        PreferenceStore::SetString(QStringLiteral("REFRESH_TOKEN"), refreshToken);
    PreferenceStore::Save();
    UserProfileCache::Clear();
    Engine::Current()->LoadScene(dashboardSceneName);
}

void WelcomeManager::HandleGuestFailure(const QString& error) {
    isGuestLoginRequestInProgress = false;
    ShowLoader(false);
    if (playAsGuestButton)
        playAsGuestButton->SetInteractable(true);
    Log::Info(QStringLiteral("Guest login failed: ") + error);
}
