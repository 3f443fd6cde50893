#pragma once

#include "common/ApiClient.h"
#include "common/CommonErrorPopup.h"
#include "common/KeyboardAvoidance.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <nlohmann/json.hpp>

#include <QStringList>

// The withdrawal panel and its bind-bank sub-panel. Opening the panel fetches, in one request, the total and
// the withdrawable balance and the bound bank account; the player types a whole amount and withdraws it to
// that account. Without a bound account the withdraw button leads to the bind-bank panel, which checks the
// form on the device and sends it; an accepted form becomes the bound account at once.
//
// A withdrawal reaches the server at most once a tap: one request runs at a time, and its body is sent once.
class ChipOutUIController : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(float, keyboardPadding, 10)    // canvas units between the keyboard and the edited input
    SCENE_VALUE(float, keyboardMoveSpeed, 14)  // speed factor of the slide
    // Withdrawal panel
    SCENE_REF(SceneObject, chipOutPanel)
    SCENE_REF(Button, chipOutCloseButton)
    SCENE_REF(Button, chipBankButton)
    SCENE_REF(Label, totalBalanceText)
    SCENE_REF(Label, withdrawableText)
    SCENE_REF(Label, withdrawViaText)  // account holder
    SCENE_REF(Label, myAccountText)    // account number, in full
    SCENE_REF(Button, addBankButton)
    SCENE_REF(InputField, amountInput)
    SCENE_REF(Button, withdrawButton)
    SCENE_REF(Button, rulesButton)
    SCENE_REF(SceneObject, withdrawalRulesPanel)
    SCENE_REF(Button, withdrawalRulesCloseButton)
    SCENE_REF(CommonErrorPopup, commonErrorPopup)
    // Bind-bank panel
    SCENE_REF(SceneObject, bindBankPanel)
    SCENE_REF(Button, bindBankCloseButton)
    SCENE_REF(InputField, accountNumberInput)
    SCENE_REF(InputField, userNameInput)
    SCENE_REF(InputField, ifscCodeInput)
    SCENE_REF(InputField, emailInput)
    SCENE_REF(Dropdown, bankDropdown)
    SCENE_REF(Button, saveButton)

public:
    // The body of "withdraw/withdraw-request", in this order.
    struct WithdrawRequest {
        double amount = 0;
        QString withdrawType = QStringLiteral("BANK");
        QString accountHolderName;
        QString accountNumber;
        QString ifscCode;
        nlohmann::ordered_json ToJson() const;
    };
    // The body of "auth/create-user-bank-details", in this order.
    struct CreateBankDetailsRequest {
        QString accountNumber;
        QString userName;
        QString ifscCode;
        QString bankName;
        QString email;
        nlohmann::ordered_json ToJson() const;
    };

    // The prompt, then the 44 banks that withdrawals are paid to.
    static const QStringList BankNames;

    // The last details answer, or the last accepted binding.
    double totalBalance = 0;
    double withdrawableBalance = 0;
    double deductionPercentage = 0;
    double deductionAmount = 0;
    bool hasBankAccount = false;
    QString savedAccountNumber;
    QString savedUserName;
    QString savedIfscCode;
    QString savedBankName;
    QString savedEmail;
    bool isWithdrawing = false;
    // A withdrawal went unconfirmed and the figures have not been read since: the withdraw button is off.
    bool figuresUnread = false;
    bool isSavingBankDetails = false;

    Q_INVOKABLE void OpenChipOutPanel();
    Q_INVOKABLE void CloseChipOutPanel();
    Q_INVOKABLE void CloseWithdrawalRulesPanel();
    Q_INVOKABLE void OpenBindBankPanel();
    Q_INVOKABLE void CloseBindBankPanel();

    static bool IsValidEmail(const QString& email);
    // "**** **** " and the last four characters; a number shorter than five stays as it is.
    static QString MaskedAccount(const QString& accountNumber);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void BindButtons(bool bind);
    void ConfigureInputs();
    void FillBankList();
    // Whether a details load that fails tells the player, or only the log.
    enum class Failures { Shown, Logged };
    void LoadWithdrawalDetails(Failures failures);
    void HandleDetails(const QString& body, Failures failures);
    void DrawBalances();
    void DrawBankLines();
    void TryWithdraw();
    void SendWithdrawal(double amount);
    void HandleWithdrawal(const QString& body);
    void HandleWithdrawalError(const ApiError& error);
    void AfterAcceptedWithdrawal(const QString& message);
    void AfterUnconfirmedWithdrawal(const QString& why);
    void SetWithdrawing(bool withdrawing);
    void UpdateWithdrawButton();
    void ClearAmount();
    void ShowRules();
    void ChooseChipToBank();
    void UpperCaseIfsc(const QString& text);
    void FillBankForm();
    void TrySave();
    void SendBankDetails(const CreateBankDetailsRequest& request);
    void HandleBankDetails(const QString& body, const CreateBankDetailsRequest& sent);
    void HandleBankDetailsError(const QString& error);
    void SetSaving(bool saving);
    void SetupKeyboardAvoidance();
    void RegisterKeyboardInput(InputField* input, SceneObject* panel);
    void StartGlobalKeyboardWatcher();
    void StopKeyboardRoutines();
    void RestoreKeyboardPanels();
    ApiClient* SignedInClient();
    void ShowMessage(const QString& message);
    void HideMessage();

    // Lifts the withdrawal panel or the bind-bank panel above the keyboard, whichever holds the edited input.
    KeyboardAvoidance keyboard;
};
