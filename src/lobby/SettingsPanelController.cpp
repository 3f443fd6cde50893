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

void Show(SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// The first active entry of one content list, cleaned; the default title and "" when there is none.
SettingsPanelController::Text ReadEntry(const Json::Value& data, const char* key, const QString& defaultTitle) {
    SettingsPanelController::Text text{defaultTitle, {}};
    const Json::Value* list = Json::Find(data, key);
    if (!list || !list->is_array() || list->empty()) {
        Log::Warning(defaultTitle + QStringLiteral(" content API me nahi mila."));
        return text;
    }
    for (const Json::Value& entry : *list) {
        if (!entry.is_object() || !Json::Bool(entry, "isActive"))
            continue;
        if (entry.contains("title"))
            text.title = Json::Text(entry, "title");
        text.content = Html::CleanContent(Json::Text(entry, "content"));
        return text;
    }
    Log::Warning(defaultTitle + QStringLiteral(" ka active content nahi mila."));
    return text;
}

}  // namespace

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
    if (!settingsPanel) {
        Log::Error(QStringLiteral("SettingsPanelController: settingsPanel assign nahi hai."));
        SetEnabled(false);
        return;
    }
    SyncSwitches();
    Listen(true);
    ApplyIcons();
    CloseLogoutConfirmation();
    ClosePolicyPopup();
    settingsPanel->SetActive(false);
}

void SettingsPanelController::OnDestroy() { Listen(false); }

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
    SyncSwitches();
    ApplyIcons();
    settingsPanel->SetActive(true);
    settingsPanel->SetAsLastSibling();
    CloseLogoutConfirmation();
    ClosePolicyPopup();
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
    if (GameAudioManager* audio = GameAudioManager::Instance()) {
        audio->EnterDashboardMode();
        isMusicOn = audio->IsMusicOn();
        isSoundOn = audio->IsSoundOn();
        return;
    }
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
        isOn = (audio->*read)();
    } else {
        isOn = !isOn;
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
    isContentLoading = true;
    client->Get(
        ApiEndpoints::GetAllContent, this, [this](const QString& body) { HandleContent(body); },
        [this](const QString& error) {
            isContentLoading = false;
            Log::Info(QStringLiteral("Content API Error: ") + error);
            if (policyDetailPopup && policyDetailPopup->ActiveInHierarchy() && policyDescriptionText)
                policyDescriptionText->SetText(QStringLiteral("Unable to load content."));
        },
        false);
}

void SettingsPanelController::HandleContent(const QString& body) {
    isContentLoading = false;
    const ApiAnswer answer(body);
    if (!answer.IsObject()) {
        Log::Error(QStringLiteral("Content parsing error: ") + answer.Error());
        return;
    }
    if (!answer.Succeeded(WhenAbsent::Fail)) {
        Log::Info(answer.MessageOnly(QStringLiteral("Content load failed.")));
        return;
    }
    const Json::Value* data = Json::Find(answer.Root(), "data");
    if (!data) {
        Log::Info(QStringLiteral("Content API: data object nahi mila."));
        return;
    }
    try {
        const std::pair<Text*, const char*> lists[] = {
            {&terms, "TERMS_CONDITIONS"}, {&privacy, "PRIVACY_POLICY"},     {&about, "ABOUT_US"},
            {&contact, "CONTACT_US"},     {&soarixNotice, "SOARIX_NOTICE"}, {&dragonTigerNotice, "DROGANTIGER_NOTICE"},
        };
        const QString defaults[] = {DefaultTitle(PolicyType::Terms), DefaultTitle(PolicyType::Privacy),
                                    DefaultTitle(PolicyType::About), DefaultTitle(PolicyType::Contact),
                                    QStringLiteral("Soarix Rules"),  QStringLiteral("Dragon Tiger Rules")};
        for (std::size_t i = 0; i < std::size(lists); ++i)
            *lists[i].first = ReadEntry(*data, lists[i].second, defaults[i]);
    } catch (const Json::ReadError& failure) {
        Log::Error(QStringLiteral("Content parsing error: ") + QString::fromUtf8(failure.what()));
        return;
    }
    PreferenceStore::SetString(QStringLiteral("SOARIX_RULES_TITLE"), soarixNotice.title);
    PreferenceStore::SetString(QStringLiteral("SOARIX_RULES_CONTENT"), soarixNotice.content);
    PreferenceStore::SetString(QStringLiteral("DRAGON_TIGER_RULES_TITLE"), dragonTigerNotice.title);
    PreferenceStore::SetString(QStringLiteral("DRAGON_TIGER_RULES_CONTENT"), dragonTigerNotice.content);
    PreferenceStore::Save();
    isContentLoaded = true;
    if (const Text* shown = Selected())
        SetPolicyText(shown->title, shown->content);
}

// Policies ------------------------------------------------------------------------------------------------

const SettingsPanelController::Text* SettingsPanelController::Selected() const {
    switch (selectedPolicy) {
        case PolicyType::Terms:
            return &terms;
        case PolicyType::Privacy:
            return &privacy;
        case PolicyType::About:
            return &about;
        case PolicyType::Contact:
            return &contact;
        case PolicyType::None:
            break;
    }
    return nullptr;
}

void SettingsPanelController::OpenPolicy(PolicyType type) {
    selectedPolicy = type;
    if (policyDetailPopup) {
        policyDetailPopup->SetActive(true);
        policyDetailPopup->SetAsLastSibling();
    }
    if (isContentLoaded) {
        if (const Text* shown = Selected())
            SetPolicyText(shown->title, shown->content);
        return;
    }
    SetPolicyText(DefaultTitle(type), QStringLiteral("Loading..."));
    GetContentApi();
}

void SettingsPanelController::SetPolicyText(const QString& title, const QString& description) {
    if (policyTitleText)
        policyTitleText->SetText(title);
    if (policyDescriptionText)
        policyDescriptionText->SetText(description.trimmed().isEmpty() ? QStringLiteral("Content not available.")
                                                                       : description);
    Engine::Current()->UpdateLayouts();
    if (policyScrollRect)
        policyScrollRect->ScrollToTop();
}

void SettingsPanelController::ClosePolicyPopup() {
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
    if (welcomeSceneName.trimmed().isEmpty() || !Engine::Current()->HasScene(welcomeSceneName)) {
        Log::Error(QStringLiteral("SettingsPanelController: scene '%1' build me nahi hai.").arg(welcomeSceneName));
        return;
    }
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
    PreferenceStore::Save();
    Log::Info(QStringLiteral("SettingsPanelController: logged out."));
    CloseLogoutConfirmation();
    Engine::Current()->LoadScene(welcomeSceneName);
}
