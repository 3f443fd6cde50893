/*
 * Drives the login and password reset panels of the welcome scene as a player would, typing and
 * clicking, with answers set per endpoint in advance. The tests then compare the messages shown,
 * the requests sent, the stored preferences and the log. LoginPanelTest boots the scene and opens
 * the login panel; ResetTest builds on it and moves on to the reset panel. An answer must be set
 * before the click or call that sends the request, and the test then waits for it before looking
 * at the outcome. Time moves through explicit steps, which lets countdowns and slides be checked
 * at chosen moments.
 */
#include "support/FormTest.h"

#include "common/UserProfileCache.h"
#include "signin/ForgetPasswordPanelManager.h"
#include "signin/LoginPanelManager.h"
#include "signin/WelcomeManager.h"
#include "ui/PanelHeader.h"

namespace {

// The welcome scene as the app ships it, with the auth popup open on the login panel.
class LoginPanelTest : public FormTest {
protected:
    // The panels are looked up only after the scene is loaded and stepped, since they are objects
    // of that scene. The closing five steps of 0.1 s give the popup half a second to open before a
    // test touches it.
    LoginPanelTest() {
        UseScene("Welcome", "Signin");
        StandIn("Dashboard");
        Boot();
        Load("Welcome");
        Step();
        welcome = Find<WelcomeManager>();
        login = Find<LoginPanelManager>();
        reset = Find<ForgetPasswordPanelManager>();
        welcome->OpenLoginPanel();
        Step(0.1, 5);
    }

    // Brings the form to the state where a code can be verified. It waits for one answer more than
    // those counted so far, so a second call in a test does not settle for the first one's answer.
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void SendCode(const QString& mobile = "9876543210") {
        Answer("auth/send-otp", R"({"success":true,"message":"OTP sent successfully."})");
        Type(login->mobileInput, mobile);
        login->sendOtpButton->Click();
        ASSERT_TRUE(AwaitAnswer("auth/send-otp", Sent("auth/send-otp").size() + 1));
    }
    QString Message() const { return TextOf(login->commonErrorPopup->messageText); }

    // These point into the scene loaded last. A test that loads the scene again has to find the
    // panels it uses anew, as the sign-in test does.
    WelcomeManager* welcome = nullptr;
    LoginPanelManager* login = nullptr;
    ForgetPasswordPanelManager* reset = nullptr;
};

TEST_F(LoginPanelTest, TheMobileInputKeepsTenDigitsAndAChangedNumberNeedsANewCode) {
    ASSERT_TRUE(login && login->Enabled()) << "every reference of the login panel is set";
    // The space and the x are dropped, which leaves the eleven digits 98765432109; the last one is
    // cut to keep ten.
    Type(login->mobileInput, "98 7654x32109");
    EXPECT_EQ(login->mobileInput->Text(), "9876543210");
    EXPECT_FALSE(login->loginButton->Interactable()) << "no code sent yet";

    SendCode();
    EXPECT_EQ(SentJson("auth/send-otp"), Json::Value::parse(R"({"mobile":"9876543210","type":"LOGIN"})"));
    EXPECT_EQ(Message(), "OTP sent successfully.");
    EXPECT_TRUE(login->loginButton->Interactable());
    EXPECT_FALSE(login->sendOtpButton->Interactable()) << "the resend waits";
    EXPECT_EQ(TextOf(login->sendOtpButtonText), "60s");

    Type(login->otpInput, "123456");
    // Only the last digit differs, from 0 to 9, and that is enough to void the code. The running
    // wait survives the change, so editing the number is no way round it.
    Type(login->mobileInput, "9876543219");
    EXPECT_EQ(login->otpInput->Text(), "");
    EXPECT_FALSE(login->loginButton->Interactable()) << "a changed number needs a new code";
    EXPECT_FALSE(login->sendOtpButton->Interactable()) << "the countdown still runs";
}

TEST_F(LoginPanelTest, TheSendButtonCountsDownInRealTime) {
    // Zero configured seconds still give a wait of one second, which keeps the test short: the
    // label reads 1s after 0.5 s and OTP after 1.1 s.
    login->resendOtpSeconds = 0;
    SendCode();
    // With game time frozen, only a countdown that follows real time can reach its end.
    engine->SetTimeScale(0);
    EXPECT_EQ(TextOf(login->sendOtpButtonText), "1s");
    Step(0.5);
    EXPECT_EQ(TextOf(login->sendOtpButtonText), "1s");
    Step(0.6);
    EXPECT_EQ(TextOf(login->sendOtpButtonText), "OTP");
    EXPECT_TRUE(login->sendOtpButton->Interactable());
}

TEST_F(LoginPanelTest, RefusedFormsShowWhyAndKeepWhatWasTyped) {
    // Each row carries a five-digit code, so more than one check could object and the message
    // shows which comes first: the number, then whether a code was sent, then the code itself.
    const struct {
        const char* mobile;
        bool sendFirst;
        const char* otp;
        const char* message;
    } cases[] = {
        {"98765", false, "12345", "Please enter a valid 10-digit phone number."},
        {"9876543210", false, "12345", "Please send OTP first."},
        {"9876543210", true, "12345", "Please enter a valid 6-digit OTP."},
    };
    for (const auto& c : cases) {
        welcome->BackToLoginPanel();
        if (c.sendFirst)
            SendCode(c.mobile);
        else
            Type(login->mobileInput, c.mobile);
        Type(login->otpInput, c.otp);
        // Called directly rather than through the button, which is off until a code has been sent;
        // the first two rows would otherwise never reach the checks.
        login->VerifyOtp();
        EXPECT_EQ(Message(), c.message) << c.mobile << " / " << c.otp;
        EXPECT_EQ(login->mobileInput->Text(), c.mobile);
        EXPECT_EQ(login->otpInput->Text(), c.otp);
    }
    // The three refusals above are decided on the device, without a request.
    EXPECT_TRUE(Sent("auth/verify-otp").empty());

    // From here the server refuses instead. The form still holds the number and the sent code's
    // state from the last row, so only the code needs retyping.
    Answer("auth/verify-otp", R"({"success":false,"message":"Incorrect OTP. Please try again."})");
    Type(login->otpInput, "123456");
    login->loginButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/verify-otp"));
    EXPECT_EQ(Message(), "Incorrect OTP. Please try again.");
    EXPECT_EQ(login->otpInput->Text(), "123456") << "the player may correct the code";
    EXPECT_TRUE(login->loginButton->Interactable());
    EXPECT_FALSE(login->sendOtpButton->Interactable()) << "the countdown keeps the send button off";
    EXPECT_EQ(engine->ActiveSceneName(), "Welcome");
}

TEST_F(LoginPanelTest, ASignInReplacesThePreviousPlayersIdAndPicture) {
    // The first answer is complete. The second has an empty user and no refresh token, so the
    // stored id must be deleted, the mobile must come from the typed number, and the refresh token
    // of the first sign-in must stay.
    const struct {
        const char* answer;
        const char* storedId;  // nullptr: deleted
        const char* storedMobile;
    } cases[] = {
        {R"({"success":true,"data":{"accessToken":"tok-a1","refreshToken":"ref-a1",
            "user":{"userId":10000007,"mobile":"9876543210","fullName":"Aarav"}}})",
         "10000007", "9876543210"},
        {R"({"success":true,"data":{"accessToken":"tok-b2","user":{}}})", nullptr, "9123456780"},
    };
    for (const auto& c : cases) {
        // The first round ends on the dashboard, so each round starts from a freshly loaded
        // welcome scene with fresh panel pointers.
        Load("Welcome");
        Step();
        welcome = Find<WelcomeManager>();
        login = Find<LoginPanelManager>();
        welcome->OpenLoginPanel();
        Step(0.1, 5);
        // Traces of someone else are planted before the sign-in. Without them, an id or picture
        // that the sign-in forgot to clear would go unnoticed.
        PreferenceStore::SetString("USER_ID", "previous-player");
        UserProfileCache::SetProfileSprite(Texture(QImage(8, 8, QImage::Format_ARGB32)));
        Answer("auth/verify-otp", c.answer);
        SendCode(c.storedMobile);
        Type(login->otpInput, "654321");
        login->loginButton->Click();
        ASSERT_TRUE(StepUntil([&] { return engine->ActiveSceneName() == "Dashboard"; })) << c.answer;
        EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 1);
        EXPECT_EQ(PreferenceStore::HasKey("USER_ID"), c.storedId != nullptr) << c.answer;
        if (c.storedId) {
            EXPECT_EQ(PreferenceStore::GetString("USER_ID"), c.storedId);
        }
        EXPECT_EQ(PreferenceStore::GetString("MOBILE"), c.storedMobile);
        // The token is stored under two keys, which must agree.
        EXPECT_EQ(PreferenceStore::GetString("AUTH_TOKEN"), PreferenceStore::GetString("ACCESS_TOKEN"));
        EXPECT_TRUE(UserProfileCache::ProfileSprite().IsNull()) << "the previous player's picture is gone";
    }
    EXPECT_EQ(PreferenceStore::GetString("AUTH_TOKEN"), "tok-b2");
    EXPECT_EQ(PreferenceStore::GetString("REFRESH_TOKEN"), "ref-a1") << "kept when the answer has none";
    // The one-time code counts as a secret here just like the tokens.
    for (const char* secret : {"tok-a1", "tok-b2", "ref-a1", "654321"})
        EXPECT_FALSE(LoggedAnywhere(secret)) << secret << " reached the log";
}

// Goes through three kinds of success answer that must not open a session: the token is absent,
// the answer has the wrong shape, or the store does not take the token. One sent code serves them
// all, so the form has to stay usable after each failure.
TEST_F(LoginPanelTest, AVerifiedAnswerWithoutATokenSignsNobodyIn) {
    SendCode();
    Type(login->otpInput, "123456");
    for (const char* answer : {R"({"success":true})", R"({"success":true,"data":{"user":{}}})"}) {
        Answer("auth/verify-otp", answer);
        // Counted before the call, so that the wait ends with this round's answer and not with an
        // earlier one.
        const std::size_t sent = Sent("auth/verify-otp").size();
        login->VerifyOtp();
        ASSERT_TRUE(AwaitAnswer("auth/verify-otp", sent + 1));
        EXPECT_EQ(Message(), "Access token was not found in the response.") << answer;
        EXPECT_FALSE(PreferenceStore::HasKey("AUTH_TOKEN"));
        EXPECT_EQ(engine->ActiveSceneName(), "Welcome");
    }
    // An array for data, an object for the token, and a string for the user. The last one does
    // carry a usable token, tok-c3, yet nothing of it may be stored: the whole answer is checked
    // before anything is kept.
    for (const char* answer :
         {R"({"success":true,"data":[1]})", R"({"success":true,"data":{"accessToken":{"jwt":"x"}}})",
          R"({"success":true,"data":{"accessToken":"tok-c3","user":"Ravi"}})"}) {
        Answer("auth/verify-otp", answer);
        const std::size_t sent = Sent("auth/verify-otp").size();
        login->VerifyOtp();
        ASSERT_TRUE(AwaitAnswer("auth/verify-otp", sent + 1));
        ASSERT_EQ(engine->ActiveSceneName(), "Welcome") << answer;
        EXPECT_EQ(Message(), "Invalid login response.") << answer;
        EXPECT_FALSE(PreferenceStore::HasKey("AUTH_TOKEN")) << answer;
        EXPECT_TRUE(login->loginButton->Interactable()) << "the form stays usable";
    }

    // A token that the store refuses is no session: the lobby would send every request without it.
    Answer("auth/verify-otp", QByteArray(R"({"success":true,"data":{"accessToken":")") + QByteArray(300 * 1024, 't') +
                                  R"(","user":{"mobile":"9876543210"}}})");
    const std::size_t sent = Sent("auth/verify-otp").size();
    login->VerifyOtp();
    ASSERT_TRUE(AwaitAnswer("auth/verify-otp", sent + 1));
    EXPECT_EQ(engine->ActiveSceneName(), "Welcome");
    EXPECT_EQ(Message(), "OTP verification failed.");
    EXPECT_TRUE(LoggedAnywhere("AUTH_TOKEN was not stored"));
    // The login flag must not be left set beside a missing token.
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0);
    EXPECT_FALSE(PreferenceStore::HasKey("AUTH_TOKEN"));
    EXPECT_TRUE(login->loginButton->Interactable());
}

TEST_F(LoginPanelTest, TheOtpInputStaysAboveTheKeyboardAndThePanelReturnsWhenItCloses) {
    SceneObject* panel = login->loginPanel;
    // Taken before the keyboard shows, as the position that the panel has to return to exactly.
    const QPointF rest = panel->AnchoredPosition();
    login->otpInput->ReportFocus(true);
    phone.ShowKeyboard(400);
    // 90 frames of 1/60 s make 1.5 s, time for the slide to settle before positions are compared.
    Step(1.0 / 60, 90);
    const QRectF input = login->otpInput->WindowRect();
    // The window is 720 high, so a keyboard of 400 has its top edge at 320. Window coordinates
    // grow downwards, while the panel's anchored position grows as it rises.
    EXPECT_NEAR(input.bottom(), 320 - login->keyboardPadding, 1.0) << "just above the keyboard's top edge";
    EXPECT_GT(panel->AnchoredPosition().y(), rest.y());

    login->otpInput->ReportFocus(false);
    phone.HideKeyboard();
    Step(1.0 / 60, 90);
    EXPECT_EQ(panel->AnchoredPosition(), rest);
}

// A keyboard as tall as the one of a wider window: the panel rises as far as its title and close button allow.
TEST_F(LoginPanelTest, AKeyboardTooTallForTheFormLeavesThePanelsTitleOnTheScreen) {
    const auto* header = login->loginPanel->FindInChildren<PanelHeader>(false);
    ASSERT_TRUE(header);
    login->mobileInput->ReportFocus(true);
    phone.ShowKeyboard(504);
    Step(1.0 / 60, 90);
    EXPECT_NEAR(header->WindowRect().top(), 0, 1.0) << "the title plate and close button in view, at the top edge";
    const QRectF input = login->mobileInput->WindowRect();
    // The keyboard's top edge is at 216, so the middle of the input must lie above 202. The usual
    // padding is not asked for, because keeping the title in view comes first.
    EXPECT_LT(input.center().y() + 14, 720 - 504) << "the typed line above the keyboard";
}

// Reset panel ------------------------------------------------------------------------------------------------

class ResetTest : public LoginPanelTest {
protected:
    // The base constructor has already opened the login panel, so the reset panel is reached from
    // there, as in the app.
    ResetTest() {
        welcome->OpenForgetPasswordPanel();
        Step();
    }
    void Fill(const char* phone, const char* otp, const char* password, const char* repeat) {
        Type(reset->phoneInputField, phone);
        Type(reset->otpInputField, otp);
        Type(reset->passwordInputField, password);
        Type(reset->repeatPasswordInputField, repeat);
    }
    QString ResetMessage() const { return TextOf(reset->commonErrorPopup->messageText); }
};

TEST_F(ResetTest, RefusesAFormInOrderAndKeepsIt) {
    // Each row passes the checks before its own and, in the second and third, also breaks a later
    // one. "98765 4321" has nine digits; " 12345 " has five and comes with a short password; "abc"
    // is too short and also differs from its repeat. The last row differs only in the case of one
    // letter.
    const struct {
        const char* phone;
        const char* otp;
        const char* password;
        const char* repeat;
        const char* message;
    } cases[] = {
        {"98765 4321", "123456", "abcd", "abcd", "Please enter valid 10 digit phone number."},
        {"9876543210", " 12345 ", "ab", "ab", "Please enter valid 6 digit OTP."},
        {"9876543210", "123456", "abc", "xyz", "Password must be at least 4 characters."},
        {"9876543210", "123456", "Secret", "secret", "Passwords do not match."},
    };
    for (const auto& c : cases) {
        Fill(c.phone, c.otp, c.password, c.repeat);
        reset->ResetPassword();
        EXPECT_EQ(ResetMessage(), c.message) << c.phone << " " << c.otp << " " << c.password;
        EXPECT_EQ(reset->passwordInputField->Text(), c.password);
    }
    EXPECT_TRUE(Sent("auth/forget-password/reset").empty());

    Answer("auth/forget-password/reset", R"({"success":false,"message":"This OTP has expired."})");
    // The leading space must not reach the server: the request below carries the bare six digits.
    Fill("9876543210", " 123456", "Secret", "Secret");
    reset->okButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/forget-password/reset"));
    EXPECT_EQ(
        SentJson("auth/forget-password/reset"),
        Json::Value::parse(R"({"mobile":"9876543210","otp":"123456","password":"Secret","confirmPassword":"Secret"})"));
    EXPECT_EQ(ResetMessage(), "This OTP has expired.");
    EXPECT_TRUE(reset->forgetPasswordPanel->ActiveInHierarchy());
    EXPECT_EQ(reset->otpInputField->Text(), "123456") << "the code input keeps its digits";
    EXPECT_FALSE(LoggedAnywhere("Secret"));
}

TEST_F(ResetTest, AResetLeadsBackToTheLoginPanel) {
    // This answer has no success field, and the reset must still count as done.
    Answer("auth/forget-password/reset", R"({"message":"Password updated successfully."})");
    Fill("9876543210", "123456", "Secret", "Secret");
    reset->ResetPassword();
    ASSERT_TRUE(AwaitAnswer("auth/forget-password/reset"));
    EXPECT_FALSE(reset->forgetPasswordPanel->ActiveSelf());
    EXPECT_TRUE(login->loginPanel->ActiveInHierarchy()) << "the player signs in next";
    EXPECT_TRUE(welcome->authPopup->ActiveSelf());
    EXPECT_EQ(Logged("Password reset successful."), 1);

    // The form was left filled by the reset, so opening the panel again shows whether it starts
    // empty.
    welcome->OpenForgetPasswordPanel();
    Step();
    EXPECT_EQ(reset->phoneInputField->Text(), "") << "showing the panel clears the form";
}

TEST_F(ResetTest, ClosingLeavesTheAuthPopupWithoutADeadEnd) {
    reset->closeButton->Click();
    Step(0.05, 10);
    EXPECT_FALSE(welcome->authPopup->ActiveSelf());
    EXPECT_TRUE(welcome->buttonRow->ActiveSelf()) << "back to the two start buttons";
}

TEST_F(ResetTest, TheOtpButtonWaitsFiftyNineSecondsWhateverRunsMeanwhile) {
    Answer("auth/forget-password/send-otp", R"({"message":"sent"})");
    Type(reset->phoneInputField, "9876543210");
    reset->otpButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/forget-password/send-otp"));
    // Read once the answer is in; both checks below are measured from this moment, however much
    // time the second request takes.
    const double sentAt = engine->RealtimeSinceStartup();
    EXPECT_EQ(ResetMessage(), "OTP sent successfully.") << "an answer without success counts as sent";
    EXPECT_EQ(TextOf(reset->otpButtonText), "59s");

    // A second request runs and fails during the wait. Its end makes the form usable again, which
    // must not switch the code button on as well.
    Answer("auth/forget-password/reset", R"({"success":false,"message":"no"})");
    Fill("9876543210", "123456", "Secret", "Secret");
    reset->ResetPassword();
    ASSERT_TRUE(AwaitAnswer("auth/forget-password/reset"));
    EXPECT_FALSE(reset->otpButton->Interactable()) << "a request's end does not cut the wait short";
    // Steps up to a moment counted from the sent code, not for a duration. Quarter-second steps
    // keep the overshoot small enough for the first check to fall before 59 s and the second after
    // it.
    const auto stepUntil = [&](double seconds) {
        while (engine->RealtimeSinceStartup() < sentAt + seconds)
            Step(0.25);
    };
    stepUntil(58.5);
    EXPECT_EQ(TextOf(reset->otpButtonText), "1s");
    EXPECT_FALSE(reset->otpButton->Interactable());
    stepUntil(59.5);
    EXPECT_EQ(TextOf(reset->otpButtonText), "OTP");
    EXPECT_TRUE(reset->otpButton->Interactable());
}

TEST_F(ResetTest, ThePanelLiftsOnceAboveAKeyboardTallerThanHalfTheWindow) {
    SceneObject* panel = reset->panelRect;
    const QPointF rest = panel->AnchoredPosition();
    // 440 of 720 is more than half the window, which leaves 280 above the keyboard.
    phone.ShowKeyboard(440);
    for (InputField* input : {reset->otpInputField.data(), reset->repeatPasswordInputField.data()}) {
        input->ReportFocus(true);
        Step(0.1, 2);
        // Taken 0.2 s after the focus, just before the lift is due; the next look, at 0.4 s, must
        // find the panel moving. The second input starts from the first one's lifted position, as
        // no step runs between the two.
        const QPointF before = panel->AnchoredPosition();
        Step(0.1, 2);
        EXPECT_NE(panel->AnchoredPosition(), before) << "the lift starts 0.25 s after the selection";
        Step(1.0 / 60, 120);
        // Only an upper bound, 280 less the padding with 1 for rounding: the panel may lift an
        // input higher than needed.
        EXPECT_LE(input->WindowRect().bottom(), 720 - 440 - reset->keyboardPadding + 1) << input->Name().toStdString();
        input->ReportFocus(false);
    }
    Step();
    Step(1.0 / 60, 120);
    EXPECT_EQ(panel->AnchoredPosition(), rest) << "leaving every input slides the panel back";
}

}  // namespace
