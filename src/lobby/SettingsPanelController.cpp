/*
 * Drives the settings panel: it mirrors the music and sound switches into icons, shows policy
 * texts and ends the session on a confirmed logout. One content request serves all the texts; two
 * flags keep it from running twice at a time and from repeating once it has succeeded, while a
 * failed one may be tried again. The selected policy connects the popup with the request: it is
 * set when a policy opens and cleared when it closes, so an answer that arrives later knows which
 * text to draw, if any.
 */
#include "lobby/SettingsPanelController.h"

#include "base/ApiAnswer.h"
#include "base/Html.h"
#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "common/GameAudioManager.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"

namespace {

// Accepts null, so closing a popup that the scene leaves unset does nothing.
void Show(SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// The first active entry of one content list, cleaned, into `title` and `content`; the default title and ""
// when there is none.
void ReadEntry(const Json::Value& data, const char* key, const QString& defaultTitle, QString& title,
               QString& content) {
    // The defaults go in first, so text from an earlier load does not survive when the list is
    // missing, empty or without an active entry.
    title = defaultTitle;
    content.clear();
    const Json::Value* list = Json::Find(data, key);
    if (!list || !list->is_array() || list->empty()) {
        Log::Warning(defaultTitle + QStringLiteral(" content API me nahi mila."));
        return;
    }
    // The first active entry wins and later ones are ignored. Given an inactive entry followed by
    // two active ones, the second entry supplies the text; if it has no title, the default title
    // stays.
    for (const Json::Value& entry : *list) {
        if (!entry.is_object() || !Json::Bool(entry, "isActive"))
            continue;
        if (entry.contains("title"))
            title = Json::Text(entry, "title");
        content = Html::CleanContent(Json::Text(entry, "content"));
        return;
    }
    Log::Warning(defaultTitle + QStringLiteral(" ka active content nahi mila."));
}

}  // namespace

// The switch has no default branch, so a compiler can warn when a new policy type is not handled.
// None gives an empty title.
QString SettingsPanelController::DefaultTitle(PolicyType type) {
    switch (type) {
        case PolicyType::Terms:
            return QStringLiteral("Terms & Conditions");
        case PolicyType::Privacy:
            return QStringLiteral("Privacy Policy");
        case PolicyType::About:
            return QStringLiteral("About Us");
        case PolicyType::Contact:
            return QStringLiteral("Contact Us");
        case PolicyType::None:
            break;
    }
    return QString();
}

bool SettingsPanelController::IsOpen() const { return settingsPanel && settingsPanel->ActiveInHierarchy(); }

// Life ----------------------------------------------------------------------------------------------------

void SettingsPanelController::OnCreate() {
    // Without its panel the component switches itself off before any button is attached, so no tap
    // reaches a half-assembled panel.
    if (!settingsPanel) {
        Log::Error(QStringLiteral("SettingsPanelController: settingsPanel assign nahi hai."));
        SetEnabled(false);
        return;
    }
    // The switches are read before ApplyIcons, which draws from them. The panel itself is hidden
    // last, after both popups were closed.
    SyncSwitches();
    Listen(true);
    ApplyIcons();
    CloseLogoutConfirmation();
    ClosePolicyPopup();
    settingsPanel->SetActive(false);
}

void SettingsPanelController::OnDestroy() { Listen(false); }

// Attaching and detaching share this one list, so a button added here is also released in
// OnDestroy.
void SettingsPanelController::Listen(bool listen) {
    Button::Listen(this,
                   {{settingsCloseButton, &SettingsPanelController::Close},
                    {musicButton, &SettingsPanelController::ToggleMusic},
                    {soundButton, &SettingsPanelController::ToggleSound},
                    {logoutButton, &SettingsPanelController::OpenLogoutConfirmation},
                    {cancelButton, &SettingsPanelController::CloseLogoutConfirmation},
                    {confirmLogoutButton, &SettingsPanelController::ConfirmLogout},
                    {termsButton, &SettingsPanelController::OpenTerms},
                    {privacyButton, &SettingsPanelController::OpenPrivacy},
                    {aboutButton, &SettingsPanelController::OpenAbout},
                    {contactButton, &SettingsPanelController::OpenContact},
                    {policyCloseButton, &SettingsPanelController::ClosePolicyPopup}},
                   listen);
}

// The panel and its switches ------------------------------------------------------------------------------

void SettingsPanelController::Open() {
    if (!settingsPanel) {
        Log::Warning(QStringLiteral("SettingsPanelController: settingsPanel assign nahi hai."));
        return;
    }
    // The switches are read again at each opening, since the audio service or the store may have
    // changed since the last one.
    SyncSwitches();
    ApplyIcons();
    settingsPanel->SetActive(true);
    settingsPanel->SetAsLastSibling();
    // A reopened panel starts without a confirmation or policy left showing. Closing the policy
    // popup also clears the selection, so content that arrives afterwards is stored but not drawn
    // until a policy is opened.
    CloseLogoutConfirmation();
    ClosePolicyPopup();
    // A load that failed earlier gets another try here; one still running is left alone by
    // GetContentApi itself.
    if (!isContentLoaded)
        GetContentApi();
}

void SettingsPanelController::Close() {
    CloseLogoutConfirmation();
    ClosePolicyPopup();
    Show(settingsPanel, false);
}

// Nothing plays in the lobby, whatever the switches say.
void SettingsPanelController::SyncSwitches() {
    // The audio service is the authority when it exists, and the stored values are not consulted
    // then.
    if (GameAudioManager* audio = GameAudioManager::Instance()) {
        audio->EnterDashboardMode();
        isMusicOn = audio->IsMusicOn();
        isSoundOn = audio->IsSoundOn();
        return;
    }
    // A key that was never stored reads as 0, so both switches start off. Only the exact value 1
    // means on.
    isMusicOn = PreferenceStore::GetInt(QLatin1String(MusicKey), 0) == 1;
    isSoundOn = PreferenceStore::GetInt(QLatin1String(SoundKey), 0) == 1;
}

void SettingsPanelController::ApplyIcons() {
    if (musicIcon)
        musicIcon->SetSprite(isMusicOn ? musicOnSprite : musicOffSprite);
    if (soundIcon)
        soundIcon->SetSprite(isSoundOn ? soundOnSprite : soundOffSprite);
}

// The audio service keeps the switch when there is one; else the store does.
void SettingsPanelController::Toggle(bool& isOn, const char* key, void (GameAudioManager::*toggle)(),
                                     bool (GameAudioManager::*read)() const, const QString& logLine) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) {
        (audio->*toggle)();
        // The new state is read back from the service instead of being flipped here, so the icon
        // shows what the service really holds.
        isOn = (audio->*read)();
    } else {
        isOn = !isOn;
        // Stored as 1 or 0, the form in which SyncSwitches reads it back, and saved at once.
        PreferenceStore::SetInt(QLatin1String(key), isOn ? 1 : 0);
        PreferenceStore::Save();
    }
    ApplyIcons();
    Log::Info(logLine + (isOn ? "ON" : "OFF"));
}

void SettingsPanelController::ToggleMusic() {
    Toggle(isMusicOn, MusicKey, &GameAudioManager::ToggleMusic, &GameAudioManager::IsMusicOn,
           QStringLiteral("DASHBOARD MUSIC SETTING -> "));
}

void SettingsPanelController::ToggleSound() {
    Toggle(isSoundOn, SoundKey, &GameAudioManager::ToggleSound, &GameAudioManager::IsSoundOn,
           QStringLiteral("DASHBOARD SOUND SETTING -> "));
}

// Content -------------------------------------------------------------------------------------------------

void SettingsPanelController::LoadAllContent() {
    if (!isContentLoaded && !isContentLoading)
        GetContentApi();
}

void SettingsPanelController::GetContentApi() {
    if (isContentLoading)
        return;
    ApiClient* client = ApiClient::Instance();
    if (!client) {
        Log::Error(QStringLiteral("SettingsPanelController: ApiClient nahi mila."));
        return;
    }
    // Set before the request goes out, so that an answer arriving within the call would still be
    // the last to write the flag. Both callbacks clear it; otherwise no later load could start.
    isContentLoading = true;
    client->Get(
        ApiEndpoints::GetAllContent, this, [this](const QString& body) { HandleContent(body); },
        [this](const ApiError& error) {
            // Only the loading flag is cleared and isContentLoaded stays false, so the next opened
            // policy asks again. The message is written only while the popup is visible, where it
            // replaces "Loading...".
            isContentLoading = false;
            Log::Info(QStringLiteral("Content API Error: ") + error.message);
            if (policyDetailPopup && policyDetailPopup->ActiveInHierarchy() && policyDescriptionText)
                policyDescriptionText->SetText(QStringLiteral("Unable to load content."));
        },
        false);
}

void SettingsPanelController::HandleContent(const QString& body) {
    // Cleared before any check, so each early return below leaves the way open for another
    // request.
    isContentLoading = false;
    const ApiAnswer answer(body);
    if (!answer.IsObject()) {
        Log::Error(QStringLiteral("Content parsing error: ") + answer.Error());
        return;
    }
    // An answer that does not state its success counts as a failure, and the texts held so far
    // stay as they are.
    if (!answer.Succeeded(WhenAbsent::Fail)) {
        Log::Info(answer.MessageOnly(QStringLiteral("Content load failed.")));
        return;
    }
    // A data of another kind would read as six missing lists and store empty rules over the games' own.
    const Json::Value* data = Json::Find(answer.Root(), "data");
    if (!data || !data->is_object()) {
        Log::Info(QStringLiteral("Content API: data object nahi mila."));
        return;
    }
    try {
        // Each row pairs a key of the answer with references to the members it fills, so ReadEntry
        // writes straight into them. A list missing from the answer is no error: its title falls
        // back to the default and its content becomes empty.
        const struct {
            const char* key;
            QString defaultTitle;
            QString& title;
            QString& content;
        } lists[] = {
            {"TERMS_CONDITIONS", DefaultTitle(PolicyType::Terms), termsTitle, termsContent},
            {"PRIVACY_POLICY", DefaultTitle(PolicyType::Privacy), privacyTitle, privacyContent},
            {"ABOUT_US", DefaultTitle(PolicyType::About), aboutTitle, aboutContent},
            {"CONTACT_US", DefaultTitle(PolicyType::Contact), contactTitle, contactContent},
            {"SOARIX_NOTICE", QStringLiteral("Soarix Rules"), soarixNoticeTitle, soarixNoticeContent},
            {"DROGANTIGER_NOTICE", QStringLiteral("Dragon Tiger Rules"), dragonTigerNoticeTitle,
             dragonTigerNoticeContent},
        };
        for (const auto& list : lists)
            ReadEntry(*data, list.key, list.defaultTitle, list.title, list.content);
    } catch (const Json::ReadError& failure) {
        Log::Error(QStringLiteral("Content parsing error: ") + QString::fromUtf8(failure.what()));
        return;
    }
    // The games' rules are stored only after all six lists were read without an exception, so an
    // answer that breaks off midway does not reach the store.
    PreferenceStore::SetString(QStringLiteral("SOARIX_RULES_TITLE"), soarixNoticeTitle);
    PreferenceStore::SetString(QStringLiteral("SOARIX_RULES_CONTENT"), soarixNoticeContent);
    PreferenceStore::SetString(QStringLiteral("DRAGON_TIGER_RULES_TITLE"), dragonTigerNoticeTitle);
    PreferenceStore::SetString(QStringLiteral("DRAGON_TIGER_RULES_CONTENT"), dragonTigerNoticeContent);
    PreferenceStore::Save();
    isContentLoaded = true;
    // A policy opened during the load still says "Loading..." and gets its text now. With the
    // popup closed the selection is None, Selected returns null pointers and nothing is drawn.
    if (const auto [title, content] = Selected(); title)
        SetPolicyText(*title, *content);
}

// Policies ------------------------------------------------------------------------------------------------

std::pair<const QString*, const QString*> SettingsPanelController::Selected() const {
    switch (selectedPolicy) {
        case PolicyType::Terms:
            return {&termsTitle, &termsContent};
        case PolicyType::Privacy:
            return {&privacyTitle, &privacyContent};
        case PolicyType::About:
            return {&aboutTitle, &aboutContent};
        case PolicyType::Contact:
            return {&contactTitle, &contactContent};
        case PolicyType::None:
            break;
    }
    return {nullptr, nullptr};
}

void SettingsPanelController::OpenPolicy(PolicyType type) {
    // Chosen before any request, because HandleContent draws whatever is selected when the answer
    // comes. If Terms and then Privacy are opened during one load, the answer fills in Privacy.
    selectedPolicy = type;
    if (policyDetailPopup) {
        policyDetailPopup->SetActive(true);
        policyDetailPopup->SetAsLastSibling();
    }
    if (isContentLoaded) {
        if (const auto [title, content] = Selected(); title)
            SetPolicyText(*title, *content);
        return;
    }
    // Shows the default title while waiting. If a load is already running, the call below returns
    // at once and that load's answer fills the popup.
    SetPolicyText(DefaultTitle(type), QStringLiteral("Loading..."));
    GetContentApi();
}

void SettingsPanelController::SetPolicyText(const QString& title, const QString& description) {
    if (policyTitleText)
        policyTitleText->SetText(title);
    // Content that is empty or only white space gets a notice, so a policy without an active entry
    // does not open as a blank page.
    if (policyDescriptionText)
        policyDescriptionText->SetText(description.trimmed().isEmpty() ? QStringLiteral("Content not available.")
                                                                       : description);
    // The layout is updated before scrolling, so the scroll view works with the height of the new
    // text and not with that of the previous one.
    Engine::Current()->UpdateLayouts();
    if (policyScrollRect)
        policyScrollRect->ScrollToTop();
}

void SettingsPanelController::ClosePolicyPopup() {
    // Dropping the selection keeps a late answer from writing into a closed popup.
    selectedPolicy = PolicyType::None;
    Show(policyDetailPopup, false);
}

// Logout --------------------------------------------------------------------------------------------------

void SettingsPanelController::OpenLogoutConfirmation() {
    if (!logoutConfirmationPopup) {
        Log::Warning(QStringLiteral("SettingsPanelController: LogoutConfirmationPopup assign nahi hai."));
        return;
    }
    logoutConfirmationPopup->SetActive(true);
    logoutConfirmationPopup->SetAsLastSibling();
}

void SettingsPanelController::CloseLogoutConfirmation() { Show(logoutConfirmationPopup, false); }

// The session goes, and both switches are off for the next player; the other entries stay.
void SettingsPanelController::ConfirmLogout() {
    // Checked before anything is erased: if the welcome scene cannot be loaded, the player stays
    // logged in and the confirmation stays open.
    if (welcomeSceneName.trimmed().isEmpty() || !Engine::Current()->HasScene(welcomeSceneName)) {
        Log::Error(QStringLiteral("SettingsPanelController: scene '%1' build me nahi hai.").arg(welcomeSceneName));
        return;
    }
    // A running audio service holds its own switches, so it is told directly. The stored switches
    // are also set to 0 below, which covers the case without a service.
    if (GameAudioManager* audio = GameAudioManager::Instance()) {
        audio->SetMusicEnabled(false);
        audio->SetSoundEnabled(false);
    }
    PreferenceStore::SetInt(QStringLiteral("IS_LOGGED_IN"), 0);
    PreferenceStore::SetInt(QStringLiteral("IS_GUEST"), 0);
    for (const char* token : {"AUTH_TOKEN", "ACCESS_TOKEN", "REFRESH_TOKEN"})
        PreferenceStore::DeleteKey(QLatin1String(token));
    PreferenceStore::SetInt(QLatin1String(MusicKey), 0);
    PreferenceStore::SetInt(QLatin1String(SoundKey), 0);
    // The cleared session is saved before the scene changes, so the welcome scene starts from the
    // logged-out state.
    PreferenceStore::Save();
    Log::Info(QStringLiteral("SettingsPanelController: logged out."));
    CloseLogoutConfirmation();
    Engine::Current()->LoadScene(welcomeSceneName);
}
