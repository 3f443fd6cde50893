/*
 * Runs the dashboard screen: it opens popups one at a time, starts games behind a counting loader
 * and fills the header from the profile answer. Popups other than the phone one pass a gate that
 * reads the scene-loading flag, the settings panel and the active state of the gated panels. The
 * profile answer sets the registration state, which decides whether deposit and withdrawal open
 * their panels or the phone popup, and the balance that is handed on to the wallet panel. An
 * invisible target over the settings button is brought into line with all this after every frame.
 */
#include "lobby/DashboardManager.h"

#include "base/Json.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/Text.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "engine/Engine.h"
#include "platform/Device.h"
#include "platform/PictureDownload.h"
#include "platform/PreferenceStore.h"
#include "ui/FadeGroup.h"
#include "ui/Kit.h"

#include <algorithm>

namespace {

QString Bool(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Activates every inactive ancestor, so that the panel can show.
void ActivateAncestors(SceneObject* object) {
    // Starts at the parent and leaves the object's own flag to the caller. Under an inactive
    // ancestor, SetActive(true) on the panel alone would not make it active in the hierarchy.
    for (SceneObject* parent = object->Parent(); parent; parent = parent->Parent()) {
        if (!parent->ActiveSelf())
            parent->SetActive(true);
    }
}

void Hide(SceneObject* object) {
    if (object)
        object->SetActive(false);
}

// A panel's controller: the one set, else the first in the panel's subtree, inactive ones included.
template <class T>
T* ControllerOf(QPointer<T>& controller, const SceneObject* panel) {
    // The result is stored in the caller's field, so the subtree is searched once. A QPointer
    // reads as null after its object is destroyed, and the next call then searches again.
    if (!controller && panel)
        controller = panel->FindInChildren<T>(true);
    return controller;
}

}  // namespace

// Creation --------------------------------------------------------------------------------------------------

void DashboardManager::OnCreate() {
    // A reference set by the scene wins; the search only fills a gap. It may still find nothing,
    // so later uses check for null.
    if (!settingsPanelController)
        settingsPanelController = Engine::Current()->FindFirst<SettingsPanelController>();
    if (!chipOutUIController)
        chipOutUIController = Engine::Current()->FindFirst<ChipOutUIController>();
    // Fills only the fields that the scene left empty, with the first match in depth-first order.
    // The walk visits inactive objects too and does not include the dashboard's own object.
    SceneTree::Walk(Object(), [this](SceneObject* each) {
        if (!profilePanel && each->Name() == QLatin1String("ProfilePanel"))
            profilePanel = each;
        if (!profileFrameButton && each->Name() == QLatin1String("ProfileFrameButton"))
            profileFrameButton = qobject_cast<Button*>(each);
        return true;
    });
    // Has to follow the walk, which may be what supplies profilePanel.
    ControllerOf(profilePanelManager, profilePanel);
    // Runs before the settings click target is made, so the target's row in the table is normally
    // null here and is skipped. MakeSettingsClickTarget adds that listener itself.
    BindButtons(true);
    MakeSettingsClickTarget();
    // A gated panel left active by the scene would block the other popups and keep the settings
    // click target switched off.
    for (SceneObject* hidden :
         {walletPanel.data(), profilePanel.data(), bonusPanel.data(), chipOutPanel.data(), mailPanel.data(),
          noticePanel.data(), referWinPopup.data(), loaderPanel.data(), bindingPhonePopup.data(), exitPopup.data()})
        Hide(hidden);
}

void DashboardManager::OnStart() {
    GetUserProfile();
    if (settingsPanelController)
        settingsPanelController->LoadAllContent();
}

void DashboardManager::OnDestroy() { BindButtons(false); }

void DashboardManager::BindButtons(bool bind) {
    using Handler = void (DashboardManager::*)();
    // One table serves both directions, so each listener is removed with the same button and
    // handler it was added with. The settingButtonHitArea row matters at unbinding, when the
    // target made at creation exists.
    const std::pair<Button*, Handler> bindings[] = {
        {profileFrameButton, &DashboardManager::OpenProfilePanel},
        {depositButton, &DashboardManager::OnDepositButtonClicked},
        {HelpButton, &DashboardManager::OpenBonusPanel},
        {shopButton, &DashboardManager::OnDepositButtonClicked},
        {noticeButton, &DashboardManager::OpenNoticePanel},
        {shareButton, &DashboardManager::OpenReferralPanel},
        {withdrawalButton, &DashboardManager::OnWithdrawalButtonClicked},
        {MailButton, &DashboardManager::OpenMailPanel},
        {supportButton, &DashboardManager::OpenWhatsAppSupport},
        {settingButton, &DashboardManager::OpenSettingsPanel},
        {exitButton, &DashboardManager::OpenExitPopup},
        {exitConfirmButton, &DashboardManager::ConfirmExitApp},
        {exitCancelButton, &DashboardManager::CloseExitPopup},
        {dragonTigerButton, &DashboardManager::OpenDragonTiger},
        {soarixButton, &DashboardManager::OpenSoarix},
        {settingButtonHitArea, &DashboardManager::OpenSettingsPanel},
    };
    for (const auto& [button, handler] : bindings) {
        if (!button)
            continue;
        if (bind)
            button->AddListener(this, handler);
        else
            button->RemoveListener(this, handler);
    }
}

// The settings button is small; an invisible target of at least 160 units lies over it, above everything in the
// scene. Qt Quick orders an item only among its siblings, so the target is a child of the scene's root, last and
// highest there, and follows the button.
void DashboardManager::MakeSettingsClickTarget() {
    if (!settingButton) {
        Log::Warning(QStringLiteral("DashboardManager: SettingButton assign nahi hai."));
        return;
    }
    const QSizeF own = settingButton->RectSize();
    // Each side takes the largest of 1, the configured area and the button's own size. With an
    // area of 160 x 160, a button of 200 x 70 gets a target of 200 x 160.
    const QSizeF size(std::max({1.0, settingButtonClickAreaSize.width(), own.width()}),
                      std::max({1.0, settingButtonClickAreaSize.height(), own.height()}));
    settingButtonHitArea = Kit::Make<Button>(QStringLiteral("ButtonBase"), settingButton->Root());
    if (!settingButtonHitArea)
        return;
    settingButtonHitAreaObject = settingButtonHitArea.data();
    settingButtonHitArea->SetName(QStringLiteral("SettingButtonHitArea"));
    settingButtonHitArea->SetAnchor({0.5, 0.5});
    settingButtonHitArea->SetPivot({0.5, 0.5});
    settingButtonHitArea->SetSizeDelta(size);
    // Among siblings, Qt Quick compares z first and uses their order only for equal z, so this
    // value counts for more than SetAsLastSibling below. A configured 40000 is cut to 32767.
    settingButtonHitArea->setZ(std::clamp(settingButtonClickSortingOrder, -32768, 32767));
    auto* group = settingButtonHitArea->AddComponent<FadeGroup>();
    group->SetIgnoreParentGroups(true);
    settingButtonHitArea->AddListener(this, &DashboardManager::OpenSettingsPanel);
    settingButtonHitArea->SetAsLastSibling();
    FollowSettingButton();
}

void DashboardManager::FollowSettingButton() {
    const QPointF pivot = settingButton->Pivot();
    const QSizeF own = settingButton->RectSize();
    // Local points are measured from the pivot with y up, so the offset to the middle depends on
    // it. A button of 80 x 40 with its pivot at (0, 1) has its middle at (40, -20).
    const QPointF centre =
        settingButton->LocalToWorld({(0.5 - pivot.x()) * own.width(), (0.5 - pivot.y()) * own.height()});
    // The target hangs under the scene's root and not under the button, so the world point is
    // converted to an anchored position there. The target's pivot is its middle, which puts the
    // two centres together.
    const QPointF position = settingButtonHitAreaObject->WorldToParentAnchored(centre);
    if (position != settingButtonHitAreaObject->AnchoredPosition())
        settingButtonHitAreaObject->SetAnchoredPosition(position);
}

// Popup gate ------------------------------------------------------------------------------------------------

std::vector<SceneObject*> DashboardManager::GatedPanels() const {
    // Both CanOpenPopup and UpdateClickTarget use this list. A panel added here blocks the other
    // popups while it shows and also switches the settings click target off. Entries may be null,
    // so callers check each one.
    return {profilePanel, walletPanel,   bonusPanel, chipOutPanel, mailPanel,
            noticePanel,  referWinPopup, exitPopup,  loaderPanel};
}

bool DashboardManager::SettingsOpen() const { return settingsPanelController && settingsPanelController->IsOpen(); }

bool DashboardManager::CanOpenPopup(const SceneObject* requestedPanel, const QString& popupName) const {
    if (isSceneLoading) {
        Log::Info(popupName + QStringLiteral(" blocked: scene loading chal rahi hai."));
        return false;
    }
    bool otherOpen = SettingsOpen();
    for (SceneObject* panel : GatedPanels()) {
        // The requested panel does not block itself, so asking for an open panel again passes.
        // ActiveInHierarchy is the test because a panel whose own flag is on under an inactive
        // ancestor is not showing.
        if (panel && panel != requestedPanel && panel->ActiveInHierarchy())
            otherOpen = true;
    }
    if (otherOpen) {
        Log::Info(popupName + QStringLiteral(" blocked: pehle current open popup close karein."));
        return false;
    }
    return true;
}

// Shows a gated panel on top; false when the gate or a missing panel refused it.
bool DashboardManager::ShowPanel(SceneObject* panel, const QString& popupName, const MissingPanel& missing,
                                 std::initializer_list<SceneObject*> hideFirst) {
    // The gate comes before the null check, so a missing panel is reported only when nothing else
    // stands in the way.
    if (!CanOpenPopup(panel, popupName))
        return false;
    if (!panel) {
        (missing.error ? Log::Error : Log::Warning)(missing.text);
        return false;
    }
    // A panel in hideFirst may have passed the gate with its own flag on under an inactive
    // ancestor. Activating the ancestors could bring it into view, so those panels are switched
    // off next, before the requested one is shown.
    ActivateAncestors(panel);
    for (SceneObject* hidden : hideFirst)
        Hide(hidden);
    panel->SetActive(true);
    panel->SetAsLastSibling();
    return true;
}

void DashboardManager::OpenProfilePanel() {
    if (!ShowPanel(profilePanel, QStringLiteral("ProfilePanel"),
                   {QStringLiteral("DashboardManager: ProfilePanel assign nahi hai."), true}, {}))
        return;
    if (ProfilePanelManager* manager = ControllerOf(profilePanelManager, profilePanel))
        manager->OpenProfilePanel();
    else
        Log::Warning(QStringLiteral("ProfilePanel open hai, but ProfilePanelManager assign nahi mila."));
}

void DashboardManager::OpenBonusPanel() {
    ShowPanel(bonusPanel, QStringLiteral("BonusPanel"),
              {QStringLiteral("DashboardManager: BonusPanel assign nahi hai."), true},
              {profilePanel, walletPanel, chipOutPanel});
}

void DashboardManager::OpenMailPanel() {
    if (!ShowPanel(mailPanel, QStringLiteral("MailPanel"),
                   {QStringLiteral("DashboardManager: MailPanel assign nahi hai.")},
                   {profilePanel, walletPanel, bonusPanel, chipOutPanel}))
        return;
    if (MailPanelController* controller = ControllerOf(mailPanelController, mailPanel))
        controller->OpenMailPanel();
    else
        Log::Warning(QStringLiteral("DashboardManager: MailPanelController nahi mila."));
}

void DashboardManager::OpenNoticePanel() {
    if (!ShowPanel(noticePanel, QStringLiteral("NoticePanel"),
                   {QStringLiteral("DashboardManager: NoticePanel assign nahi hai.")},
                   {profilePanel, walletPanel, bonusPanel, chipOutPanel, mailPanel}))
        return;
    if (NoticePanelController* controller = ControllerOf(noticePanelController, noticePanel))
        controller->OpenNoticePanel();
    else
        Log::Warning(QStringLiteral("DashboardManager: NoticePanelController nahi mila."));
}

void DashboardManager::OpenReferralPanel() {
    if (!ShowPanel(referWinPopup, QStringLiteral("ReferralPanel"),
                   {QStringLiteral("DashboardManager: ReferWinPopup assign nahi hai.")},
                   {profilePanel, walletPanel, bonusPanel, chipOutPanel, mailPanel, noticePanel}))
        return;
    if (ReferralController* controller = ControllerOf(referralController, referWinPopup))
        controller->OpenReferralPopup();
    else
        Log::Warning(QStringLiteral("DashboardManager: ReferralController nahi mila."));
}

// The wallet's controller, found in the panel when the scene did not set it.
WalletPanelManager* DashboardManager::Wallet() {
    // Looks through inactive objects as well, and keeps what it finds. Callers must still handle
    // null, which is logged here.
    if (!walletPanelManager && walletPanel)
        walletPanelManager = walletPanel->FindInChildren<WalletPanelManager>(true);
    if (!walletPanelManager)
        Log::Warning(QStringLiteral("DashboardManager: WalletPanelManager nahi mila."));
    return walletPanelManager;
}

void DashboardManager::OpenWalletPanel() {
    if (!ShowPanel(walletPanel, QStringLiteral("WalletPanel"),
                   {QStringLiteral("DashboardManager: WalletPanel assign nahi hai.")}, {}))
        return;
    if (WalletPanelManager* wallet = Wallet()) {
        wallet->OpenDepositPage();
        // SetWalletBalance of the dashboard reaches the wallet only once its controller is known.
        // The controller may have been found just now, so it is given the stored balance here.
        wallet->SetWalletBalance(currentBalance);
    }
    // The stored balance shows at once; the fresh one replaces it when the answer arrives.
    GetUserProfile();
}

void DashboardManager::OpenWhatsAppSupport() {
    if (!ShowPanel(walletPanel, QStringLiteral("WhatsAppSupport"),
                   {QStringLiteral("DashboardManager: WalletPanel assign nahi hai.")}, {}))
        return;
    if (WalletPanelManager* wallet = Wallet()) {
        wallet->OpenWhatsAppPage();
        wallet->SetWalletBalance(currentBalance);
    }
}

void DashboardManager::OpenChipOutPanel() {
    if (!ShowPanel(chipOutPanel, QStringLiteral("ChipOutPanel"),
                   {QStringLiteral("DashboardManager: ChipOutPanel assign nahi hai.")},
                   {walletPanel, profilePanel, bonusPanel, mailPanel, noticePanel}))
        return;
    // The panel's own subtree is tried first, and the whole engine only if that has no controller.
    if (!chipOutUIController && chipOutPanel)
        chipOutUIController = chipOutPanel->FindInChildren<ChipOutUIController>(true);
    if (!chipOutUIController)
        chipOutUIController = Engine::Current()->FindFirst<ChipOutUIController>();
    if (!chipOutUIController) {
        Log::Error(QStringLiteral("DashboardManager: ChipOutUIController nahi mila."));
        return;
    }
    chipOutUIController->OpenChipOutPanel();
}

void DashboardManager::OpenExitPopup() {
    // Unlike ShowPanel, this reports a missing popup before asking the gate.
    if (!exitPopup) {
        Log::Warning(QStringLiteral("DashboardManager: ExitPopup assign nahi hai."));
        return;
    }
    if (!CanOpenPopup(exitPopup, QStringLiteral("ExitPopup")))
        return;
    ActivateAncestors(exitPopup);
    exitPopup->SetActive(true);
    exitPopup->SetAsLastSibling();
    // ConfirmExitApp disables this button, so it is enabled again each time the popup opens.
    if (exitConfirmButton)
        exitConfirmButton->SetInteractable(true);
}

void DashboardManager::CloseExitPopup() { Hide(exitPopup); }

void DashboardManager::ConfirmExitApp() {
    if (exitConfirmButton)
        exitConfirmButton->SetInteractable(false);
    Device::Current()->Quit();
}

void DashboardManager::OpenSettingsPanel() {
    // Passing null exempts no panel, so any gated panel that shows refuses the request. Settings
    // that are already open refuse it too, through SettingsOpen.
    if (!CanOpenPopup(nullptr, QStringLiteral("SettingsPanel")))
        return;
    if (!settingsPanelController) {
        Log::Warning(QStringLiteral("DashboardManager: SettingsPanelController assign nahi hai."));
        return;
    }
    // Switches the click target off at once instead of waiting for the next AfterFrame. If the
    // settings do not open, UpdateClickTarget can bring it back.
    Hide(settingButtonHitAreaObject);
    Hide(profilePanel);
    Hide(walletPanel);
    settingsPanelController->Open();
}

// Registration gate -----------------------------------------------------------------------------------------

bool DashboardManager::IsRegistered() {
    // All three must hold. Before the first profile answer or a completed signup the status is not
    // loaded, so the user counts as unregistered and the deposit and withdrawal buttons lead to
    // the phone popup.
    const bool registered = isSignupStatusLoaded && isUserSignedUp && !currentUserMobile.trimmed().isEmpty();
    Log::Info(QStringLiteral("REGISTER CHECK -> Loaded: %1").arg(Bool(isSignupStatusLoaded)) +
              QStringLiteral(" | Mobile: '") + currentUserMobile + QStringLiteral("'") +
              QStringLiteral(" | Registered: %1").arg(Bool(registered)));
    return registered;
}

void DashboardManager::OnDepositButtonClicked() {
    if (IsRegistered())
        OpenWalletPanel();
    else
        OpenBindingPhonePopup();
}

void DashboardManager::OnWithdrawalButtonClicked() {
    if (IsRegistered())
        OpenChipOutPanel();
    else
        OpenBindingPhonePopup();
}

void DashboardManager::OpenBindingPhonePopup() {
    if (!bindingPhonePopup) {
        Log::Warning(QStringLiteral("DashboardManager: BindingPhonePopup assign nahi hai."));
        return;
    }
    // This popup does not ask the gate. It hides the wallet, chip-out and profile panels itself
    // before it comes to the front.
    Hide(walletPanel);
    Hide(chipOutPanel);
    Hide(profilePanel);
    ActivateAncestors(bindingPhonePopup);
    bindingPhonePopup->SetActive(true);
    bindingPhonePopup->SetAsLastSibling();
}

// Game loading ----------------------------------------------------------------------------------------------

void DashboardManager::OpenDragonTiger() { LoadScene(dragonTigerSceneName); }
void DashboardManager::OpenSoarix() { LoadScene(soarixSceneName); }

void DashboardManager::LoadScene(const QString& sceneName) {
    // The flag is set inside the routine and stays set after a successful load, so a second tap on
    // a game button does not start another load.
    if (isSceneLoading)
        return;
    if (sceneName.trimmed().isEmpty()) {
        Log::Info(QStringLiteral("DashboardManager: Scene name is empty."));
        return;
    }
    if (!Engine::Current()->HasScene(sceneName)) {
        Log::Warning(QStringLiteral("DashboardManager: Scene '%1' build me nahi hai.").arg(sceneName));
        return;
    }
    loaderRoutine.Start(this, LoadSceneWithLoader(sceneName));
}

void DashboardManager::SetSceneButtonsClickable(bool clickable) {
    for (Button* button :
         {settingButton.data(), exitButton.data(), settingButtonHitArea.data(), dragonTigerButton.data(),
          soarixButton.data(), shopButton.data(), shareButton.data(), withdrawalButton.data()}) {
        if (button)
            button->SetInteractable(clickable);
    }
}

void DashboardManager::ResetLoader() {
    // Undoes what the routine set up, so that popups and game buttons work again after a failed
    // load.
    isSceneLoading = false;
    Hide(loaderPanel);
    SetSceneButtonsClickable(true);
}

// The percent counts on its own and stops at 99: it does not follow the load's real progress.
Routine DashboardManager::LoadSceneWithLoader(QString sceneName) {
    // The flag closes the popup gate and turns off the settings click target for the whole load.
    // The scene name is taken by value because the routine goes on after its caller has returned.
    isSceneLoading = true;
    Engine::Current()->SetTimeScale(1);
    SetSceneButtonsClickable(false);
    if (loaderPanel) {
        loaderPanel->SetActive(true);
        loaderPanel->SetAsLastSibling();
    }
    if (loaderText)
        loaderText->SetText(QStringLiteral("Loading... 1%"));
    // Gives the loader panel and its first text a frame before the load is requested.
    co_await NextFrame();

    const auto load = Engine::Current()->LoadSceneInBackground(sceneName);
    if (!load || load->failed) {
        Log::Info(QStringLiteral("DashboardManager: Scene '") + sceneName +
                  QStringLiteral("' loading start nahi hui."));
        ResetLoader();
        co_return;
    }
    int shown = 1;
    float timer = 0;
    // The floor of 0.01 seconds also covers a zero or negative setting. The count rises by at most
    // one a frame and the timer restarts from zero: with an interval of 0.02 and frames of 0.016
    // seconds, it rises every second frame.
    const float interval = std::max(0.01f, loaderNumberInterval);
    while (!load->done) {
        timer += UnscaledDeltaTime();
        // The last step is from 98 to 99; after that the loop only waits for the load.
        if (timer >= interval && shown <= 98) {
            ++shown;
            timer = 0;
            if (loaderText)
                loaderText->SetText(QStringLiteral("Loading... %1%").arg(shown));
        }
        co_await NextFrame();
    }
    // After a successful load nothing is reset: the loader stays up and the buttons stay disabled.
    if (load->failed)
        ResetLoader();
}

// Click target state, after every frame's updates.
void DashboardManager::AfterFrame() { UpdateClickTarget(); }

void DashboardManager::UpdateClickTarget() {
    if (!settingButtonHitAreaObject)
        return;
    // The target takes presses in the button's place, so it may show only while the button itself
    // could be pressed. Otherwise it would open the settings from an invisible spot.
    bool show = !SettingsOpen() && !isSceneLoading && settingButton && settingButton->ActiveInHierarchy() &&
                settingButton->IsInteractable();
    for (SceneObject* panel : GatedPanels()) {
        if (panel && panel->ActiveInHierarchy())
            show = false;
    }
    // Compares the target's own flag, so SetActive is called only on a change and not every frame.
    if (settingButtonHitAreaObject->ActiveSelf() != show)
        settingButtonHitAreaObject->SetActive(show);
    // The button can move with layout or animation, so a visible target is placed again each
    // frame.
    if (show)
        FollowSettingButton();
}

// Profile summary -------------------------------------------------------------------------------------------

void DashboardManager::GetUserProfile() {
    // One request runs at a time; a call made meanwhile is dropped, not queued. The flag is set
    // only after the client and token checks, and both the answer and the error handler clear it,
    // since a flag left set would stop all later refreshes.
    if (isProfileLoading)
        return;
    ApiClient* client = ApiClient::Instance();
    if (!client) {
        Log::Info(QStringLiteral("DashboardManager: ApiClient available nahi hai."));
        return;
    }
    if (!client->HasToken()) {
        Log::Info(QStringLiteral("DashboardManager: AUTH_TOKEN available nahi hai."));
        return;
    }
    isProfileLoading = true;
    client->Get(
        ApiEndpoints::GetProfile, this, [this](const QString& body) { HandleProfileAnswer(body); },
        [this](const ApiError& error) {
            isProfileLoading = false;
            Log::Info(QStringLiteral("Dashboard Profile API Error: ") + error.message);
        },
        true);
}

void DashboardManager::HandleProfileAnswer(const QString& body) {
    // Cleared before any early return, so that an answer that cannot be used still permits another
    // request.
    isProfileLoading = false;
    const Json::Parsed parsed = Json::Parse(body);
    if (!parsed.Ok() || !parsed.value.is_object()) {
        Log::Info(QStringLiteral("Profile response parsing error: ") +
                  (parsed.Ok() ? QStringLiteral("the answer is not an object") : parsed.error));
        return;
    }
    const Json::Value& root = parsed.value;
    const Json::Value* data = Json::Find(root, "data");
    if (data && !data->is_object()) {
        Log::Info(QStringLiteral("Profile response parsing error: data is not an object"));
        return;
    }
    // An answer without a success field is accepted and goes on to the user check.
    if (const Json::Value* success = Json::Find(root, "success"); success && Json::ToBool(*success) == false) {
        Log::Info(Json::Text(root, "message", QStringLiteral("Profile load nahi ho payi.")));
        return;
    }
    const Json::Value* user = data ? Json::Find(*data, "user") : nullptr;
    if (!user || !user->is_object()) {
        Log::Info(QStringLiteral("Profile response me data.user nahi mila."));
        return;
    }

    // Registration follows from the mobile number alone. An empty one marks the status as loaded
    // but the user as not signed up, which sends deposit and withdrawal to the phone popup.
    currentUserMobile = Json::Text(*user, "mobile").trimmed();
    isSignupStatusLoaded = true;
    isUserSignedUp = !currentUserMobile.isEmpty();

    QString name = Json::Text(*user, "fullName").trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Player 123");
    PreferenceStore::SetString(QStringLiteral("USER_NAME"), name);
    PreferenceStore::SetString(QStringLiteral("MOBILE"), currentUserMobile);
    PreferenceStore::Save();

    if (playerLevelText) {
        QString level = Json::Text(*user, "vipLevel", QStringLiteral("VIP0")).trimmed();
        // Only the number is shown: "VIP3" becomes "3", and a missing level gives "0".
        playerLevelText->SetText(level.remove(QStringLiteral("VIP")));
    }

    // The user was found inside data, so data is not null from here on.
    const Json::Value* wallet = Json::Find(*data, "wallet");
    Decimal total, bonus, referral;
    if (wallet && wallet->is_object()) {
        const Decimal deposit = Json::Amount(*wallet, "depositBalance");
        const Decimal winning = Json::Amount(*wallet, "winningBalance");
        bonus = Json::Amount(*wallet, "bonusBalance");
        const Decimal cashback = Json::Amount(*wallet, "cashbackBalance");
        referral = Json::Amount(*wallet, "referralEarning");
        // Bonus and referral count in the total and are also shown on their own. Amounts of 100,
        // 50, 10, 5 and 20 give a balance of 185, a bonus of 10 and a referral of 20.
        total = deposit + winning + bonus + cashback + referral;
        Log::Info(QStringLiteral("DashboardManager: wallet deposit %1, winning %2, bonus %3, cashback %4, referral %5")
                      .arg(deposit.ToString(), winning.ToString(), bonus.ToString(), cashback.ToString(),
                           referral.ToString()));
    } else {
        Log::Warning(QStringLiteral("DashboardManager: Profile response me wallet data nahi mila."));
    }
    SetDashboardData(name, Json::Text(*user, "userId").trimmed(), total, bonus, referral);

    const QString address =
        PictureAddress(Json::Text(*user, "profileImage").trimmed(), Json::Text(*data, "baseUrl").trimmed());
    if (!address.isEmpty())
        DownloadProfilePicture(address);
}

void DashboardManager::SetDashboardData(const QString& userName, const QString& userId, Decimal balance,
                                        Decimal bonusBalance, Decimal referralEarning) {
    if (userNameText) {
        const QString name = userName.trimmed();
        // Names of up to 10 characters stay whole; one of 11 shows its first 10 and three dots.
        userNameText->SetText(name.isEmpty()     ? QStringLiteral("Player")
                              : name.size() > 10 ? name.left(10) + QStringLiteral("...")
                                                 : name);
    }
    if (userIdText) {
        const QString id = userId.trimmed();
        userIdText->SetText(id.isEmpty() ? QStringLiteral("ID : --") : QStringLiteral("ID: ") + id.left(10));
    }
    SetWalletBalance(balance);
    SetBonusBalance(bonusBalance);
    SetReferralEarning(referralEarning);
}

// A header amount is never negative and shows at most two decimals, without grouping.
static void ShowAmount(Decimal& field, Label* label, Decimal amount, const QString& missing) {
    // The field is set before the label is checked, so the amount is right for other uses even
    // without a label. An amount of -3 is stored and shown as 0.
    field = std::max(amount, Decimal());
    if (label)
        label->SetText(FormatNumber(field, "0.##"));
    else
        Log::Error(missing);
}

void DashboardManager::SetWalletBalance(Decimal balance) {
    ShowAmount(currentBalance, balanceText, balance, QStringLiteral("DashboardManager: balanceText assign nahi hai."));
    // Hands on the stored amount, already raised to zero if it was negative, and not the argument.
    // A wallet controller not found yet gets it when its panel opens.
    if (walletPanelManager)
        walletPanelManager->SetWalletBalance(currentBalance);
}

void DashboardManager::SetBonusBalance(Decimal bonusBalance) {
    ShowAmount(currentBonusBalance, bonusText, bonusBalance,
               QStringLiteral("DashboardManager: bonusText assign nahi hai."));
}

void DashboardManager::SetReferralEarning(Decimal referralEarning) {
    ShowAmount(currentReferralEarning, referralBonusText, referralEarning,
               QStringLiteral("DashboardManager: referralBonusText assign nahi hai."));
}

void DashboardManager::SetProfileImage(const QUrl& profileSprite) {
    if (!profileImage || profileSprite.isEmpty())
        return;
    profileImage->SetSprite(profileSprite);
    profileImage->SetPreserveAspect(true);
}

QString DashboardManager::PictureAddress(const QString& profileImage, const QString& baseUrl) {
    if (profileImage.isEmpty())
        return QString();
    if (profileImage.startsWith(QLatin1String("http://")) || profileImage.startsWith(QLatin1String("https://")))
        return profileImage;
    // A relative path needs the base address from the same answer. Without one the result is
    // empty, and HandleProfileAnswer then starts no download.
    return baseUrl.isEmpty() ? QString() : JoinAddress(baseUrl, profileImage);
}

void DashboardManager::DownloadProfilePicture(QString address) {
    profileImageRoutine.Start(this, DownloadPicture(std::move(address)));
}

Routine DashboardManager::DownloadPicture(QString address) {
    Log::Info(QStringLiteral("DashboardManager: profile picture ") + address);
    // Without an image to show it in, an empty size is passed on.
    const QSize shown = profileImage ? PictureDownload::ShownSize(profileImage->size()) : QSize();
    PictureDownload download{QUrl(address), {.shownSize = shown}};
    co_await WaitFor(download);
    if (download.Succeeded()) {
        // The result moves into a member first, because the download is local to this routine and
        // the image goes on using the picture's address after it ends.
        profilePicture = download.Result();
        SetProfileImage(profilePicture.Url());
    } else
        Log::Warning(
            QStringLiteral("DashboardManager: profile picture not loaded (%1): %2").arg(download.Error(), address));
    profileImageRoutine.Clear();
}

void DashboardManager::OnSignupCompleted(const QString& mobile) {
    const QString trimmed = mobile.trimmed();
    if (trimmed.isEmpty())
        return;
    // The state is set at once, so deposit and withdrawal work before the server answers. The
    // profile request then refreshes the header, and its answer replaces the number and the signup
    // state.
    currentUserMobile = trimmed;
    isUserSignedUp = isSignupStatusLoaded = true;
    PreferenceStore::SetString(QStringLiteral("MOBILE"), trimmed);
    PreferenceStore::Save();
    GetUserProfile();
}
