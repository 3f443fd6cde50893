#include "cashier/WalletPanelManager.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/Text.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/WebView.h"

#include <algorithm>

namespace {

const QString LoadFailed = QStringLiteral("Unable to load deposit amounts.");

// Every inactive object from the root down to `object` is made active, so that it can show.
void ActivateChain(SceneObject* object) {
    std::vector<SceneObject*> chain;
    for (SceneObject* each = object; each; each = each->Parent())
        chain.push_back(each);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!(*it)->ActiveSelf())
            (*it)->SetActive(true);
    }
}

}  // namespace

// Life -------------------------------------------------------------------------------------------------------

void WalletPanelManager::OnCreate() {
    if (!manualPaymentWebView)
        manualPaymentWebView = Engine::Current()->FindFirst<ManualPaymentWebView>();
    if (manualPaymentWebView) {
        manualPaymentWebView->OnPaymentResult.Add(this, &WalletPanelManager::HandlePaymentResult);
        manualPaymentWebView->OnServiceUnavailable.Add(this, &WalletPanelManager::HandlePaymentUnavailable);
    } else {
        Log::Warning(QStringLiteral("WalletPanelManager: ManualPaymentWebView nahi mila; payments are refused."));
    }
    BindButtons(true);
}

void WalletPanelManager::OnDestroy() {
    if (manualPaymentWebView) {
        manualPaymentWebView->OnPaymentResult.Remove(this, &WalletPanelManager::HandlePaymentResult);
        manualPaymentWebView->OnServiceUnavailable.Remove(this, &WalletPanelManager::HandlePaymentUnavailable);
    }
    BindButtons(false);
}

void WalletPanelManager::BindButtons(bool bind) {
    BindClicks(this, bind,
               {
                   {closeButton, &WalletPanelManager::CloseWalletPanel},
                   {depositMenuButton, &WalletPanelManager::OpenDepositPage},
                   {whatsAppMenuButton, &WalletPanelManager::OpenWhatsAppPage},
                   {addMoneyButton, &WalletPanelManager::AddMoney},
                   {recordButton, &WalletPanelManager::OpenRecordPanel},
               });
}

SceneObject* WalletPanelManager::Panel() const { return walletPanel ? walletPanel.data() : Object(); }

// Opening and closing -----------------------------------------------------------------------------------------

void WalletPanelManager::OpenWalletPanel() {
    if (SceneObject* panel = Panel()) {
        panel->SetActive(true);
        panel->SetAsLastSibling();
    }
    OpenDepositPage();
}

void WalletPanelManager::OpenDepositPage() {
    ShowPage(true);
    ResetSelection();
    LoadDepositAmounts();
}

void WalletPanelManager::OpenWhatsAppPage() { ShowPage(false); }

void WalletPanelManager::OpenRecordPanel() {
    if (!recordPanelManager) {
        Log::Error(QStringLiteral("WalletPanelManager: RecordPanelManager assign nahi hai."));
        return;
    }
    recordPanelManager->OpenRecordPanel();
}

void WalletPanelManager::CloseWalletPanel() {
    ResetSelection();
    if (SceneObject* panel = Panel())
        panel->SetActive(false);
}

void WalletPanelManager::SetWalletBalance(Decimal balance) {
    if (walletBalanceText)
        walletBalanceText->SetText(FormatNumber(std::max(balance, Decimal()), "N0"));
}

void WalletPanelManager::ShowPage(bool deposit) {
    if (depositPage)
        depositPage->SetActive(deposit);
    if (whatsAppPage)
        whatsAppPage->SetActive(!deposit);
    SetMenuButton(depositMenuButton, deposit);
    SetMenuButton(whatsAppMenuButton, !deposit);
}

// The active tab is wider and stands out further.
void WalletPanelManager::SetMenuButton(Button* button, bool active) {
    if (!button)
        return;
    if (Picture* image = button->FindInChildren<Picture>(true))
        image->SetSprite(active ? activeMenuSprite : inactiveMenuSprite);
    button->SetSizeDelta(QSizeF(active ? activeButtonWidth : inactiveButtonWidth, button->SizeDelta().height()));
    button->SetAnchoredPosition(
        QPointF(active ? activeButtonPosX : inactiveButtonPosX, button->AnchoredPosition().y()));
    button->SetInteractable(true);
}

// Deposit amounts ----------------------------------------------------------------------------------------------

void WalletPanelManager::LoadDepositAmounts() {
    if (isDepositAmountsLoading)
        return;
    ApiClient* client = ApiClient::Instance();
    if (!client) {
        Log::Error(QStringLiteral("WalletPanelManager: ApiClient available nahi hai."));
        return ShowMessage(LoadFailed);
    }
    if (!client->HasToken()) {
        Log::Warning(QStringLiteral("WalletPanelManager: AUTH_TOKEN available nahi hai."));
        return ShowMessage(QStringLiteral("Please login again."));
    }
    const QString userId = PreferenceStore::GetString(QStringLiteral("USER_ID"));
    if (IsBlank(userId)) {
        Log::Error(QStringLiteral("WalletPanelManager: USER_ID nahi mila."));
        return ShowMessage(QStringLiteral("User information not found. Please login again."));
    }
    isDepositAmountsLoading = true;
    const QString endpoint = QString::fromLatin1(ApiEndpoints::DepositChfsHistory) + QStringLiteral("?userId=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(userId));
    client->Get(
        endpoint, this, [this](const QString& body) { HandleDepositAmounts(body); },
        [this](const ApiError& error) { HandleDepositAmountsError(error.message); }, true);
}

void WalletPanelManager::HandleDepositAmounts(const QString& body) {
    isDepositAmountsLoading = false;
    const auto unreadable = [this](const QString& reason) {
        ClearAmounts();
        RemoveAmountButtons();
        Log::Error(QStringLiteral("WalletPanelManager: deposit amounts parsing error: ") + reason);
        ShowMessage(LoadFailed);
    };
    const ApiAnswer answer(body);
    const ApiAnswer::Outcome outcome = answer.Judge(WhenAbsent::Fail);
    if (outcome == ApiAnswer::Outcome::Unreadable)
        return unreadable(answer.IsObject() ? QStringLiteral("success is not a boolean") : answer.Error());
    if (outcome == ApiAnswer::Outcome::Failure) {
        RemoveAmountButtons();
        return ShowMessage(answer.MessageOnly(LoadFailed));
    }
    const Json::Value* data = Json::Find(answer.Root(), "data");
    if (!data || !data->is_array() || data->empty()) {
        ClearAmounts();
        RemoveAmountButtons();
        return ShowMessage(QStringLiteral("Deposit amounts are currently unavailable."));
    }

    ClearAmounts();
    try {
        for (const Json::Value& entry : *data) {
            const int amount = Json::Int(entry, "amount");
            if (Json::Text(entry, "status").compare(QLatin1String("ACTIVE"), Qt::CaseInsensitive) != 0 || amount <= 0)
                continue;
            depositAmounts.push_back(amount);
            bonusPercentageByAmount[amount] = Json::Number(entry, "bonus_percentage");
            bonusAmountByAmount[amount] = Json::Int(entry, "bonus_amount");
            payUrlByAmount[amount] = Json::Text(entry, "payUrl");
        }
    } catch (const Json::ReadError& failure) {
        return unreadable(QString::fromUtf8(failure.what()));
    }
    if (depositAmounts.empty()) {
        RemoveAmountButtons();
        return ShowMessage(QStringLiteral("No active deposit amounts available."));
    }
    std::stable_sort(depositAmounts.begin(), depositAmounts.end());
    BuildAmountButtons();
}

void WalletPanelManager::HandleDepositAmountsError(const QString& error) {
    isDepositAmountsLoading = false;
    ClearAmounts();
    RemoveAmountButtons();
    Log::Error(QStringLiteral("WalletPanelManager: deposit amounts error: ") + error);
    ShowMessage(ApiAnswer(error).Message(LoadFailed, PlainBody::Shown));
}

void WalletPanelManager::ClearAmounts() {
    depositAmounts.clear();
    bonusPercentageByAmount.clear();
    bonusAmountByAmount.clear();
    payUrlByAmount.clear();
}

void WalletPanelManager::RemoveAmountButtons() {
    for (const auto& button : createdButtons) {
        if (button && button->Object())
            Engine::Current()->Destroy(button->Object());
    }
    createdButtons.clear();
    selectedButton = nullptr;
}

void WalletPanelManager::BuildAmountButtons() {
    RemoveAmountButtons();
    if (!amountGrid || !amountButtonTemplate) {
        Log::Warning(QStringLiteral("WalletPanelManager: AmountGrid or AmountButtonTemplate assign nahi hai."));
        return;
    }
    for (const int amount : depositAmounts) {
        if (amount <= 0)
            continue;
        SceneObject* made = Engine::Current()->Instantiate(amountButtonTemplate, amountGrid);
        if (!made)
            continue;
        auto* button = made->GetComponent<AmountButtonItem>();
        if (!button) {
            Engine::Current()->Destroy(made);
            continue;
        }
        const auto percentage = bonusPercentageByAmount.find(amount);
        const auto bonus = bonusAmountByAmount.find(amount);
        button->Setup(amount, percentage != bonusPercentageByAmount.end() ? percentage->second : 0,
                      bonus != bonusAmountByAmount.end() ? bonus->second : 0,
                      [this](int chosen, AmountButtonItem* item) { SelectAmount(chosen, item); });
        createdButtons.emplace_back(button);
    }
}

// Choosing and paying --------------------------------------------------------------------------------------

void WalletPanelManager::SelectAmount(int amount, AmountButtonItem* button) {
    selectedAmount = amount;
    selectedBonusAmount = button ? button->BonusAmount() : 0;
    selectedBonusPercentage = button ? button->BonusPercentage() : 0;
    const auto url = payUrlByAmount.find(amount);
    selectedPayUrl = url != payUrlByAmount.end() ? url->second : QString();
    if (IsBlank(selectedPayUrl))
        Log::Warning(QStringLiteral("WalletPanelManager: amount %1 has no pay URL.").arg(amount));
    if (selectedButton)
        selectedButton->SetSelected(false);
    selectedButton = button;
    if (button)
        button->SetSelected(true);
    ShowSummary(selectedAmount, selectedBonusAmount);
    if (addMoneyButton)
        addMoneyButton->SetInteractable(true);
}

void WalletPanelManager::ResetSelection() {
    selectedAmount = 0;
    selectedBonusAmount = 0;
    selectedBonusPercentage = 0;
    if (selectedButton)
        selectedButton->SetSelected(false);
    selectedButton = nullptr;
    ShowSummary(0, 0);
    if (addMoneyButton)
        addMoneyButton->SetInteractable(false);
    if (commonErrorPopup)
        commonErrorPopup->Hide();
}

void WalletPanelManager::ShowSummary(int amount, int bonus) {
    if (selectedChipImage)
        selectedChipImage->SetActive(true);
    const QString principal = amount > 0 ? FormatNumber(amount, "N0") : QStringLiteral("0");
    for (Label* label : {chipAmountText.data(), principalAmountText.data()}) {
        if (label)
            label->SetText(principal);
    }
    if (bonusAmountText)
        bonusAmountText->SetText(amount > 0 ? FormatNumber(bonus, "N0") : QStringLiteral("0"));
    if (newAmountText)
        newAmountText->SetText(amount > 0 ? FormatNumber(static_cast<long long>(amount) + bonus, "N0")
                                          : QStringLiteral("0"));
}

void WalletPanelManager::AddMoney() {
    if (selectedAmount <= 0)
        return ShowMessage(QStringLiteral("Please select chips amount."));
    // A link that is not a web page is as good as none: the web view opens http and https only.
    if (IsBlank(selectedPayUrl) || !WebView::IsWebAddress(QUrl(selectedPayUrl.trimmed()))) {
        Log::Error(QStringLiteral("WalletPanelManager: no usable pay URL for amount %1.").arg(selectedAmount));
        return ShowMessage(QStringLiteral("Payment link is currently unavailable. Please try again."));
    }
    if (!manualPaymentWebView) {
        Log::Error(QStringLiteral("WalletPanelManager: ManualPaymentWebView nahi mila."));
        return HandlePaymentUnavailable();
    }
    manualPaymentWebView->Open(selectedPayUrl.trimmed());
}

void WalletPanelManager::HandlePaymentResult(const QString& result) {
    Log::Info(QStringLiteral("WalletPanelManager: payment result ") + result);
    if (result == QLatin1String(ManualPaymentWebView::Success))
        ShowMessage(
            QStringLiteral("Payment Successful!\nYour payment has been received successfully. Your wallet "
                           "balance will be updated shortly."));
    else
        ShowMessage(
            QStringLiteral("Payment Failed!\nPayment was cancelled or you returned without completing the "
                           "payment."));
}

void WalletPanelManager::HandlePaymentUnavailable() { ShowMessage(QStringLiteral("Payment service unavailable.")); }

void WalletPanelManager::ShowMessage(const QString& message) {
    if (!commonErrorPopup || !commonErrorPopup->Object()) {
        Log::Warning(QStringLiteral("WalletPanelManager: CommonErrorPopup set nahi hai: ") + message);
        return;
    }
    SceneObject* popup = commonErrorPopup->Object();
    ActivateChain(popup);
    popup->SetAsLastSibling();
    commonErrorPopup->Show(message);
}
