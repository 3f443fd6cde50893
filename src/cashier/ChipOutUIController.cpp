/*
 * Runs the withdrawal panel and the form that binds a bank account. Opening the panel loads the
 * figures and the bound account; HandleDetails stores them, and both the labels and TryWithdraw
 * work from that stored copy. Each send goes the same way: a Try method checks the input, a Send
 * method raises a busy flag and posts, and the handlers of answer and error lower the flag before
 * anything else. A withdrawal whose result is unknown also sets figuresUnread, which blocks
 * further ones until HandleDetails has read a full answer. ShowMessage is the one way to the
 * player.
 */
#include "cashier/ChipOutUIController.h"

#include "base/ApiAnswer.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "base/NumberParse.h"
#include "base/Text.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"

// Entry 0 is the prompt, not a bank: FillBankList selects it and TrySave refuses it, so it must
// stay first. The texts are data as well as labels, since the chosen one is sent as bankName and
// FillBankForm finds a saved bank by its exact text; a reworded entry no longer matches accounts
// saved under the old one.
const QStringList ChipOutUIController::BankNames = {
    QStringLiteral("please choose"),
    // Public sector
    QStringLiteral("State Bank of India"),
    QStringLiteral("Bank of Baroda"),
    QStringLiteral("Bank of India"),
    QStringLiteral("Bank of Maharashtra"),
    QStringLiteral("Canara Bank"),
    QStringLiteral("Central Bank of India"),
    QStringLiteral("Indian Bank"),
    QStringLiteral("Indian Overseas Bank"),
    QStringLiteral("Punjab & Sind Bank"),
    QStringLiteral("Punjab National Bank"),
    QStringLiteral("UCO Bank"),
    QStringLiteral("Union Bank of India"),
    // Private
    QStringLiteral("Axis Bank Limited"),
    QStringLiteral("Bandhan Bank Limited"),
    QStringLiteral("CSB Bank Limited"),
    QStringLiteral("City Union Bank Limited"),
    QStringLiteral("DCB Bank Limited"),
    QStringLiteral("Dhanlaxmi Bank Limited"),
    QStringLiteral("Federal Bank Limited"),
    QStringLiteral("HDFC Bank Limited"),
    QStringLiteral("ICICI Bank Limited"),
    QStringLiteral("IDBI Bank Limited"),
    QStringLiteral("IDFC FIRST Bank Limited"),
    QStringLiteral("IndusInd Bank Limited"),
    QStringLiteral("Jammu & Kashmir Bank Limited"),
    QStringLiteral("Karnataka Bank Limited"),
    QStringLiteral("Karur Vysya Bank Limited"),
    QStringLiteral("Kotak Mahindra Bank Limited"),
    QStringLiteral("Nainital Bank Limited"),
    QStringLiteral("RBL Bank Limited"),
    QStringLiteral("South Indian Bank Limited"),
    QStringLiteral("Tamilnad Mercantile Bank Limited"),
    QStringLiteral("YES Bank Limited"),
    // Small finance
    QStringLiteral("AU Small Finance Bank Limited"),
    QStringLiteral("Capital Small Finance Bank Limited"),
    QStringLiteral("Equitas Small Finance Bank Limited"),
    QStringLiteral("ESAF Small Finance Bank Limited"),
    QStringLiteral("Suryoday Small Finance Bank Limited"),
    QStringLiteral("Ujjivan Small Finance Bank Limited"),
    QStringLiteral("Utkarsh Small Finance Bank Limited"),
    QStringLiteral("slice Small Finance Bank Limited"),
    QStringLiteral("Jana Small Finance Bank Limited"),
    QStringLiteral("Shivalik Small Finance Bank Limited"),
    QStringLiteral("Unity Small Finance Bank Limited"),
};

namespace {

const QString DetailsFailed = QStringLiteral("Withdraw details load nahi ho payi.");
const QString WithdrawalFailed = QStringLiteral("Withdrawal request failed.");
const QString WithdrawalSubmitted = QStringLiteral("Withdrawal request submitted successfully.");
const QString BankSaveFailed = QStringLiteral("Bank details save nahi ho payi.");

std::string Utf8(const QString& text) { return text.toStdString(); }

void Hide(SceneObject* object) {
    if (object)
        object->SetActive(false);
}

void ShowOnTop(SceneObject* object) {
    object->SetActive(true);
    object->SetAsLastSibling();
}

}  // namespace

nlohmann::ordered_json ChipOutUIController::WithdrawRequest::ToJson() const {
    return {{"amount", amount},
            {"withdrawType", Utf8(withdrawType)},
            {"accountHolderName", Utf8(accountHolderName)},
            {"accountNumber", Utf8(accountNumber)},
            {"ifscCode", Utf8(ifscCode)}};
}

nlohmann::ordered_json ChipOutUIController::CreateBankDetailsRequest::ToJson() const {
    return {{"accountNumber", Utf8(accountNumber)},
            {"userName", Utf8(userName)},
            {"ifscCode", Utf8(ifscCode)},
            {"bankName", Utf8(bankName)},
            {"email", Utf8(email)}};
}

// Life -------------------------------------------------------------------------------------------------------

void ChipOutUIController::OnCreate() {
    BindButtons(true);
    ConfigureInputs();
    FillBankList();
    SetupKeyboardAvoidance();
}

void ChipOutUIController::OnStart() {
    Hide(bindBankPanel);
    Hide(withdrawalRulesPanel);
    DrawBalances();
    DrawBankLines();
}

// Undoes what OnCreate attached. The onSelect handlers are lambdas, which cannot be named for
// removal one by one, so they are dropped by their owner.
void ChipOutUIController::OnDestroy() {
    BindButtons(false);
    StopKeyboardRoutines();
    for (InputField* input :
         {accountNumberInput.data(), userNameInput.data(), ifscCodeInput.data(), emailInput.data(), amountInput.data()})
        if (input)
            input->onSelect.RemoveAll(this);
    if (ifscCodeInput)
        ifscCodeInput->onValueChanged.Remove(this, &ChipOutUIController::UpperCaseIfsc);
}

// One table serves both binding and unbinding, so a button added here is also released in
// OnDestroy.
void ChipOutUIController::BindButtons(bool bind) {
    BindClicks(this, bind,
               {
                   {chipOutCloseButton, &ChipOutUIController::CloseChipOutPanel},
                   {withdrawButton, &ChipOutUIController::TryWithdraw},
                   {rulesButton, &ChipOutUIController::ShowRules},
                   {withdrawalRulesCloseButton, &ChipOutUIController::CloseWithdrawalRulesPanel},
                   {chipBankButton, &ChipOutUIController::ChooseChipToBank},
                   {addBankButton, &ChipOutUIController::OpenBindBankPanel},
                   {bindBankCloseButton, &ChipOutUIController::CloseBindBankPanel},
                   {saveButton, &ChipOutUIController::TrySave},
               });
}

void ChipOutUIController::ConfigureInputs() {
    using Type = InputField::ContentType;
    // A limit of 0 leaves the field's own limit as it is. The account number may be typed up to 20
    // characters, while TrySave asks for at least 8; the IFSC limit of 11 is the exact length that
    // TrySave demands.
    const struct {
        InputField* input;
        Type type;
        int limit;
    } inputs[] = {
        {amountInput, Type::IntegerNumber, 0}, {accountNumberInput, Type::IntegerNumber, 20},
        {userNameInput, Type::Standard, 50},   {ifscCodeInput, Type::Alphanumeric, 11},
        {emailInput, Type::Email, 80},
    };
    for (const auto& each : inputs) {
        if (!each.input)
            continue;
        each.input->SetContentType(each.type);
        if (each.limit > 0)
            each.input->SetCharacterLimit(each.limit);
    }
    if (ifscCodeInput)
        ifscCodeInput->onValueChanged.Add(this, &ChipOutUIController::UpperCaseIfsc);
}

void ChipOutUIController::FillBankList() {
    if (!bankDropdown)
        return;
    bankDropdown->ClearOptions();
    bankDropdown->AddOptions(BankNames);
    bankDropdown->SetValue(0);
    bankDropdown->RefreshShownValue();
}

// The withdrawal panel --------------------------------------------------------------------------------------

void ChipOutUIController::OpenChipOutPanel() {
    if (!chipOutPanel)
        return;
    ShowOnTop(chipOutPanel);
    Hide(withdrawalRulesPanel);
    // The panel is already visible with the last known figures while these load. This is also the
    // way out of a blocked withdrawal, since an answer read in full clears figuresUnread.
    LoadWithdrawalDetails(Failures::Shown);
}

// Takes the rules and the bank form down too, so that neither is left open without the panel, and
// returns both sliding panels to their resting places for the next opening.
void ChipOutUIController::CloseChipOutPanel() {
    HideMessage();
    Hide(bindBankPanel);
    Hide(withdrawalRulesPanel);
    Hide(chipOutPanel);
    RestoreKeyboardPanels();
}

void ChipOutUIController::ShowRules() {
    if (!withdrawalRulesPanel) {
        Log::Warning(QStringLiteral("ChipOutUIController: WithdrawalRulesPanel assign nahi hai."));
        return;
    }
    ShowOnTop(withdrawalRulesPanel);
}

void ChipOutUIController::CloseWithdrawalRulesPanel() {
    Hide(withdrawalRulesPanel);
    Log::Info(QStringLiteral("ChipOutUIController: withdrawal rules closed."));
}

void ChipOutUIController::ChooseChipToBank() { Log::Info(QStringLiteral("Chip To Bank selected.")); }

// No busy flag: every opening asks again, and answers apply in the order they come.
void ChipOutUIController::LoadWithdrawalDetails(Failures failures) {
    ApiClient* client = SignedInClient();
    if (!client)
        return;
    client->PostRawJson(
        ApiEndpoints::UserWithdrawAmountUrl, QStringLiteral("{}"), this,
        [this, failures](const QString& body) { HandleDetails(body, failures); },
        [this, failures](const ApiError& error) {
            Log::Error(QStringLiteral("User Withdraw Amount error: ") + error.message);
            if (failures == Failures::Shown)
                ShowMessage(ApiAnswer(error.message).Message(DetailsFailed, PlainBody::Shown));
        },
        true);
}

void ChipOutUIController::HandleDetails(const QString& body, Failures failures) {
    const ApiAnswer answer(body);
    // A refusal changes none of the stored values; Failures decides only whether the player hears
    // of it or the log.
    const auto refused = [&](const QString& message) {
        if (failures == Failures::Shown)
            return ShowMessage(message);
        Log::Warning(QStringLiteral("The withdrawal details were not read again: ") + message);
    };
    try {
        const ApiAnswer::Outcome outcome = answer.Judge(WhenAbsent::Pass, SuccessKeys::SuccessOrStatus);
        // An unreadable verdict is thrown, so that it ends in the same catch as a figure that does
        // not convert.
        if (outcome == ApiAnswer::Outcome::Unreadable)
            throw Json::ReadError(answer.IsObject() ? "a success key holds no verdict" : Utf8(answer.Error()));
        if (outcome == ApiAnswer::Outcome::Failure)
            return refused(answer.Message(DetailsFailed));
        const Json::Value* data = Json::Find(answer.Root(), "data");
        // The fields may sit under "data" or directly in the answer; both shapes are read alike.
        const Json::Value& values = data && data->is_object() ? *data : answer.Root();
        // Read into locals first, because any of these reads can throw. Were the members filled
        // directly, a bad withdrawableAmount would leave a new total beside an old withdrawable
        // balance. A figure that is absent reads as 0 and does replace the old one.
        const double total = Json::Number(values, "totalBalance");
        const double percentage = Json::Number(values, "deductionPercentage");
        const double deduction = Json::Number(values, "deductionAmount");
        const double withdrawable = Json::Number(values, "withdrawableAmount");
        const Json::Value* bank = Json::Find(values, "bankDetails");
        QString account, user, ifsc, bankName, email;
        if (bank && bank->is_object()) {
            account = Json::Text(*bank, "accountNumber").trimmed();
            user = Json::Text(*bank, "userName").trimmed();
            ifsc = Json::Text(*bank, "ifscCode").trimmed();
            bankName = Json::Text(*bank, "bankName").trimmed();
            email = Json::Text(*bank, "email").trimmed();
        }
        totalBalance = total;
        deductionPercentage = percentage;
        deductionAmount = deduction;
        withdrawableBalance = withdrawable;
        savedAccountNumber = account;
        savedUserName = user;
        savedIfscCode = ifsc;
        savedBankName = bankName;
        savedEmail = email;
        // The account number alone decides. An answer without bankDetails leaves all five texts
        // empty and so unbinds the account here.
        hasBankAccount = !account.isEmpty();
    } catch (const Json::ReadError& failure) {
        Log::Error(QStringLiteral("User Withdraw Amount parsing error: ") + QString::fromUtf8(failure.what()));
        return refused(QStringLiteral("Withdraw details response invalid hai."));
    }
    // Reached only after a complete read, since every refusal returned above; the button must be
    // refreshed after the flag changes.
    figuresUnread = false;
    UpdateWithdrawButton();
    DrawBalances();
    DrawBankLines();
    Log::Info(QStringLiteral("ChipOutUIController: total %1, withdrawable %2, deduction %3% = %4, bank bound %5")
                  .arg(FormatNumber(totalBalance, "0.##"), FormatNumber(withdrawableBalance, "0.##"),
                       FormatNumber(deductionPercentage, "0.##"), FormatNumber(deductionAmount, "0.##"),
                       hasBankAccount ? QStringLiteral("yes") : QStringLiteral("no")));
}

void ChipOutUIController::DrawBalances() {
    if (totalBalanceText)
        totalBalanceText->SetText(FormatNumber(totalBalance, "0.##"));
    if (withdrawableText)
        withdrawableText->SetText(FormatNumber(withdrawableBalance, "0.##"));
}

// Without an account both lines say so; with one, a blank name or number is replaced by a general
// word, so neither label is left empty. The add button shows only while no account is bound.
void ChipOutUIController::DrawBankLines() {
    if (addBankButton)
        addBankButton->SetActive(!hasBankAccount);
    if (withdrawViaText)
        withdrawViaText->SetText(!hasBankAccount          ? QStringLiteral("Nothing at all")
                                 : IsBlank(savedUserName) ? QStringLiteral("Bank Account")
                                                          : savedUserName);
    if (myAccountText)
        myAccountText->SetText(!hasBankAccount               ? QStringLiteral("Nothing at all")
                               : IsBlank(savedAccountNumber) ? QStringLiteral("Verified")
                                                             : savedAccountNumber);
}

// Withdrawing -----------------------------------------------------------------------------------------------

void ChipOutUIController::TryWithdraw() {
    if (isWithdrawing || figuresUnread)
        return;
    if (!hasBankAccount) {
        // Panel first, message second: OpenBindBankPanel hides the message popup, so the other way
        // round the text would vanish at once.
        OpenBindBankPanel();
        return ShowMessage(QStringLiteral("Please bind your Bank Account first."));
    }
    if (!amountInput)
        return;
    const QString text = amountInput->Text().trimmed();
    if (text.isEmpty())
        return ShowMessage(QStringLiteral("Please enter withdrawal amount."));
    // Whole rupees: "150.50" or "150,50" is no amount, and never read as 15050.
    const std::optional<long long> amount = ParseInvariantInteger(text);
    // A sign is accepted by the parser, so "-5" gets past this and is stopped by the next test;
    // "1,000" is stopped here.
    if (!amount)
        return ShowMessage(QStringLiteral("Please enter valid amount."));
    if (*amount <= 0)
        return ShowMessage(QStringLiteral("Withdrawal amount must be greater than 0."));
    // The balance may have a fraction: with 500.75, 500 passes and 501 does not. The figure is the
    // one last loaded, so the server's own verdict still decides in HandleWithdrawal.
    if (*amount > withdrawableBalance)
        return ShowMessage(QStringLiteral("Insufficient withdrawable balance."));
    // hasBankAccount vouches only for the account number, so the name and the IFSC code may still
    // be blank.
    if (IsBlank(savedUserName) || IsBlank(savedAccountNumber) || IsBlank(savedIfscCode))
        return ShowMessage(QStringLiteral("Bank details are incomplete. Please bind bank details again."));
    SendWithdrawal(double(*amount));
}

void ChipOutUIController::SendWithdrawal(double amount) {
    // The client is fetched before the busy flag is raised, so a missing client or token leaves
    // the button usable.
    ApiClient* client = isWithdrawing ? nullptr : SignedInClient();
    if (!client)
        return;
    // Built from the saved bank details, not from the form, whose text may be edited and not yet
    // stored.
    WithdrawRequest request;
    request.amount = amount;
    request.accountHolderName = savedUserName;
    request.accountNumber = savedAccountNumber;
    request.ifscCode = savedIfscCode;
    SetWithdrawing(true);
    Log::Info(QStringLiteral("ChipOutUIController: withdraw %1 %2 to %3, %4, %5")
                  .arg(FormatNumber(amount, "0.##"), request.withdrawType, request.accountHolderName,
                       MaskedAccount(request.accountNumber), request.ifscCode));
    client->PostJson(
        ApiEndpoints::WithdrawRequest, request.ToJson(), this, [this](const QString& body) { HandleWithdrawal(body); },
        [this](const ApiError& error) { HandleWithdrawalError(error); }, true);
}

void ChipOutUIController::SetWithdrawing(bool withdrawing) {
    isWithdrawing = withdrawing;
    UpdateWithdrawButton();
}

// Derived from both flags each time, because they change independently: a details answer may
// arrive while a withdrawal is under way, and it must not enable the button.
void ChipOutUIController::UpdateWithdrawButton() {
    if (withdrawButton)
        withdrawButton->SetInteractable(!isWithdrawing && !figuresUnread);
}

void ChipOutUIController::HandleWithdrawal(const QString& body) {
    // Lowered before the verdict is looked at, so that no branch can leave the button dead. The
    // unconfirmed branch blocks it again through figuresUnread.
    SetWithdrawing(false);
    const ApiAnswer answer(body);
    switch (answer.Judge(WhenAbsent::Pass, SuccessKeys::SuccessOrStatus)) {
        // A refusal keeps the typed amount, so that the player can correct it; the other two
        // outcomes clear it.
        case ApiAnswer::Outcome::Failure:
            return ShowMessage(answer.Message(WithdrawalFailed));
        case ApiAnswer::Outcome::Success:
            return AfterAcceptedWithdrawal(answer.MessageOnly(WithdrawalSubmitted));
        case ApiAnswer::Outcome::Unreadable:
            return AfterUnconfirmedWithdrawal(
                QStringLiteral("Withdraw response parse warning: ") +
                (answer.IsObject() ? QStringLiteral("a success key holds no verdict") : answer.Error()));
    }
}

// The details are loaded again and the amount goes, so that the same tap is not made twice by mistake.
void ChipOutUIController::AfterAcceptedWithdrawal(const QString& message) {
    LoadWithdrawalDetails(Failures::Shown);
    ClearAmount();
    ShowMessage(message);
}

// The server may or may not have taken it: claim neither, and say where to look. No withdrawal goes out
// until the figures have been read again, here or at the panel's next opening; a reload that fails meanwhile
// only logs, since its message would hide this one.
void ChipOutUIController::AfterUnconfirmedWithdrawal(const QString& why) {
    Log::Warning(why);
    // Set before the reload starts, because the reload's answer is what clears it; set afterwards,
    // it could outlast the answer it waits for.
    figuresUnread = true;
    UpdateWithdrawButton();
    LoadWithdrawalDetails(Failures::Logged);
    ClearAmount();
    ShowMessage(QStringLiteral("Could not confirm the withdrawal. Please check your records before trying again."));
}

void ChipOutUIController::ClearAmount() {
    if (amountInput) {
        amountInput->SetText(QString());
        amountInput->DeactivateInputField();
    }
}

// Two kinds of failure part here: one where the server may have acted goes the unconfirmed way and
// blocks the button, any other shows its reason and leaves both amount and button ready for
// another try.
void ChipOutUIController::HandleWithdrawalError(const ApiError& error) {
    SetWithdrawing(false);
    Log::Error(QStringLiteral("Withdraw request error: ") + error.message);
    // Sent whole and then cut, timed out, unreadable or failed at the server: it may have been carried out.
    if (error.mayHaveActed)
        return AfterUnconfirmedWithdrawal(QStringLiteral("Withdraw request unconfirmed: the answer was lost."));
    ShowMessage(ApiAnswer(error.message).Message(WithdrawalFailed, PlainBody::Shown));
}

// For the log: "123456789012" becomes "**** **** 9012". Fewer than five characters come back as
// they are.
QString ChipOutUIController::MaskedAccount(const QString& accountNumber) {
    return accountNumber.size() < 5 ? accountNumber : QStringLiteral("**** **** ") + accountNumber.right(4);
}

// The bind-bank panel ----------------------------------------------------------------------------------------

void ChipOutUIController::OpenBindBankPanel() {
    if (!bindBankPanel)
        return;
    HideMessage();
    if (hasBankAccount)
        FillBankForm();
    ShowOnTop(bindBankPanel);
}

void ChipOutUIController::CloseBindBankPanel() {
    // The form cannot be closed this way while a save is under way. HandleBankDetails therefore
    // has to lower the flag before it calls this, or the form would stay open after a successful
    // save.
    if (isSavingBankDetails)
        return;
    HideMessage();
    for (InputField* input : {accountNumberInput.data(), userNameInput.data(), ifscCodeInput.data(), emailInput.data()})
        if (input)
            input->DeactivateInputField();
    Hide(bindBankPanel);
    RestoreKeyboardPanels();
}

void ChipOutUIController::FillBankForm() {
    const std::pair<InputField*, const QString*> fields[] = {
        {accountNumberInput, &savedAccountNumber},
        {userNameInput, &savedUserName},
        {ifscCodeInput, &savedIfscCode},
        {emailInput, &savedEmail},
    };
    for (const auto& [input, value] : fields) {
        if (input)
            input->SetText(*value);
    }
    if (bankDropdown) {
        // A saved name that is not word for word among the options gives -1, and the dropdown then
        // keeps its present choice.
        const int index = int(bankDropdown->Options().indexOf(savedBankName));
        if (index >= 0) {
            bankDropdown->SetValue(index);
            bankDropdown->RefreshShownValue();
        }
    }
}

// Upper case as it is typed, with the caret kept where it was.
void ChipOutUIController::UpperCaseIfsc(const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text || !ifscCodeInput)
        return;
    const int caret = ifscCodeInput->CaretPosition();
    // Written without notifying, since a notification would call this handler again from inside
    // itself.
    ifscCodeInput->SetTextWithoutNotify(upper);
    // Upper-casing can change a text's length, so the caret is held within the new one.
    ifscCodeInput->SetCaretPosition(caret <= upper.size() ? caret : int(upper.size()));
}

bool ChipOutUIController::IsValidEmail(const QString& email) {
    return !IsBlank(email) && email.contains(u'@') && email.contains(u'.') && !email.startsWith(u'@') &&
           !email.endsWith(u'@');
}

// Checks one field at a time and stops at the first that fails, so the player sees one message per
// tap. The request is filled from trimmed text, and what is checked is exactly what is sent.
void ChipOutUIController::TrySave() {
    Log::Info(QStringLiteral("SAVE BANK BUTTON CLICKED"));
    if (isSavingBankDetails)
        return ShowMessage(QStringLiteral("Please wait, bank details are being saved."));
    if (!accountNumberInput || !userNameInput || !ifscCodeInput || !emailInput || !bankDropdown)
        return ShowMessage(QStringLiteral("Bind Bank references are missing."));
    CreateBankDetailsRequest request;
    request.accountNumber = accountNumberInput->Text().trimmed();
    request.userName = userNameInput->Text().trimmed();
    request.ifscCode = ifscCodeInput->Text().trimmed().toUpper();
    request.email = emailInput->Text().trimmed();
    if (request.accountNumber.isEmpty())
        return ShowMessage(QStringLiteral("Please enter Account Number."));
    // AsciiDigits drops every other character and converts the digits of other scripts, so the two
    // texts are equal only when the input is 0 to 9 throughout: "1234 5678" comes back as
    // "12345678" and is refused.
    if (request.accountNumber.size() < 8 || AsciiDigits(request.accountNumber) != request.accountNumber)
        return ShowMessage(QStringLiteral("Please enter valid Account Number."));
    if (request.userName.isEmpty())
        return ShowMessage(QStringLiteral("Please enter User Name."));
    // 0 is the prompt, and a negative index is refused as well. Only past this test can the
    // option's text be taken as a bank name.
    if (bankDropdown->Value() <= 0)
        return ShowMessage(QStringLiteral("Please select Bank Name."));
    request.bankName = bankDropdown->OptionText(bankDropdown->Value()).trimmed();
    if (request.ifscCode.isEmpty())
        return ShowMessage(QStringLiteral("Please enter IFSC Code."));
    if (request.ifscCode.size() != 11)
        return ShowMessage(QStringLiteral("IFSC Code must be 11 characters."));
    if (request.email.isEmpty())
        return ShowMessage(QStringLiteral("Please enter Email."));
    if (!IsValidEmail(request.email))
        return ShowMessage(QStringLiteral("Please enter valid Email."));
    SendBankDetails(request);
}

void ChipOutUIController::SendBankDetails(const CreateBankDetailsRequest& request) {
    ApiClient* client = isSavingBankDetails ? nullptr : SignedInClient();
    if (!client)
        return;
    SetSaving(true);
    Log::Info(QStringLiteral("Create Bank Details API started."));
    // The request is copied into the success handler, because the reference given here need not
    // live until the answer arrives, and HandleBankDetails stores its values as the bound account.
    client->PostJson(
        ApiEndpoints::CreateBankDetailsEndpoint, request.ToJson(), this,
        [this, request](const QString& body) { HandleBankDetails(body, request); },
        [this](const ApiError& error) { HandleBankDetailsError(error.message); }, true);
}

void ChipOutUIController::SetSaving(bool saving) {
    isSavingBankDetails = saving;
    for (Button* button : {saveButton.data(), bindBankCloseButton.data()})
        if (button)
            button->SetInteractable(!saving);
}

void ChipOutUIController::HandleBankDetails(const QString& body, const CreateBankDetailsRequest& sent) {
    SetSaving(false);
    const ApiAnswer answer(body);
    // WhenAbsent::Fail, where the withdrawal handlers use Pass: here an answer that carries no
    // verdict is not taken as a saved account.
    switch (answer.Judge(WhenAbsent::Fail)) {
        case ApiAnswer::Outcome::Unreadable:
            Log::Error(QStringLiteral("Create Bank Details parsing error: ") +
                       (answer.IsObject() ? QStringLiteral("success is not a boolean") : answer.Error()));
            return ShowMessage(QStringLiteral("Bank details response invalid hai."));
        case ApiAnswer::Outcome::Failure:
            return ShowMessage(answer.MessageOnly(BankSaveFailed));
        case ApiAnswer::Outcome::Success:
            break;
    }
    // The bound account is what was sent, not what the answer says.
    savedAccountNumber = sent.accountNumber;
    savedUserName = sent.userName;
    savedIfscCode = sent.ifscCode;
    savedBankName = sent.bankName;
    savedEmail = sent.email;
    hasBankAccount = true;
    DrawBankLines();
    // Close first, then speak: closing hides the popup and would take the message with it.
    CloseBindBankPanel();
    ShowMessage(answer.MessageOnly(QStringLiteral("Bank account saved successfully.")));
}

void ChipOutUIController::HandleBankDetailsError(const QString& error) {
    SetSaving(false);
    Log::Error(QStringLiteral("Create Bank Details error: ") + error);
    ShowMessage(ApiAnswer(error).Message(BankSaveFailed, PlainBody::Shown));
}

// Shared ----------------------------------------------------------------------------------------------------

// The REST client with a stored token; null, told to the player, without either.
ApiClient* ChipOutUIController::SignedInClient() {
    // All three requests start through this, so callers only test for null and add no message of
    // their own.
    ApiClient* client = ApiClient::Instance();
    if (!client) {
        ShowMessage(QStringLiteral("ApiClient available nahi hai."));
        return nullptr;
    }
    if (client->AuthToken().isEmpty()) {
        ShowMessage(QStringLiteral("AUTH_TOKEN available nahi hai."));
        return nullptr;
    }
    return client;
}

// Keyboard avoidance --------------------------------------------------------------------------------------------

// Both panels rest where the scene put them; the watcher runs for the component's whole life.
void ChipOutUIController::SetupKeyboardAvoidance() {
    keyboard.Configure(this, {keyboardPadding, KeyboardAvoidance::Slide::Exponential, keyboardMoveSpeed, false});
    keyboard.AddPanel(bindBankPanel);
    keyboard.AddPanel(chipOutPanel);
    // Focus order: the bank form first, so that it wins over the amount behind it.
    RegisterKeyboardInput(accountNumberInput, bindBankPanel);
    RegisterKeyboardInput(userNameInput, bindBankPanel);
    RegisterKeyboardInput(ifscCodeInput, bindBankPanel);
    RegisterKeyboardInput(emailInput, bindBankPanel);
    RegisterKeyboardInput(amountInput, chipOutPanel);
    StartGlobalKeyboardWatcher();
}

void ChipOutUIController::RegisterKeyboardInput(InputField* input, SceneObject* panel) {
    if (!input || !panel)
        return;
    keyboard.AddInput(input, panel);
    // Guarded, because the lambda may run after the field is gone: the pointer then reads as null
    // and does not dangle.
    const QPointer<InputField> field(input);
    // Added with this component as owner, which is what lets OnDestroy remove it with RemoveAll.
    input->onSelect.Add(this, 0, [this, field] { keyboard.InputSelected(field); });
}

void ChipOutUIController::StartGlobalKeyboardWatcher() { keyboard.StartWatcher(); }

void ChipOutUIController::StopKeyboardRoutines() { keyboard.StopRoutines(); }

// The routines stop first, or a slide still running could move a panel again after it was put
// back. That also stops the watcher, so it is started anew, but only while the component is active
// and enabled.
void ChipOutUIController::RestoreKeyboardPanels() {
    StopKeyboardRoutines();
    keyboard.RestoreAtOnce();
    if (IsActiveAndEnabled())
        StartGlobalKeyboardWatcher();
}

// A blank message is dropped. Without a popup in the scene the text goes to the log, so callers
// need no check of their own.
void ChipOutUIController::ShowMessage(const QString& message) {
    if (IsBlank(message))
        return;
    if (!commonErrorPopup) {
        Log::Error(QStringLiteral("CommonErrorPopup is not assigned: ") + message);
        return;
    }
    commonErrorPopup->Show(message);
}

void ChipOutUIController::HideMessage() {
    if (commonErrorPopup)
        commonErrorPopup->Hide();
}
