#pragma once

#include "base/Decimal.h"
#include "cashier/AmountButtonItem.h"
#include "cashier/ManualPaymentWebView.h"
#include "cashier/RecordPanelManager.h"
#include "common/CommonErrorPopup.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"

#include <QQmlComponent>

#include <map>
#include <vector>

// The wallet popup, the cashier's deposit side: the deposit amounts that the server offers, each with its
// bonus; a summary of the chosen one; the add-money button that opens its payment page; the WhatsApp support
// page; the balance and the way to the records. It works in any scene that holds it: the lobby and the
// Dragon Tiger table open its deposit page and push their balance to it.
class WalletPanelManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(float, activeButtonWidth, 300)    // canvas units
    SCENE_VALUE(float, inactiveButtonWidth, 250)  // canvas units
    SCENE_VALUE(float, activeButtonPosX, 150)
    SCENE_VALUE(float, inactiveButtonPosX, 125)
    // Popup and pages
    SCENE_REF(SceneObject, walletPanel)  // unset: the component's own object
    SCENE_REF(SceneObject, depositPage)
    SCENE_REF(SceneObject, whatsAppPage)
    SCENE_REF(Button, closeButton)
    // Menu
    SCENE_REF(Button, depositMenuButton)
    SCENE_REF(Button, whatsAppMenuButton)
    SCENE_VALUE(QUrl, activeMenuSprite, QUrl())
    SCENE_VALUE(QUrl, inactiveMenuSprite, QUrl())
    // Balance and amounts
    SCENE_REF(Label, walletBalanceText)
    SCENE_REF(SceneObject, amountGrid)
    SCENE_REF(QQmlComponent, amountButtonTemplate)  // makes an object that carries an AmountButtonItem
    // Summary
    SCENE_REF(Picture, selectedChipImage)
    SCENE_REF(Label, chipAmountText)
    SCENE_REF(Label, principalAmountText)
    SCENE_REF(Label, bonusAmountText)
    SCENE_REF(Label, newAmountText)
    SCENE_REF(Button, addMoneyButton)
    // Neighbours
    SCENE_REF(Button, recordButton)
    SCENE_REF(RecordPanelManager, recordPanelManager)
    SCENE_REF(ManualPaymentWebView, manualPaymentWebView)  // unset: the first in the loaded scenes
    SCENE_REF(CommonErrorPopup, commonErrorPopup)

public:
    // The active amounts of the last answer, ascending; an amount sent twice is listed twice.
    std::vector<int> depositAmounts;
    std::map<int, double> bonusPercentageByAmount;
    std::map<int, int> bonusAmountByAmount;
    std::map<int, QString> payUrlByAmount;
    std::vector<QPointer<AmountButtonItem>> createdButtons;
    QPointer<AmountButtonItem> selectedButton;
    int selectedAmount = 0;
    int selectedBonusAmount = 0;
    double selectedBonusPercentage = 0;
    QString selectedPayUrl;
    bool isDepositAmountsLoading = false;

    Q_INVOKABLE void OpenWalletPanel();
    Q_INVOKABLE void OpenDepositPage();
    Q_INVOKABLE void OpenWhatsAppPage();
    Q_INVOKABLE void OpenRecordPanel();
    Q_INVOKABLE void CloseWalletPanel();
    // Never below 0; shown as a whole number with its thousands grouped.
    void SetWalletBalance(Decimal balance);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BindButtons(bool bind);
    void LoadDepositAmounts();
    void HandleDepositAmounts(const QString& body);
    void HandleDepositAmountsError(const QString& error);
    void ClearAmounts();
    void BuildAmountButtons();
    void RemoveAmountButtons();
    void SelectAmount(int amount, AmountButtonItem* button);
    void ResetSelection();
    void ShowSummary(int amount, int bonus);
    void AddMoney();
    void HandlePaymentResult(const QString& result);
    void HandlePaymentUnavailable();
    void ShowPage(bool deposit);
    void SetMenuButton(Button* button, bool active);
    void ShowMessage(const QString& message);
    SceneObject* Panel() const;
};
