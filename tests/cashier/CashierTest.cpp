// The cashier on the real lobby scene against a server on loopback, time stepped by hand.
#include "support/FakeDevice.h"
#include "support/SceneTest.h"

#include "cashier/ChipOutUIController.h"
#include "cashier/ManualPaymentWebView.h"
#include "cashier/RecordPanelManager.h"
#include "cashier/WalletPanelManager.h"
#include "common/CommonErrorPopup.h"
#include "lobby/DashboardManager.h"
#include "ui/Label.h"
#include "ui/PanelHeader.h"
#include "ui/Picture.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QTimeZone>

#include <map>

namespace {

using Route = std::function<void(const ReceivedRequest&, QTcpSocket&)>;

// Makes a route that gives the same answer to each request. The body is captured by value, so
// temporaries may be passed. The function shares its name with the Json namespace; a name in front
// of :: is looked up among namespaces and types, so Json::Parse further down still means the
// namespace.
Route Json(const QByteArray& body, int status = 200) {
    return [body, status](const ReceivedRequest&, QTcpSocket& socket) {
        TestServer::Answer(socket, status, body, "Content-Type: application/json\r\n");
    };
}

// Sets up the scenes and a server whose answers come from the routes table. A test normally calls
// OpenLobby first, which fills the pointers below, then sets the routes it needs and opens a
// panel. Requests and LastBody read back what reached the server, and Shown what the player was
// told.
class CashierTest : public SceneTest {
protected:
    CashierTest() {
        UseScene("Splash", "Signin");
        UseScene("Dashboard", "Lobby");
        StandIn("Welcome");
        // OpenLobby waits for the profile, so this route has to exist before a test adds its own.
        // Its deposit balance of 1234.5 is the figure the wallet later shows rounded.
        routes["auth/profile"] = Json(R"({"data":{"user":{"fullName":"Aarav","mobile":"9876543210"},
            "wallet":{"depositBalance":1234.5}}})");
        // The table is consulted at the time of the request, so a test may replace a route while
        // the scene runs and the next request gets the new answer.
        server.SetHandler([this](const ReceivedRequest& request, QTcpSocket& socket) {
            const QByteArray path = request.path.mid(QByteArray("/api/v1/").size());
            // Routes match by prefix, which lets a key ignore the query string. The map is walked
            // in key order and the first match wins, so a key that is the beginning of another one
            // would take the requests of both.
            for (const auto& [prefix, route] : routes) {
                if (path.startsWith(prefix))
                    return route(request, socket);
            }
            TestServer::Answer(socket, 404, R"({"message":"no such path"})");
        });
    }

    // The lobby of a player signed in by OTP, its profile loaded.
    void OpenLobby() {
        // The stored sign-in has to be in place before the scenes load. The user id holds a space
        // on purpose: a later test checks how it is encoded in a query.
        PreferenceStore::SetInt("IS_LOGGED_IN", 1);
        PreferenceStore::SetString("AUTH_TOKEN", "token");
        PreferenceStore::SetString("USER_ID", "user 7");
        Load("Splash");
        engine->LoadScene("Dashboard");
        Step(1.0 / 60, 2);
        lobby = Find<DashboardManager>();
        // A failed ASSERT leaves this helper, not the test that called it, so the pointers below
        // may still be null when the test goes on.
        ASSERT_TRUE(lobby);
        // Until the profile has been read the lobby has no balance to hand on, and the checks on
        // the wallet's total would depend on timing.
        ASSERT_TRUE(StepUntil([this] { return lobby->isSignupStatusLoaded; }));
        wallet = Find<WalletPanelManager>();
        chipOut = Find<ChipOutUIController>();
        records = Find<RecordPanelManager>();
        popup = Find<CommonErrorPopup>();
        ASSERT_TRUE(wallet && chipOut && records && popup);
    }

    void OpenWallet(const QByteArray& amounts) {
        // Set before the click, because opening the panel sends the request.
        routes["deposit/chfs-history"] = Json(amounts);
        lobby->depositButton->Click();
        ASSERT_TRUE(StepUntil([this] { return !wallet->isDepositAmountsLoading; }));
        Step();
    }

    void OpenWithdrawal(const QByteArray& details) {
        routes["withdraw/user-withdraw-amount"] = Json(details);
        // Earlier openings have already been counted, so waiting for a plain count of one would be
        // satisfied by an old request. The count taken before the click makes the wait below end
        // on the request of this opening, once it has been answered.
        const int before = Requests("withdraw/user-withdraw-amount");
        lobby->withdrawalButton->Click();
        ASSERT_TRUE(StepUntil([&] { return Requests("withdraw/user-withdraw-amount") > before && Unanswered() == 0; }));
        Step(1.0 / 60, 6);
    }

    // A hidden popup gives an empty text even if its label still holds the last message, so
    // comparing with "" checks that nothing is on screen.
    QString Shown() const { return popup->IsShown() ? popup->messageText->Text() : QString(); }
    // Types into the field's own text editor as a hardware keyboard would, a key a character.
    static void TypeKeys(InputField* input, const QString& typed) {
        QQuickItem* edit = nullptr;
        // The editor is a child inside the control and is found by its class name. The comparison
        // is on the beginning, since Qt adds a suffix to the class name of an item declared in
        // QML.
        for (QQuickItem* item : input->findChildren<QQuickItem*>())
            if (QByteArray(item->metaObject()->className()).startsWith("QQuickTextInput"))
                edit = item;
        ASSERT_TRUE(edit);
        input->SetText(QString());
        // Going through UCS-4 keeps a character beyond the first plane in one key event; UTF-16
        // units would send it as two halves.
        for (const char32_t character : typed.toUcs4()) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&character, 1));
            QCoreApplication::sendEvent(edit, &press);
        }
    }
    // Compares prefixes, so requests count together whatever their query string.
    int Requests(const QByteArray& path) const {
        return int(std::count_if(server.requests.begin(), server.requests.end(),
                                 [&](const ReceivedRequest& r) { return r.path.startsWith("/api/v1/" + path); }));
    }
    QJsonObject LastBody(const QByteArray& path) const {
        // Walks backwards to find the latest matching request. With no match, or a body that is
        // not a JSON object, the result is an empty object, and the checks on its values fail
        // rather than crash.
        for (auto it = server.requests.rbegin(); it != server.requests.rend(); ++it) {
            if (it->path.startsWith("/api/v1/" + path))
                return QJsonDocument::fromJson(it->body).object();
        }
        return {};
    }
    // The two texts are joined by a space that stays when there is no bonus, so a button without
    // one reads "100 ".
    std::vector<QString> AmountTexts() const {
        std::vector<QString> texts;
        for (const auto& button : wallet->createdButtons)
            texts.push_back(button->amountText->Text() + " " + button->bonusText->Text());
        return texts;
    }

    // Keyed by the path after the API prefix, without a leading slash. A path that no key matches
    // is answered with 404.
    std::map<QByteArray, Route> routes;
    DashboardManager* lobby = nullptr;
    WalletPanelManager* wallet = nullptr;
    ChipOutUIController* chipOut = nullptr;
    RecordPanelManager* records = nullptr;
    CommonErrorPopup* popup = nullptr;
};

// Wallet ------------------------------------------------------------------------------------------------------

TEST_F(CashierTest, TheWalletListsTheActiveAmountsInOrderWithTheirBonus) {
    OpenLobby();
    OpenWallet(R"({"success":true,"data":[
        {"status":"ACTIVE","amount":500,"bonus_percentage":1,"bonus_amount":5,"payUrl":"http://127.0.0.1/pay/a"},
        {"status":"active","amount":100,"bonus_percentage":0,"bonus_amount":0,"payUrl":"http://127.0.0.1/pay/b"},
        {"status":"Active","amount":500,"bonus_percentage":2.5,"bonus_amount":12,"payUrl":"http://127.0.0.1/pay/c"},
        {"status":"INACTIVE","amount":200},{"amount":300},{"status":"ACTIVE","amount":0},
        {"status":"ACTIVE","amount":1000,"bonus_percentage":10,"bonus_amount":50,"payUrl":"http://127.0.0.1/pay/d"}]})");
    // Status is compared without regard to case. The inactive 200, the 300 without a status and
    // the zero amount are left out, and the other four are sorted by amount. Equal amounts keep
    // one button apiece but share the data of the later entry, hence +2.5% twice.
    EXPECT_EQ(AmountTexts(), (std::vector<QString>{"100 ", "500 +2.5%", "500 +2.5%", "1,000 +10%"}))
        << "the later 500 decides both 500 buttons";
    EXPECT_FALSE(wallet->createdButtons[0]->bonusBadgeImage->ActiveSelf()) << "no bonus, no badge";
    EXPECT_EQ(wallet->walletBalanceText->Text(), "1,235") << "the lobby's total, whole and grouped";
    EXPECT_FALSE(wallet->addMoneyButton->Interactable());

    // The bonus shown is the server's bonus_amount of 50, not 10% of 1,000, which would be 100;
    // the new amount is 1,000 + 50 = 1,050.
    wallet->createdButtons[3]->amountButton->Click();
    EXPECT_EQ(wallet->chipAmountText->Text(), "1,000");
    EXPECT_EQ(wallet->principalAmountText->Text(), "1,000");
    EXPECT_EQ(wallet->bonusAmountText->Text(), "50");
    EXPECT_EQ(wallet->newAmountText->Text(), "1,050");
    EXPECT_EQ(wallet->selectedPayUrl, "http://127.0.0.1/pay/d");
    EXPECT_TRUE(wallet->addMoneyButton->Interactable());
    // This button was made from the first 500, yet it leads to the link of the later one. Choosing
    // it must also take the highlight off the 1,000 button, as one amount is selected at a time.
    wallet->createdButtons[1]->amountButton->Click();
    EXPECT_EQ(wallet->createdButtons[3]->buttonImage->GetSprite(), wallet->createdButtons[3]->normalSprite);
    EXPECT_EQ(wallet->selectedPayUrl, "http://127.0.0.1/pay/c");

    // A negative balance is shown as zero.
    wallet->SetWalletBalance(Decimal::FromInteger(-20));
    EXPECT_EQ(wallet->walletBalanceText->Text(), "0");
}

TEST_F(CashierTest, AWalletAnswerThatGivesNoAmountsSaysWhy) {
    // The server's "message" is preferred to its "error", and "error" to the panel's own text. A
    // status that cannot be read as yes or no gives the general message, and so does an active
    // entry whose amount is a word: it spoils the whole answer instead of being skipped.
    const struct {
        Route answer;
        const char* shown;
    } cases[] = {
        {Json(R"({"success":false,"message":"Deposits are paused.","error":"not shown"})"), "Deposits are paused."},
        {Json(R"({"message":"No amounts today."})"), "No amounts today."},
        {Json(R"({"success":"maybe"})"), "Unable to load deposit amounts."},
        {Json(R"({"success":true,"data":{}})"), "Deposit amounts are currently unavailable."},
        {Json(R"({"success":true,"data":[{"status":"OFF","amount":100}]})"), "No active deposit amounts available."},
        {Json(R"({"success":true,"data":[{"status":"ACTIVE","amount":"lots"}]})"), "Unable to load deposit amounts."},
        {Json("<html>", 200), "Unable to load deposit amounts."},
        {Json(R"({"error":"Server busy"})", 503), "Server busy"},
    };
    OpenLobby();
    // All cases run in one lobby, so they also show that a refused answer leaves the wallet able
    // to ask again.
    for (const auto& c : cases) {
        routes["deposit/chfs-history"] = c.answer;
        wallet->OpenDepositPage();
        ASSERT_TRUE(StepUntil([this] { return !wallet->isDepositAmountsLoading; }));
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(wallet->createdButtons.empty()) << c.shown;
    }
}

TEST_F(CashierTest, TheWalletAsksOnceAtATimeAndOnlyWithAUserId) {
    OpenLobby();
    routes["deposit/chfs-history"] = Json(R"({"success":true,"data":[{"status":"ACTIVE","amount":100}]})");
    wallet->OpenDepositPage();
    // No frame passes between the two calls, so the first request is still under way and the
    // second call must send nothing.
    wallet->OpenDepositPage();
    ASSERT_TRUE(StepUntil([this] { return !wallet->isDepositAmountsLoading; }));
    EXPECT_EQ(Requests("deposit/chfs-history"), 1);
    // The space in the user id is percent-encoded.
    EXPECT_EQ(server.requests.back().path, "/api/v1/deposit/chfs-history?userId=user%207");

    PreferenceStore::DeleteKey("USER_ID");  // a guest sign-in stores none
    for (int i = 0; i < 2; ++i) {
        wallet->OpenDepositPage();
        EXPECT_EQ(Shown(), "User information not found. Please login again.");
    }
    // The count has not moved: without a user id the wallet stops before it sends anything.
    EXPECT_EQ(Requests("deposit/chfs-history"), 1);
}

TEST_F(CashierTest, AddMoneyNeedsAChoiceAndAWebLink) {
    OpenLobby();
    OpenWallet(R"({"success":true,"data":[{"status":"ACTIVE","amount":100,"payUrl":""},
        {"status":"ACTIVE","amount":200,"payUrl":"file:///etc/passwd"}]})");
    wallet->addMoneyButton->Click();  // not interactable before a choice
    EXPECT_EQ(Shown(), "");
    // Both amounts can be chosen although neither link is usable, one being empty and the other no
    // web address. The refusal comes when Add Money is tapped, before the screen turns or the page
    // opens.
    for (int button : {0, 1}) {
        wallet->createdButtons[button]->amountButton->Click();
        wallet->addMoneyButton->Click();
        EXPECT_EQ(Shown(), "Payment link is currently unavailable. Please try again.") << button;
    }
    EXPECT_EQ(device->Orientation(), ScreenOrientation::LandscapeLeft) << "nothing turned";
    EXPECT_FALSE(Find<ManualPaymentWebView>()->IsOpen());
}

TEST_F(CashierTest, ThePaymentResultGivesItsMessage) {
    OpenLobby();
    OpenWallet(R"({"success":true,"data":[{"status":"ACTIVE","amount":100,"payUrl":"http://127.0.0.1/p"}]})");
    const struct {
        const char* result;
        const char* shown;
    } cases[] = {
        {"SUCCESS",
         "Payment Successful!\nYour payment has been received successfully. Your wallet balance will be "
         "updated shortly."},
        {"success", "Payment Failed!\nPayment was cancelled or you returned without completing the payment."},
        {"FAILED", "Payment Failed!\nPayment was cancelled or you returned without completing the payment."},
    };
    for (const auto& c : cases) {
        // Raises the page's event directly, so the message is tested without loading a payment
        // page. The result is compared exactly: "success" in lower case counts as a failure.
        Find<ManualPaymentWebView>()->OnPaymentResult.Raise(QString::fromLatin1(c.result));
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.result;
    }
}

TEST_F(CashierTest, TheResultPagesAreTheSuccessAndCancelPagesOfThePaymentHostAlone) {
    const struct {
        const char* url;
        const char* result;
    } cases[] = {
        {"https://PAY.example.in/success/", "SUCCESS"},
        {"http://pay.example.in:8080/success?id=1#x", "SUCCESS"},
        {"https://pay.example.in/Cancel", "FAILED"},
        {"https://pay.example.in//cancel//", ""},
        {"https://elsewhere.in/success", ""},
        {"https://pay.example.in/success/extra", ""},
        {"https://pay.example.in/successful", ""},
        {"/success", ""},
        {"", ""},
        {"https://pay.example.in@evil.in/success", ""},
    };
    // Host and path ignore case, and port, query, fragment and trailing slashes do not matter, but
    // the rest of the path must match in full: "/successful" and "/success/extra" give nothing. In
    // the last case the text before the @ is user information, so the host is what follows it. No
    // result is mapped to an empty text for the comparison.
    for (const auto& c : cases)
        EXPECT_EQ(ManualPaymentWebView::ResultOf(c.url, "pay.example.in").value_or(""), QString::fromLatin1(c.result))
            << c.url;
}

// The wallet and the records work in a scene that holds them without the lobby; a scene without a payment
// page refuses payments.
TEST_F(CashierTest, TheWalletAndTheRecordsWorkInAnySceneThatHoldsThem) {
    // The scene wires the wallet to the records and the toast by id and leaves out the payment
    // page. The stored token and user id stand in for a sign-in, as OpenLobby is not called here.
    AddScene("Table", R"(
import Zorvik.Engine
import Zorvik.Common
import Zorvik.Cashier
SceneObject {
    name: "Table"
    fill: true
    SceneObject { ApiClient {} }
    WalletPanel { records: records.manager; messages: toast.popup }
    RecordPanel { id: records }
    Toast { id: toast }
})");
    PreferenceStore::SetString("AUTH_TOKEN", "token");
    PreferenceStore::SetString("USER_ID", "7");
    routes["deposit/chfs-history"] =
        Json(R"({"success":true,"data":[{"status":"ACTIVE","amount":100,"payUrl":"http://127.0.0.1/pay/1"}]})");
    routes["auth/payment-history"] = Json(R"({"success":true,"data":{"records":[{"orderId":"D1","amount":100}]}})");
    Load("Table");
    wallet = Find<WalletPanelManager>();
    records = Find<RecordPanelManager>();
    ASSERT_TRUE(wallet && records);
    wallet->OpenWalletPanel();
    // With no lobby to supply the balance, the test hands it over itself.
    wallet->SetWalletBalance(Decimal::FromInteger(2500));
    ASSERT_TRUE(StepUntil([this] { return wallet->createdButtons.size() == 1; }));
    EXPECT_EQ(wallet->walletBalanceText->Text(), "2,500");
    wallet->createdButtons[0]->amountButton->Click();
    wallet->addMoneyButton->Click();
    // Shown() cannot be used here: it reads the popup pointer that OpenLobby fills.
    EXPECT_EQ(Find<CommonErrorPopup>()->messageText->Text(), "Payment service unavailable.");
    // The records open from the wallet's own button, which shows that the link made in the scene
    // is enough without the lobby between them.
    wallet->recordButton->Click();
    ASSERT_TRUE(StepUntil([this] { return records->spawnedRows.size() == 1; }));
    EXPECT_TRUE(records->recordPopup->ActiveInHierarchy());
}

// Withdrawal -------------------------------------------------------------------------------------------------

TEST_F(CashierTest, TheWithdrawalDetailsShowTheBalancesAndTheBoundAccount) {
    // An answer without any status, even {}, is accepted with zero balances. When "data" is a
    // list, the figures are read from the top level instead, which gives the total of 10. An
    // account number of blanks counts as no account, and an account without a holder is shown
    // under "Bank Account". Balances are rounded to two decimals, so 1234.567 becomes 1234.57.
    const struct {
        const char* answer;
        const char* total;
        const char* withdrawable;
        const char* via;
        const char* account;
        const char* shown;
    } cases[] = {
        // Refusals first: they leave what the panel showed.
        {R"({"status":false})", "0", "0", "Nothing at all", "Nothing at all", "Withdraw details load nahi ho payi."},
        {R"({"success":false,"message":"Try later"})", "0", "0", "Nothing at all", "Nothing at all", "Try later"},
        {R"({"statusCode":"one"})", "0", "0", "Nothing at all", "Nothing at all",
         "Withdraw details response invalid hai."},
        {R"({"success":true,"data":{"totalBalance":1234.567,"withdrawableAmount":"500","bankDetails":
            {"accountNumber":" 50100234567891 ","userName":"Aarav"}}})",
         "1234.57", "500", "Aarav", "50100234567891", ""},
        {R"({"status_code":1,"data":[1],"totalBalance":10,"bankDetails":{"accountNumber":"   "}})", "10", "0",
         "Nothing at all", "Nothing at all", ""},
        {R"({"success":true,"data":{"bankDetails":{"accountNumber":"123456789"}}})", "0", "0", "Bank Account",
         "123456789", ""},
        {R"({})", "0", "0", "Nothing at all", "Nothing at all", ""},
    };
    OpenLobby();
    for (const auto& c : cases) {
        OpenWithdrawal(c.answer);
        EXPECT_EQ(chipOut->totalBalanceText->Text(), c.total) << c.answer;
        EXPECT_EQ(chipOut->withdrawableText->Text(), c.withdrawable) << c.answer;
        EXPECT_EQ(chipOut->withdrawViaText->Text(), c.via) << c.answer;
        EXPECT_EQ(chipOut->myAccountText->Text(), c.account) << c.answer;
        // The button that adds an account is there exactly when none is bound.
        EXPECT_EQ(chipOut->addBankButton->ActiveSelf(), !chipOut->hasBankAccount);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.answer;
        // Closed so that the next case opens the panel afresh and asks for its own answer.
        chipOut->CloseChipOutPanel();
        Step();
    }
}

// The total of 900 is higher than the withdrawable 500, so that a check against the wrong figure
// would show. The bank name and the email are not needed to withdraw; they are there for the bank
// form.
constexpr char BoundAccount[] = R"({"success":true,"data":{"totalBalance":900,"withdrawableAmount":500,
    "bankDetails":{"accountNumber":"50100234567891","userName":"Aarav Sharma","ifscCode":"HDFC0001234",
    "bankName":"HDFC Bank Limited","email":"a@b.in"}}})";

TEST_F(CashierTest, AWithdrawalIsCheckedOnTheDeviceBeforeItIsSent) {
    OpenLobby();
    OpenWithdrawal(BoundAccount);
    routes["withdraw/withdraw-request"] = Json(R"({"success":true,"message":"Request taken."})");
    // The checks run in the order of the rows: empty, not a whole number, not above zero, too
    // much. 501 is refused although the total is 900, because the withdrawable balance is the
    // limit.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"  ", "Please enter withdrawal amount."},           {"12a", "Please enter valid amount."},
        {"-5", "Withdrawal amount must be greater than 0."}, {"0", "Withdrawal amount must be greater than 0."},
        {"501", "Insufficient withdrawable balance."},
    };
    for (const auto& c : cases) {
        chipOut->amountInput->SetText(QString::fromLatin1(c.typed));
        chipOut->withdrawButton->Click();
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_EQ(Requests("withdraw/withdraw-request"), 0);

    // Exactly the whole withdrawable balance is allowed.
    chipOut->amountInput->SetText("500");
    chipOut->withdrawButton->Click();
    ASSERT_TRUE(StepUntil([this] { return !chipOut->isWithdrawing; }));
    const QJsonObject body = LastBody("withdraw/withdraw-request");
    // Counting the keys makes sure that nothing else about the account, such as the email, is sent
    // along.
    EXPECT_EQ(body.keys().size(), 5);
    EXPECT_EQ(body.value("amount").toDouble(), 500);
    EXPECT_EQ(body.value("withdrawType").toString(), "BANK");
    EXPECT_EQ(body.value("accountHolderName").toString(), "Aarav Sharma");
    EXPECT_EQ(body.value("accountNumber").toString(), "50100234567891");
    EXPECT_EQ(body.value("ifscCode").toString(), "HDFC0001234");
    EXPECT_EQ(Shown(), "Request taken.");
    EXPECT_EQ(chipOut->amountInput->Text(), "");
    // The log keeps the last four digits so that a withdrawal can be traced, and the full number
    // must not appear in it at all.
    EXPECT_EQ(Logged("**** **** 7891"), 1) << "the log masks the account";
    EXPECT_EQ(Logged("50100234567891"), 0);
}

TEST_F(CashierTest, AWithdrawalReachesTheServerOnceATapWhateverTheConnectionDoes) {
    OpenLobby();
    OpenWithdrawal(BoundAccount);
    QPointer<QTcpSocket> held;
    // The route keeps the socket and gives no answer, which holds the withdrawal open for as long
    // as the test wants. QPointer turns null if the socket is deleted in the meantime.
    routes["withdraw/withdraw-request"] = [&held](const ReceivedRequest&, QTcpSocket& socket) { held = &socket; };
    chipOut->amountInput->SetText("200");
    chipOut->withdrawButton->Click();
    ASSERT_TRUE(StepUntil([&] { return held != nullptr; }));
    // The button is off from the time the request goes out until its outcome is known; that is the
    // player's protection from a double withdrawal.
    EXPECT_FALSE(chipOut->withdrawButton->Interactable());
    chipOut->withdrawButton->Click();
    Step(1.0 / 60, 12);
    EXPECT_EQ(Requests("withdraw/withdraw-request"), 1) << "a second tap while one runs sends nothing";
    EXPECT_EQ(Shown(), "");

    TestServer::Drop(*held);  // the server takes it and the connection breaks before the answer
    // The request has ended, so any second send of its body has already reached the server.
    ASSERT_TRUE(StepUntil([this] { return !chipOut->isWithdrawing && Unanswered() == 0; }));
    // Half a second more at 60 frames a second, to give a delayed resend the chance to show itself
    // in the count.
    Step(1.0 / 60, 30);
    EXPECT_EQ(Requests("withdraw/withdraw-request"), 1) << "the body is never sent again, on any connection";
    EXPECT_TRUE(chipOut->withdrawButton->Interactable());
}

// The server carries the withdrawal out, and then its answer is lost: the panel neither calls it failed nor
// keeps the old figures and the amount, which would invite the same withdrawal again.
TEST_F(CashierTest, AWithdrawalWhoseAnswerIsLostAfterItWentOutShowsTheServersFigures) {
    int total = 7500;
    // Captures the total by reference, so each reload reports the balance as it stands after the
    // withdrawals so far. Both %1 markers are filled by the single arg() call.
    const auto details = [&total](const ReceivedRequest&, QTcpSocket& socket) {
        TestServer::Answer(socket, 200,
                           QStringLiteral(R"({"success":true,"data":{"totalBalance":%1,"withdrawableAmount":%1,)"
                                          R"("bankDetails":{"accountNumber":"50100234567891","userName":"Aarav",)"
                                          R"("ifscCode":"HDFC0001234"}}})")
                               .arg(total)
                               .toUtf8());
    };
    // Four ways to lose an answer after the server has acted. They differ for the network code, as
    // a broken connection, an HTTP error, a short body and an oversized one, but must look the
    // same to the player.
    const struct {
        const char* what;
        std::function<void(QTcpSocket&)> cut;
    } cases[] = {
        {"a reset", [](QTcpSocket& socket) { socket.abort(); }},
        {"a 502", [](QTcpSocket& socket) { TestServer::Answer(socket, 502, "Bad Gateway"); }},
        {"an answer cut in its middle",
         [](QTcpSocket& socket) {
             // The header promises 200 bytes and the connection ends well short of that, so the
             // beginning of a success message arrives without being a complete answer.
             socket.write("HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n{\"success\":true,\"message\":\"Withdr");
             socket.flush();
             socket.abort();
         }},
        {"an answer too large to read",
         [](QTcpSocket& socket) { TestServer::Answer(socket, 200, QByteArray(9 * 1024 * 1024, ' ')); }},
    };
    OpenLobby();
    routes["withdraw/user-withdraw-amount"] = details;
    lobby->withdrawalButton->Click();
    ASSERT_TRUE(StepUntil([this] { return chipOut->totalBalanceText->Text() == "7500"; }));
    for (const auto& c : cases) {
        routes["withdraw/withdraw-request"] = [&](const ReceivedRequest&, QTcpSocket& socket) {
            // The balance goes down before the answer is cut, so the figures on the panel can
            // agree again only through a reload.
            total -= 100;  // carried out
            c.cut(socket);
        };
        chipOut->amountInput->SetText("100");
        chipOut->withdrawButton->Click();
        ASSERT_TRUE(StepUntil([this] { return !chipOut->isWithdrawing; })) << c.what;
        // Read before the reload is waited for: the message goes in its own time.
        EXPECT_EQ(Shown(), "Could not confirm the withdrawal. Please check your records before trying again.")
            << c.what;
        // The panel asks for the details by itself after an unconfirmed withdrawal; the test does
        // not reopen it.
        EXPECT_TRUE(StepUntil([&] { return chipOut->totalBalanceText->Text() == QString::number(total); }))
            << c.what << ": the panel still shows " << chipOut->totalBalanceText->Text().toStdString();
        // An amount left in the field would need just one more tap to be withdrawn again.
        EXPECT_EQ(chipOut->amountInput->Text(), "") << c.what;
        EXPECT_TRUE(chipOut->withdrawButton->Interactable()) << c.what;
    }
    // 7500 less four times 100. A request that was sent twice would have taken 100 more.
    EXPECT_EQ(total, 7100);
}

// The answer is lost and the network stays down: the reload's connection message once replaced the one that
// tells the player to check the records, and the old figures invited the same withdrawal again.
TEST_F(CashierTest, AnUnconfirmedWithdrawalWaitsForTheFiguresToBeReadAgain) {
    const QString unconfirmed =
        QStringLiteral("Could not confirm the withdrawal. Please check your records before trying again.");
    OpenLobby();
    OpenWithdrawal(BoundAccount);
    bool networkDown = false;
    // The first withdrawal request takes the network down for good, so the reload that follows it
    // fails as well.
    routes["withdraw/withdraw-request"] = [&networkDown](const ReceivedRequest&, QTcpSocket& socket) {
        networkDown = true;  // carried out, and then the connection went
        socket.abort();
    };
    routes["withdraw/user-withdraw-amount"] = [&networkDown](const ReceivedRequest& request, QTcpSocket& socket) {
        if (networkDown)
            return socket.abort();
        // Builds a route and runs it on the spot. The new total of 800 differs from the 900 shown
        // before, so the last check can tell a fresh reading from the old figures.
        Json(R"({"success":true,"data":{"totalBalance":800,"withdrawableAmount":400,"bankDetails":
            {"accountNumber":"50100234567891","userName":"Aarav Sharma","ifscCode":"HDFC0001234"}}})")(request, socket);
    };
    // Takes the count read before the action, so that it waits for a new request for the details
    // to come in and end, whether it was answered or cut off.
    const auto reloaded = [this](int before) {
        return StepUntil([&] { return Requests("withdraw/user-withdraw-amount") > before && Unanswered() == 0; });
    };
    int details = Requests("withdraw/user-withdraw-amount");
    chipOut->amountInput->SetText("100");
    chipOut->withdrawButton->Click();
    ASSERT_TRUE(reloaded(details));
    Step(1.0 / 60, 6);
    // The failed reload has a message of its own, which must not take the place of this one: here
    // the advice to look at the records matters more.
    EXPECT_EQ(Shown(), unconfirmed);
    EXPECT_FALSE(chipOut->withdrawButton->Interactable()) << "the figures shown are not the server's";
    // The amount is typed again because the field was cleared; with the button off, even a filled
    // field must not lead to a second request.
    chipOut->amountInput->SetText("100");
    chipOut->withdrawButton->Click();
    Step(1.0 / 60, 6);
    EXPECT_EQ(Requests("withdraw/withdraw-request"), 1);

    // Each opening reads the figures again; until one is read, the button stays off.
    for (const bool down : {true, false}) {
        // The first round opens the panel with the network still down: the button stays off, and
        // the ordinary connection message is shown because the player opened the panel himself.
        // The second round gets an answer, which turns the button on again.
        networkDown = down;
        chipOut->CloseChipOutPanel();
        details = Requests("withdraw/user-withdraw-amount");
        lobby->withdrawalButton->Click();
        ASSERT_TRUE(reloaded(details));
        Step(1.0 / 60, 6);
        EXPECT_EQ(chipOut->withdrawButton->Interactable(), !down);
        EXPECT_EQ(Shown(), down ? "Please check your internet connection." : "");
    }
    EXPECT_EQ(chipOut->totalBalanceText->Text(), "800");
}

// Typed on a German phone, 150,50 once became 15050, and 15,050 were withdrawn; 150.50 did the same in the C
// locale. A separator makes no whole number, in any locale; the digits of the phone's language are the digits
// meant.
TEST_F(CashierTest, AnAmountOrAccountNumberIsAWholeNumberTypedInAnyDigits) {
    // The default locale belongs to the whole process. The guard puts it back even when an ASSERT
    // leaves the test early, so later tests do not run in Arabic or German.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    OpenLobby();
    OpenWithdrawal(R"({"success":true,"data":{"withdrawableAmount":20000,"bankDetails":{"accountNumber":
        "50100234567891","userName":"Aarav Sharma","ifscCode":"HDFC0001234"}}})");
    routes["withdraw/withdraw-request"] = Json(R"({"success":true})");
    // The field turns digits of other scripts into ASCII and drops a currency sign or a blank, but
    // it keeps separators. Dropping them would make 15050 out of 150,50; kept, they cause the
    // refusal at the tap.
    const struct {
        const char* locale;
        const char16_t* typed;
        const char16_t* kept;
        int sent;  // 0: refused
    } amounts[] = {
        {"de_DE", u"150,50", u"150,50", 0},
        {"C", u"150.50", u"150.50", 0},
        {"de_DE", u"1.500", u"1.500", 0},
        {"ar_EG", u"\u0661\u0665\u0660\u066B\u0665\u0660", u"150\u066B50", 0},  // the Arabic decimal separator
        {"ar_EG", u"\u0661\u0665\u0660", u"150", 150},
        {"hi_IN", u"\u0967\u096B\u0966", u"150", 150},
        {"de_DE", u"\u20B9 150", u"150", 150},
    };
    int withdrawals = 0;
    for (const auto& c : amounts) {
        const QString typed = QString::fromUtf16(c.typed);
        // Set before the typing, as that is when a locale could change how a separator is treated.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        TypeKeys(chipOut->amountInput, typed);
        EXPECT_EQ(chipOut->amountInput->Text(), QString::fromUtf16(c.kept)) << c.locale << " " << typed.toStdString();
        chipOut->withdrawButton->Click();
        ASSERT_TRUE(StepUntil([this] { return !chipOut->isWithdrawing && Unanswered() == 0; }));
        // Keeps the number of requests expected so far, so a refused amount is also shown to have
        // sent nothing.
        withdrawals += c.sent ? 1 : 0;
        ASSERT_EQ(Requests("withdraw/withdraw-request"), withdrawals) << c.locale << " " << typed.toStdString();
        if (c.sent)
            EXPECT_EQ(LastBody("withdraw/withdraw-request").value("amount").toDouble(), c.sent);
        else
            EXPECT_EQ(Shown(), "Please enter valid amount.") << typed.toStdString();
    }

    // The other fields are filled correctly, so the account number alone can be the reason for the
    // refusal below.
    chipOut->OpenBindBankPanel();
    chipOut->userNameInput->SetText("Aarav Sharma");
    chipOut->bankDropdown->SetValue(20);
    chipOut->ifscCodeInput->SetText("HDFC0001234");
    chipOut->emailInput->SetText("aarav@example.in");
    // Without its dots this would be a valid number of twelve digits, and the player would have
    // bound an account he did not type.
    TypeKeys(chipOut->accountNumberInput, "5010.0234.5678");
    chipOut->saveButton->Click();
    EXPECT_EQ(Shown(), "Please enter valid Account Number.");
    EXPECT_EQ(Requests("auth/create-user-bank-details"), 0);
    QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
    // The fourteen Arabic-Indic digits of 50100234567891; the field shows them as ASCII and the
    // server receives the same text.
    TypeKeys(chipOut->accountNumberInput, QString::fromUtf16(u"\u0665\u0660\u0661\u0660\u0660\u0662\u0663\u0664"
                                                             u"\u0665\u0666\u0667\u0668\u0669\u0661"));
    EXPECT_EQ(chipOut->accountNumberInput->Text(), "50100234567891");
    chipOut->saveButton->Click();
    ASSERT_TRUE(StepUntil([this] { return Requests("auth/create-user-bank-details") == 1 && Unanswered() == 0; }));
    EXPECT_EQ(LastBody("auth/create-user-bank-details").value("accountNumber").toString(), "50100234567891");
}

TEST_F(CashierTest, AnAnswerThatCannotBeReadClaimsNeitherSuccessNorFailure) {
    // The last column stands for two things that go together: the figures are read again and the
    // amount is cleared. Both happen after a success and after an unreadable answer. A plain
    // refusal leaves them alone, so the player can correct the amount. An empty object counts as a
    // success.
    const struct {
        const char* answer;
        const char* shown;
        bool reloaded;
    } cases[] = {
        {"Withdrawal OK", "Could not confirm the withdrawal. Please check your records before trying again.", true},
        {R"({"success":"pending"})", "Could not confirm the withdrawal. Please check your records before trying again.",
         true},
        {R"({})", "Withdrawal request submitted successfully.", true},
        {R"({"statusCode":1,"message":"Queued."})", "Queued.", true},
        {R"({"status":false,"error":"Bank is closed"})", "Bank is closed", false},
    };
    OpenLobby();
    OpenWithdrawal(BoundAccount);
    for (const auto& c : cases) {
        routes["withdraw/withdraw-request"] = Json(c.answer);
        chipOut->amountInput->SetText("100");
        // Read before the tap, because the reload may follow within the same wait.
        const int details = Requests("withdraw/user-withdraw-amount");
        chipOut->withdrawButton->Click();
        ASSERT_TRUE(StepUntil([this] { return !chipOut->isWithdrawing && Unanswered() == 0; }));
        Step(1.0 / 60, 12);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.answer;
        EXPECT_EQ(Requests("withdraw/user-withdraw-amount") > details, c.reloaded) << c.answer;
        EXPECT_EQ(chipOut->amountInput->Text().isEmpty(), c.reloaded) << c.answer;
    }
    // From the first two answers: one is no JSON and the other has a status that is neither yes
    // nor no.
    EXPECT_EQ(Logged("Withdraw response parse warning: "), 2);
}

// Bank binding -------------------------------------------------------------------------------------------------

TEST_F(CashierTest, WithoutABoundAccountWithdrawLeadsToTheBankForm) {
    OpenLobby();
    // The details carry no bank account, so the tap must open the form instead of sending an
    // amount of 100 that would otherwise be valid.
    OpenWithdrawal(R"({"success":true,"data":{"withdrawableAmount":500}})");
    chipOut->amountInput->SetText("100");
    chipOut->withdrawButton->Click();
    EXPECT_TRUE(chipOut->bindBankPanel->ActiveInHierarchy());
    EXPECT_EQ(Shown(), "Please bind your Bank Account first.");
    // The list is filled by the time the form opens, with nothing chosen yet; the form treats the
    // value 0 as no choice.
    EXPECT_EQ(chipOut->bankDropdown->Options().size(), 45);
    EXPECT_EQ(chipOut->bankDropdown->ShownText(), "please choose");
}

TEST_F(CashierTest, TheBankFormIsCheckedInOrder) {
    OpenLobby();
    OpenWithdrawal(R"({"success":true,"data":{"withdrawableAmount":500}})");
    chipOut->OpenBindBankPanel();
    // Each row is valid up to the field it tests, and from the third row on the fields after it
    // are left empty or unset, so the message proves that the checks stop at the first fault.
    // Seven digits are too few for an account and eight are enough. An email needs text before the
    // @ and a dot in what follows it.
    const struct {
        const char* account;
        const char* name;
        int bank;
        const char* ifsc;
        const char* email;
        const char* shown;
    } cases[] = {
        {" ", "A", 1, "HDFC0001234", "a@b.in", "Please enter Account Number."},
        {"1234567", "A", 1, "HDFC0001234", "a@b.in", "Please enter valid Account Number."},
        {"12345678", " ", 0, "", "", "Please enter User Name."},
        {"12345678", "A", 0, "", "", "Please select Bank Name."},
        {"12345678", "A", 3, "", "", "Please enter IFSC Code."},
        {"12345678", "A", 3, "HDFC000123", "", "IFSC Code must be 11 characters."},
        {"12345678", "A", 3, "HDFC0001234", "", "Please enter Email."},
        {"12345678", "A", 3, "HDFC0001234", "@b.in", "Please enter valid Email."},
        {"12345678", "A", 3, "HDFC0001234", "ab.in@", "Please enter valid Email."},
        {"12345678", "A", 3, "HDFC0001234", "ab.in", "Please enter valid Email."},
        {"12345678", "A", 3, "HDFC0001234", "a@bin", "Please enter valid Email."},
    };
    for (const auto& c : cases) {
        chipOut->accountNumberInput->SetText(c.account);
        chipOut->userNameInput->SetText(c.name);
        chipOut->bankDropdown->SetValue(c.bank);
        chipOut->ifscCodeInput->SetText(c.ifsc);
        chipOut->emailInput->SetText(c.email);
        chipOut->saveButton->Click();
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.account << " " << c.email;
    }
    // None of the refusals may reach the server.
    EXPECT_EQ(Requests("auth/create-user-bank-details"), 0);
}

TEST_F(CashierTest, TheIfscCodeIsUpperCasedAsItIsTyped) {
    OpenLobby();
    OpenWithdrawal(R"({"success":true})");
    InputField* ifsc = chipOut->ifscCodeInput;
    ifsc->SetText("HDFC");
    // The field's own text editor, typed into in the middle as a player would: it tells of the edit before
    // it moves its cursor.
    QQuickItem* edit = nullptr;
    for (QQuickItem* item : ifsc->findChildren<QQuickItem*>())
        if (QByteArray(item->metaObject()->className()).startsWith("QQuickTextInput"))
            edit = item;
    ASSERT_TRUE(edit);
    // Puts the cursor between "HD" and "FC", since an error in restoring it would not show at the
    // end of the text.
    edit->setProperty("cursorPosition", 2);
    // Two letters are needed. If the upper-casing of the first one moved the cursor to the end,
    // the second would land there and give "HDFFCX" instead of "HDFXFC".
    for (const char* typed : {"f", "x"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(typed));
        QCoreApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(ifsc->Text(), "HDFXFC");
    // The field and its editor hold the text separately, so both have to show the corrected one.
    EXPECT_EQ(edit->property("text").toString(), "HDFXFC");
    EXPECT_EQ(ifsc->CaretPosition(), 4) << "the caret stays after what was typed";
    EXPECT_EQ(edit->property("cursorPosition").toInt(), 4);
}

TEST_F(CashierTest, ABoundAccountServesTheNextWithdrawalAtOnce) {
    OpenLobby();
    OpenWithdrawal(R"({"success":true,"data":{"withdrawableAmount":500}})");
    QPointer<QTcpSocket> held;
    routes["auth/create-user-bank-details"] = [&held](const ReceivedRequest&, QTcpSocket& socket) { held = &socket; };
    chipOut->OpenBindBankPanel();
    // The blanks around the number and the name, and the lower-case code below, are put right
    // before sending; the body checked further down has the tidy values.
    chipOut->accountNumberInput->SetText(" 50100234567891 ");
    chipOut->userNameInput->SetText(" Priya Nair ");
    chipOut->bankDropdown->SetValue(20);
    chipOut->ifscCodeInput->SetText("hdfc0001234");
    chipOut->emailInput->SetText("priya@example.in");
    chipOut->saveButton->Click();
    ASSERT_TRUE(StepUntil([&] { return held != nullptr; }));
    // Turning the button on by hand gets the tap past the disabled button, so that the panel's own
    // check on a running save is what answers.
    chipOut->saveButton->SetInteractable(true);  // even a tap that got through
    chipOut->saveButton->Click();
    EXPECT_EQ(Shown(), "Please wait, bank details are being saved.");
    chipOut->CloseBindBankPanel();
    EXPECT_TRUE(chipOut->bindBankPanel->ActiveSelf()) << "the form stays while it is saved";
    // The form was still being saved when it was asked to close, and the request already sent is
    // the one checked here.
    const QJsonObject sent = LastBody("auth/create-user-bank-details");
    EXPECT_EQ(sent.value("accountNumber").toString(), "50100234567891");
    EXPECT_EQ(sent.value("userName").toString(), "Priya Nair");
    EXPECT_EQ(sent.value("ifscCode").toString(), "HDFC0001234");
    EXPECT_EQ(sent.value("bankName").toString(), "HDFC Bank Limited");
    EXPECT_EQ(sent.value("email").toString(), "priya@example.in");

    // The answer names another holder to show which side the panel believes.
    TestServer::Answer(*held, 200, R"({"success":true,"data":{"bankDetails":{"userName":"someone else"}}})");
    ASSERT_TRUE(StepUntil([this] { return !chipOut->isSavingBankDetails; }));
    EXPECT_FALSE(chipOut->bindBankPanel->ActiveSelf());
    EXPECT_EQ(Shown(), "Bank account saved successfully.");
    EXPECT_EQ(chipOut->withdrawViaText->Text(), "Priya Nair") << "what was sent, not what came back";
    EXPECT_EQ(chipOut->myAccountText->Text(), "50100234567891");

    // The details are not loaded again in between: the withdrawal uses the account just saved and
    // the withdrawable 500 from the first answer.
    routes["withdraw/withdraw-request"] = Json(R"({"success":true})");
    chipOut->amountInput->SetText("500");
    chipOut->withdrawButton->Click();
    ASSERT_TRUE(StepUntil([this] { return Requests("withdraw/withdraw-request") == 1; }));
}

// The bank form comes before the amount in focus order: with both taking typing, the form is the one lifted.
TEST_F(CashierTest, TheEditedInputStaysAboveTheKeyboard) {
    OpenLobby();
    OpenWithdrawal(R"({"success":true,"data":{"withdrawableAmount":500}})");
    FakeDevice phone;
    SceneObject* withdrawal = chipOut->chipOutPanel;
    SceneObject* bank = chipOut->bindBankPanel;
    // Both positions are recorded before a keyboard appears, as the panels must come back to
    // exactly these.
    const QPointF withdrawalRest = withdrawal->AnchoredPosition();
    const QPointF bankRest = bank->AnchoredPosition();

    chipOut->amountInput->ReportFocus(true);
    phone.ShowKeyboard(400);
    // Ninety frames are a second and a half, enough for the slide to come to rest before it is
    // measured.
    Step(1.0 / 60, 90);
    // The window is 720 high and the keyboard takes 400, so its upper edge is at 320. The input
    // has to end the padding above that, and the bank form, which is closed, must not move.
    EXPECT_NEAR(chipOut->amountInput->WindowRect().bottom(), 320 - chipOut->keyboardPadding, 1.0);
    EXPECT_EQ(bank->AnchoredPosition(), bankRest);

    chipOut->OpenBindBankPanel();
    // The amount has not given up its focus, so two inputs report it now. The form lies in front
    // and is the one that has to be lifted.
    chipOut->emailInput->ReportFocus(true);
    Step(1.0 / 60, 90);
    EXPECT_LE(chipOut->emailInput->WindowRect().bottom(), 320 - chipOut->keyboardPadding + 1.0);
    EXPECT_NE(bank->AnchoredPosition(), bankRest);

    chipOut->emailInput->ReportFocus(false);
    chipOut->amountInput->ReportFocus(false);
    phone.HideKeyboard();
    Step(1.0 / 60, 90);
    EXPECT_EQ(bank->AnchoredPosition(), bankRest) << "the lifted form slides back";
    // The withdrawal panel is closed without a further frame, so the checks below cannot pass
    // through a slide that is still running.
    chipOut->CloseChipOutPanel();
    EXPECT_EQ(withdrawal->AnchoredPosition(), withdrawalRest) << "closing puts both panels back at once";
    EXPECT_EQ(bank->AnchoredPosition(), bankRest);
}

// At both widths of the window the payment's three-line message leaves the wallet's buttons and title alone, and
// a refusal of the bank form, with the keyboard up over its first field, leaves that field and the form's title.
TEST_F(CashierTest, TheCashiersMessagesCoverNoButtonTitleOrEditedInput) {
    OpenLobby();
    OpenWallet(R"({"success":true,"data":[{"status":"ACTIVE","amount":100,"payUrl":"http://127.0.0.1/p"}]})");
    FakeDevice phone;
    // Gives an empty rectangle when the panel has no header. An empty one intersects nothing, so
    // the tests below first assert that it is not empty; otherwise a missing title would pass as
    // uncovered.
    const auto header = [](const SceneObject* panel) {
        const auto* found = panel->FindInChildren<PanelHeader>(false);
        return found ? found->WindowRect() : QRectF();
    };
    for (const QSize size : {QSize(1280, 720), QSize(1600, 720)}) {
        const std::string width = std::to_string(size.width());
        window->resize(size);
        // The stage does not follow the window here, so both are resized before the layout is
        // measured.
        stage->setSize(size);
        Step();
        lobby->depositButton->Click();
        ASSERT_TRUE(StepUntil([this] { return !wallet->isDepositAmountsLoading; }));
        // The success text is the long one, with a title and a body that wraps, and so the message
        // most likely to reach a button.
        Find<ManualPaymentWebView>()->OnPaymentResult.Raise(QStringLiteral("SUCCESS"));
        Step();
        ASSERT_TRUE(Shown().startsWith("Payment Successful!"));
        QRectF message = popup->Object()->WindowRect();
        EXPECT_FALSE(message.intersects(wallet->addMoneyButton->WindowRect())) << "Add Money, " << width;
        EXPECT_FALSE(message.intersects(wallet->recordButton->WindowRect())) << "Records, " << width;
        ASSERT_FALSE(header(lobby->walletPanel).isEmpty());
        EXPECT_FALSE(message.intersects(header(lobby->walletPanel))) << "the wallet's title, " << width;
        popup->Hide();
        wallet->CloseWalletPanel();

        OpenWithdrawal(R"({"success":true,"data":{"withdrawableAmount":500}})");
        chipOut->OpenBindBankPanel();
        chipOut->accountNumberInput->SetText("123");
        chipOut->accountNumberInput->ReportFocus(true);
        // The keyboard grows with the width: 400 at 1280 and 500 at 1600. In the wider window less
        // height is left for the form and the message.
        phone.ShowKeyboard(size.width() * 400.0 / 1280, size.width());
        Step(1.0 / 60, 90);
        chipOut->saveButton->Click();
        Step();
        ASSERT_EQ(Shown(), "Please enter valid Account Number.");
        message = popup->Object()->WindowRect();
        EXPECT_FALSE(message.intersects(chipOut->accountNumberInput->WindowRect())) << "the edited input, " << width;
        ASSERT_FALSE(header(chipOut->bindBankPanel).isEmpty());
        EXPECT_FALSE(message.intersects(header(chipOut->bindBankPanel))) << "the form's title, " << width;
        // The message must stay clear of the keyboard as well, or its last line could not be read.
        EXPECT_LE(message.bottom(), phone.keyboard.top()) << width;
        // Focus, keyboard and popup are undone before the next width, since a panel that is still
        // lifted would be measured in the wrong place.
        chipOut->accountNumberInput->ReportFocus(false);
        phone.HideKeyboard();
        popup->Hide();
        chipOut->CloseChipOutPanel();
        Step(1.0 / 60, 30);
    }
}

// At both widths of the window, what the withdrawal panel answers lies over none of its figures and inputs: the
// refusal of an amount, the request sent, and the account just bound leave the account, the amount and the
// balances in view, and the buttons and the title too.
TEST_F(CashierTest, TheWithdrawalsMessagesCoverNoFigureOrInputOfThePanel) {
    OpenLobby();
    // Returns the names of the covered items, so that a failure says what was hidden. An empty
    // rectangle is reported too: an item that was not found or laid out must not count as free.
    const auto covered = [this](const QRectF& message) {
        const auto* header = chipOut->chipOutPanel->FindInChildren<PanelHeader>(false);
        const std::pair<const char*, QRectF> read[] = {
            {"the account number", chipOut->myAccountText->WindowRect()},
            {"the holder", chipOut->withdrawViaText->WindowRect()},
            {"the amount", chipOut->amountInput->WindowRect()},
            {"the total balance", chipOut->totalBalanceText->Parent()->WindowRect()},
            {"the withdrawable balance", chipOut->withdrawableText->Parent()->WindowRect()},
            {"Withdraw", chipOut->withdrawButton->WindowRect()},
            {"Rules", chipOut->rulesButton->WindowRect()},
            {"To Bank", chipOut->chipBankButton->WindowRect()},
            {"the title", header ? header->WindowRect() : QRectF()},
        };
        QStringList names;
        for (const auto& [name, rect] : read) {
            if (rect.isEmpty() || message.intersects(rect))
                names << QString::fromLatin1(name);
        }
        return names.join(", ").toStdString();
    };
    for (const QSize size : {QSize(1280, 720), QSize(1600, 720)}) {
        const std::string width = std::to_string(size.width());
        window->resize(size);
        stage->setSize(size);
        Step();
        OpenWithdrawal(BoundAccount);
        routes["withdraw/withdraw-request"] = Json(R"({"success":false,"message":"The minimum withdrawal is ₹100."})");
        chipOut->amountInput->SetText("50");
        chipOut->withdrawButton->Click();
        ASSERT_TRUE(StepUntil([this] { return Shown() == QString::fromUtf8("The minimum withdrawal is ₹100."); }));
        Step();
        QRectF message = popup->Object()->WindowRect();
        // Keeping clear of the figures must not be had by moving the message partly out of the
        // window.
        EXPECT_TRUE(QRectF(QPointF(), QSizeF(size)).contains(message)) << width;
        EXPECT_EQ(covered(message), "") << "the refusal, " << width;
        popup->Hide();

        routes["withdraw/withdraw-request"] = Json(R"({"success":true})");
        chipOut->amountInput->SetText("200");
        chipOut->withdrawButton->Click();
        ASSERT_TRUE(StepUntil([this] { return Shown() == "Withdrawal request submitted successfully."; }));
        // The success is followed by a reload of the details; measuring before it has ended could
        // miss a change in the layout.
        ASSERT_TRUE(StepUntil([this] { return Unanswered() == 0; }));
        Step();
        message = popup->Object()->WindowRect();
        EXPECT_EQ(covered(message), "") << "the request sent, " << width;
        popup->Hide();

        routes["auth/create-user-bank-details"] = Json(R"({"success":true})");
        chipOut->OpenBindBankPanel();
        // Nothing is typed here. The save can succeed because the form opens filled from the bound
        // account, which is why that answer includes a bank name and an email.
        chipOut->saveButton->Click();
        ASSERT_TRUE(StepUntil([this] { return Shown() == "Bank account saved successfully."; }));
        Step();
        ASSERT_FALSE(chipOut->bindBankPanel->ActiveSelf());
        message = popup->Object()->WindowRect();
        EXPECT_EQ(covered(message), "") << "the account bound, " << width;
        popup->Hide();
        chipOut->CloseChipOutPanel();
        Step();
    }
}

// Records ---------------------------------------------------------------------------------------------------

TEST_F(CashierTest, TheRecordsShowTheLatestRequestOnly) {
    OpenLobby();
    // Holds the requests in the order they came, which lets the test answer them in any order it
    // likes.
    std::vector<QPointer<QTcpSocket>> held;
    routes["auth/payment-history"] = [&held](const ReceivedRequest&, QTcpSocket& socket) {
        held.emplace_back(&socket);
    };
    records->OpenRecordPanel();
    ASSERT_TRUE(StepUntil([&] { return held.size() == 1; }));
    EXPECT_EQ(server.requests.back().path, "/api/v1/auth/payment-history?type=DEPOSIT&page=1&limit=10");
    records->withdrawTabButton->Click();
    ASSERT_TRUE(StepUntil([&] { return held.size() == 2; }));
    EXPECT_EQ(server.requests.back().path, "/api/v1/auth/payment-history?type=WITHDRAW&page=1&limit=10");

    // The deposit request is answered after the player has moved to the withdrawals. Its record
    // would belong under the other tab.
    TestServer::Answer(*held[0], 200, R"({"success":true,"data":{"records":[{"orderId":"OLD"}]}})");
    ASSERT_TRUE(StepUntil([this] { return Unanswered() == 1; })) << "the late answer is read";
    Step(1.0 / 60, 12);
    EXPECT_TRUE(records->spawnedRows.empty()) << "the deposit answer comes too late to count";
    // The late answer must not end the loading state either, since the request that counts is
    // still open.
    EXPECT_TRUE(records->isHistoryLoading);
    TestServer::Answer(*held[1], 200, R"({"success":true,"data":{"records":[{"orderId":"W1","amount":250.5,
        "status":"PENDING"}],"pagination":{"page":3,"totalPages":5}}})");
    ASSERT_TRUE(StepUntil([this] { return records->spawnedRows.size() == 1; }));
    EXPECT_EQ(records->spawnedRows[0]->Name(), "RecordRow_W1");
    // The page number comes from the answer, not from the request, which asked for page 1. Page 3
    // of 5 has neighbours on both sides, so both arrows are on.
    EXPECT_EQ(records->pageNumberText->Text(), "3");
    EXPECT_TRUE(records->previousButton->Interactable());
    EXPECT_TRUE(records->nextButton->Interactable());
    EXPECT_FALSE(records->loaderPanel->ActiveSelf());

    records->CloseRecordPanel();
    // Opening again starts from the first page of the deposits, although the withdrawals were
    // shown at page 3 before.
    records->OpenRecordPanel();
    ASSERT_TRUE(StepUntil([&] { return held.size() == 3; }));
    EXPECT_EQ(server.requests.back().path, "/api/v1/auth/payment-history?type=DEPOSIT&page=1&limit=10");
}

// A page is the ten records asked for, however many the server sends: a row for each of thousands would hold
// the window as the popup opens.
TEST_F(CashierTest, APageShowsNoMoreRecordsThanItAskedFor) {
    OpenLobby();
    QByteArray page;
    // Numbered ids let the checks below tell the first ten records from any other ten.
    for (int i = 0; i < 5000; ++i)
        page += (i ? "," : "") + QByteArray(R"({"orderId":"D)") + QByteArray::number(i) + R"(","amount":100})";
    routes["auth/payment-history"] =
        Json(R"({"success":true,"data":{"records":[)" + page + R"(],"pagination":{"page":1,"totalPages":2}}})");
    records->OpenRecordPanel();
    ASSERT_TRUE(StepUntil([this] { return !records->isHistoryLoading && AllAnswered(); }));
    Step(1.0 / 60, 2);
    // Ten is the limit sent with the request; the rest of the answer is dropped and not kept for a
    // later page.
    ASSERT_EQ(records->spawnedRows.size(), 10u);
    EXPECT_EQ(records->spawnedRows.front()->Name(), "RecordRow_D0") << "the first of the answer";
    EXPECT_EQ(records->spawnedRows.back()->Name(), "RecordRow_D9");
    EXPECT_TRUE(records->nextButton->Interactable()) << "the next page is still there";
}

TEST_F(CashierTest, ARecordShowsWhatItHasAndDashesForWhatItLacks) {
    // The order number falls back to "_id". An amount sent as text keeps its form, so "12.50" does
    // not lose its zero, and a number is shown without grouping. A date that cannot be read
    // appears as it came. Under the Other tab a missing, empty or "-" status becomes "Bonus", as
    // such records carry none of their own.
    const struct {
        RecordPanelManager::RecordTabType tab;
        const char* record;
        const char* order;
        const char* amount;
        const char* time;
        const char* status;
    } cases[] = {
        {RecordPanelManager::RecordTabType::Payment, R"({"orderId":"D1","amount":1000,"status":"SUCCESS",
            "createdAt":"soon"})",
         "D1", "1000", "soon", "SUCCESS"},
        {RecordPanelManager::RecordTabType::Payment, R"({"_id":"x9","amount":"12.50"})", "x9", "12.50", "-", "-"},
        {RecordPanelManager::RecordTabType::Payment, R"({"createdAt":""})", "-", "0", "-", "-"},
        {RecordPanelManager::RecordTabType::Other, R"({"status":""})", "-", "0", "-", "Bonus"},
        {RecordPanelManager::RecordTabType::Other, R"({"status":"-","amount":0.1})", "-", "0.1", "-", "Bonus"},
    };
    for (const auto& c : cases) {
        // Reading a record needs neither a scene nor a server, which is why this test does not
        // open the lobby.
        const auto row = RecordPanelManager::ReadRecord(Json::Parse(QByteArray(c.record)).value, c.tab);
        EXPECT_EQ(row.orderNumber, c.order) << c.record;
        EXPECT_EQ(row.amount, c.amount) << c.record;
        EXPECT_EQ(row.time, c.time) << c.record;
        EXPECT_EQ(row.status, c.status) << c.record;
    }
    const auto utc =
        RecordPanelManager::ReadRecord(Json::Parse(QByteArray(R"({"createdAt":"2025-03-01T10:15:00.000Z"})")).value,
                                       RecordPanelManager::RecordTabType::Payment);
    // The expected time goes through the same conversion from UTC to local time, so the check does
    // not depend on the zone.
    EXPECT_EQ(utc.time,
              QDateTime(QDate(2025, 3, 1), QTime(10, 15), Qt::UTC).toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
}

// The order number is what a player quotes to support: it shows whole. Red is for what went wrong, and the
// page number sits between its arrows.
TEST_F(CashierTest, ARecordRowReadsWholeAndItsPillsSayWhatTheyMean) {
    OpenLobby();
    routes["auth/payment-history"] = Json(R"({"success":true,"data":{"records":[
        {"orderId":"WD20261230AC0B41F7","amount":100000,"status":"PENDING","createdAt":"2026-12-30T10:00:00Z"},
        {"orderId":"BN7E5BB86F8304","amount":5000,"status":"Welcome bonus"},
        {"orderId":"DP20261230C4BEA991","amount":500,"status":"CANCELLED"}]}})");
    records->OpenRecordPanel();
    ASSERT_TRUE(StepUntil([this] { return records->spawnedRows.size() == 3; }));
    Step(1.0 / 60, 2);
    // The three kinds of pill: a known status still open, a text that only names the kind of
    // bonus, and a failure.
    const struct {
        const char* order;
        const char* pill;
    } rows[] = {{"WD20261230AC0B41F7", "status_pending"},
                {"BN7E5BB86F8304", "status_kind"},
                {"DP20261230C4BEA991", "status_failed"}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SceneObject* row = records->spawnedRows[i];
        auto* order = qobject_cast<Label*>(row->Find("OrderNumberText"));
        ASSERT_TRUE(order);
        EXPECT_EQ(order->Text(), rows[i].order);
        for (const QQuickItem* text : order->findChildren<QQuickItem*>()) {
            // The label's children are of several types, and only those with a "truncated"
            // property can be asked whether the text was cut short.
            if (text->property("truncated").isValid()) {
                EXPECT_FALSE(text->property("truncated").toBool()) << rows[i].order << " is cut";
            }
        }
        auto* pill = qobject_cast<Picture*>(row->Find("StatusPill"));
        ASSERT_TRUE(pill);
        // The pill is recognised by the name of its picture, as its colour is part of the image.
        const QString sprite = pill->GetSprite().toString();
        EXPECT_TRUE(sprite.contains(rows[i].pill)) << sprite.toStdString();
    }
    const QRectF previous = records->previousButton->WindowRect();
    const QRectF next = records->nextButton->WindowRect();
    const QRectF page = records->pageNumberText->WindowRect();
    // The page number is compared with the middle between the two arrows, with one pixel allowed
    // for rounding.
    EXPECT_NEAR((previous.center().x() + next.center().x()) / 2, page.center().x(), 1.0);
    EXPECT_NEAR(previous.center().y(), next.center().y(), 1.0);
}

TEST_F(CashierTest, APageWithoutMoreLeavesTheNextButtonOff) {
    OpenLobby();
    // No pages, a single page and no pagination at all have to lead to the same result: one row
    // and both arrows off.
    for (const char* pagination :
         {R"("pagination":{"page":1,"totalPages":0})", R"("pagination":{"page":1,"totalPages":1})", R"("other":1)"}) {
        routes["auth/payment-history"] =
            Json(QByteArray(R"({"success":true,"data":{"records":[{"orderId":"A"}],)") + pagination + "}}");
        records->OpenRecordPanel();
        ASSERT_TRUE(StepUntil([this] { return !records->isHistoryLoading; }));
        EXPECT_FALSE(records->nextButton->Interactable()) << pagination;
        EXPECT_FALSE(records->previousButton->Interactable()) << pagination;
        EXPECT_EQ(records->spawnedRows.size(), 1u);
    }
    routes["auth/payment-history"] = Json(R"({"success":false,"message":"Nope"})");
    records->otherTabButton->Click();
    ASSERT_TRUE(StepUntil([this] { return !records->isHistoryLoading; }));
    // The row of the previous tab has to go even though nothing replaces it, or a deposit would be
    // read as a bonus.
    EXPECT_TRUE(records->spawnedRows.empty());
    EXPECT_EQ(Logged("Nope"), 1) << "a refusal is only logged";
    EXPECT_EQ(Shown(), "");
}

}  // namespace
