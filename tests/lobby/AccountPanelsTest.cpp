/*
 * Drives the lobby's account panels (phone binding, profile, settings, mail and referral) by
 * clicks and typed text against scripted server answers. The fixture starts a logged-in guest and
 * waits for the lobby's first requests, so later waits in the tests count on from those. A test
 * usually sets an answer, acts, awaits the request, then checks what was sent, shown and stored.
 * Keyboard, clipboard, sharing and opened links go through the phone object, where the tests can
 * read them back.
 */
#include "support/FormTest.h"

#include "common/UserProfileCache.h"
#include "lobby/DashboardManager.h"
#include "ui/PanelHeader.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// The empty mobile is what makes this player a guest. The binding test swaps that member by
// matching its exact text, so its spelling and spacing here must stay as they are.
const QByteArray GuestProfile = R"({"success":true,"data":{"baseUrl":"","user":{"userId":"10000003",
    "fullName":"Guest0003","mobile":"","vipLevel":"VIP0","profileImage":""},
    "wallet":{"depositBalance":0,"winningBalance":0,"bonusBalance":5000,"cashbackBalance":0,"referralEarning":0,
    "totalBalance":5000}}})";

// One part of a multipart body as a form parser reads it.
struct Part {
    QByteArray headers;
    QByteArray body;
};

// Cuts the body at its delimiters and each piece at its first blank line. Gives an empty list when
// the request is no multipart form, so the callers' check of the part count fails first.
std::vector<Part> Parts(const ReceivedRequest& request) {
    const QByteArray type = request.Header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    // The 9 is the length of "boundary=". Everything after it is taken, so the boundary has to be
    // the last parameter of the header; quotes around it are dropped.
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    std::vector<Part> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype from = request.body.indexOf(delimiter);
    while (from >= 0) {
        const qsizetype start = from + delimiter.size();
        // Two dashes right after a delimiter mark the closing one, which no part follows.
        if (request.body.mid(start, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        // The delimiter's own line end is 2 bytes, skipped here. The line break before the next
        // delimiter belongs to that delimiter, so it is left out of the part; an image would
        // otherwise gain two bytes.
        const QByteArray raw = request.body.mid(start + 2, next - start - 2);
        const qsizetype split = raw.indexOf("\r\n\r\n");
        parts.push_back({raw.left(split), raw.mid(split + 4)});
        // Steps over that line break, so that from stands on the dashes of the next delimiter
        // again.
        from = next + 2;
    }
    return parts;
}

class AccountPanelsTest : public FormTest {
protected:
    // Answers and preferences are set before Boot and Load, because the lobby asks for the profile
    // as it starts. The checks are EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow.
    AccountPanelsTest() {
        UseScene("Dashboard", "Lobby");
        StandIn("Welcome");
        Answer("auth/profile", GuestProfile);
        PreferenceStore::SetString("AUTH_TOKEN", "tok-guest-77");
        PreferenceStore::SetInt("IS_LOGGED_IN", 1);
        Boot();
        Load("Dashboard");
        lobby = Find<DashboardManager>();
        profile = lobby->profilePanelManager;
        // Takes the first profile and content requests out of the way. A test that causes another
        // one awaits number 2.
        EXPECT_TRUE(AwaitAnswer("auth/profile"));
        EXPECT_TRUE(AwaitAnswer("content/all"));
    }
    QString Message() const { return TextOf(profile->commonErrorPopup->messageText); }

    DashboardManager* lobby = nullptr;
    ProfilePanelManager* profile = nullptr;
};

TEST_F(AccountPanelsTest, AGuestBindsAPhoneFromTheLobbyBeforeTheProfileWasEverOpened) {
    PhoneBinding& binding = profile->binding;
    EXPECT_FALSE(lobby->IsRegistered());
    lobby->depositButton->Click();
    ASSERT_TRUE(binding.bindingPhonePopup->ActiveInHierarchy()) << "no mobile yet: the deposit asks for one";
    EXPECT_FALSE(lobby->profilePanel->ActiveSelf());

    // The country code and the spaces are typed on purpose: the request below must carry the bare
    // ten digits.
    Type(binding.phoneInputField, "+91 98111 22233");
    binding.confirmBindingButton->Click();
    EXPECT_EQ(Message(), "Please send OTP first.");

    Answer("auth/send-otp", R"({"message":"sent"})");
    binding.sendOtpButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/send-otp"));
    EXPECT_EQ(SentJson("auth/send-otp"), Json::Value::parse(R"({"mobile":"9811122233","type":"SIGNUP"})"));
    // The token is already stored, yet the OTP request goes out without it. The signup further
    // down does carry it, which ties the number to this guest.
    EXPECT_TRUE(Sent("auth/send-otp")[0].Header("authorization").isEmpty());
    EXPECT_EQ(TextOf(binding.sendOtpButtonText), "60s");

    // The first signup is refused, so that the same popup can be sent again without retyping the
    // OTP.
    Answer("auth/user-signup", R"({"success":false,"message":"Referral code not found."})");
    Type(binding.otpInputField, "482913");
    Type(binding.referralInputField, " zvnope ");
    binding.confirmBindingButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/user-signup"));
    EXPECT_EQ(Message(), "Referral code not found.");
    EXPECT_TRUE(binding.bindingPhonePopup->ActiveSelf()) << "a refused form stays as it was typed";
    EXPECT_EQ(binding.referralInputField->Text(), " zvnope ");

    Answer("auth/user-signup", R"({"success":true,"message":"Mobile number linked successfully."})");
    // Gives the account its number in the profile too, so that a profile read after the binding
    // does not turn the player back into a guest.
    Answer("auth/profile", QByteArray(GuestProfile).replace(R"("mobile":"")", R"("mobile":"9811122233")"));
    Type(binding.referralInputField, "");
    binding.confirmBindingButton->Click();
    // Counts the refused attempt as well: the second request has index 1 below. Its cleared
    // referral code is sent as an empty string, not left out.
    ASSERT_TRUE(AwaitAnswer("auth/user-signup", 2));
    EXPECT_EQ(SentJson("auth/user-signup", 1),
              Json::Value::parse(R"({"mobile":"9811122233","otp":"482913","referralCode":""})"));
    EXPECT_EQ(Sent("auth/user-signup")[1].Header("authorization"), "Bearer tok-guest-77");
    EXPECT_FALSE(binding.bindingPhonePopup->ActiveSelf());
    EXPECT_EQ(PreferenceStore::GetString("MOBILE"), "9811122233");
    EXPECT_TRUE(lobby->IsRegistered()) << "the deposit goes to the wallet from now on";
    EXPECT_FALSE(binding.boundButton->ActiveSelf());
    // Shows the last four digits alone behind the country code; the middle six are starred.
    EXPECT_EQ(TextOf(profile->mobileValueText), "+91******2233");
    // Both went over the wire in this test, the token as a header and the OTP in the body, so a
    // log of either would show here.
    for (const char* secret : {"tok-guest-77", "482913"})
        EXPECT_FALSE(LoggedAnywhere(secret)) << secret;
}

TEST_F(AccountPanelsTest, TheBindingPopupKeepsTheEditedInputAboveTheKeyboardAndReturnsWhenItCloses) {
    PhoneBinding& binding = profile->binding;
    lobby->depositButton->Click();
    SceneObject* popup = binding.bindingPhonePopup;
    ASSERT_TRUE(popup->ActiveInHierarchy());
    // One frame lets the opened popup take its place before its resting position is noted.
    Step();
    const QPointF rest = popup->AnchoredPosition();
    InputField* referral = binding.referralInputField;
    // A keyboard of 400 on a window 720 high leaves the upper 320. Window y runs downwards, so a
    // larger bottom lies lower, and this makes sure that the input really needs lifting.
    ASSERT_GT(referral->WindowRect().bottom(), 320 - binding.bindingKeyboardPadding) << "the keyboard would hide it";

    referral->ReportFocus(true);
    phone.ShowKeyboard(400);
    // Sixty frames of a sixtieth make one second, time for the lift to finish.
    Step(1.0 / 60, 60);
    EXPECT_NEAR(referral->WindowRect().bottom(), 320 - binding.bindingKeyboardPadding, 1.0);
    const QPointF lifted = popup->AnchoredPosition();
    // Anchored positions run upwards, unlike window rectangles, so a risen popup has the larger y.
    EXPECT_GT(lifted.y(), rest.y());

    // The focus moves between inputs while the keyboard stays up. The phone input sits high enough
    // already, so the popup must neither drop nor climb.
    referral->ReportFocus(false);
    binding.phoneInputField->ReportFocus(true);
    Step(1.0 / 60, 30);
    EXPECT_EQ(popup->AnchoredPosition(), lifted) << "an input that the lift already shows moves nothing";

    // With no input focused and the keyboard gone, the popup has to come back exactly, or repeated
    // edits would make it drift.
    binding.phoneInputField->ReportFocus(false);
    phone.HideKeyboard();
    Step(1.0 / 60, 60);
    EXPECT_EQ(popup->AnchoredPosition(), rest);
}

TEST_F(AccountPanelsTest, TheBindingFormReadsIndianNumbers) {
    // A 91 in front of ten digits is cut, with or without the plus. A leading 0 stays, and so does
    // a number that starts with 5: this step tidies the text and does not judge it.
    const struct {
        const char* typed;
        const char* mobile;
    } cases[] = {{"+91 98765 43210", "9876543210"},
                 {"919876543210", "9876543210"},
                 {"09876543210", "09876543210"},
                 {"5876543210", "5876543210"}};
    for (const auto& c : cases)
        EXPECT_EQ(PhoneBinding::BindingMobile(c.typed), c.mobile) << c.typed;
    // The kept 0 makes eleven digits, so the form refuses the number instead of guessing which ten
    // were meant.
    Type(profile->binding.phoneInputField, "09876543210");
    profile->binding.SendBindingOtp();
    EXPECT_EQ(Message(), "Please enter valid 10 digit phone number.");
}

// Seen by the player: shown, and neither it nor a parent faded out.
bool Seen(const SceneObject* object) {
    if (!object || !object->ActiveInHierarchy())
        return false;
    // Walks the visual parents rather than the scene parents, so plain items in between count too.
    // Qt Quick applies a parent's opacity to its children without changing their own value, which
    // is why looking at the object alone is not enough.
    for (const QQuickItem* item = object; item; item = item->parentItem()) {
        // Takes a nearly finished fade as gone, since an animated value need not land on exactly
        // 0.
        if (item->opacity() < 0.01)
            return false;
    }
    return true;
}

TEST_F(AccountPanelsTest, APopupOverAPopupShowsOnlyTheFrontTitleAndCloseButton) {
    profile->OpenProfilePanel();
    ProfileEditor& editor = profile->editor;
    // Looks through inactive children too, so a title can be found whether or not it is shown at
    // the time. Gives null for a popup without a header.
    const auto title = [](const SceneObject* popup) {
        const auto* header = popup->FindInChildren<PanelHeader>(true);
        return header ? header->titleBar.data() : nullptr;
    };
    SceneObject* profileTitle = title(profile->profilePanel);
    // Seen is false for null, so without this check the expectations that the title is hidden
    // would pass with no title at all.
    ASSERT_TRUE(profileTitle);
    editor.OpenAvatarSelectionPopup();
    Step();
    EXPECT_TRUE(Seen(editor.avatarPopupCloseButton));
    EXPECT_TRUE(Seen(title(editor.avatarSelectionPopup)));
    EXPECT_FALSE(Seen(profile->profileCloseButton)) << "the profile's close button hides behind the avatars";
    EXPECT_FALSE(Seen(profileTitle)) << "and so does its title, which would stand out above the front one";
    editor.CloseAvatarSelectionPopup();
    Step();
    EXPECT_TRUE(Seen(profile->profileCloseButton)) << "and comes back once they close";
    EXPECT_TRUE(Seen(profileTitle));
    // A different popup must hide the same title and button, so the rule is not tied to the
    // avatars.
    profile->OpenBonusPopup();
    Step();
    EXPECT_FALSE(Seen(profile->profileCloseButton));
    EXPECT_FALSE(Seen(profileTitle));
}

// The message lies clear of the popup's title bar, and with the keyboard up clear of the input being edited.
TEST_F(AccountPanelsTest, TheMessageHidesNeitherTheTitleBarNorTheEditedInput) {
    PhoneBinding& binding = profile->binding;
    lobby->depositButton->Click();
    const auto* header = binding.bindingPhonePopup->FindInChildren<PanelHeader>(true);
    ASSERT_TRUE(header);
    SceneObject* message = profile->commonErrorPopup->Object();
    // Five digits are too few to send, so the form answers with its message at once and no server
    // answer is needed.
    Type(binding.phoneInputField, "98111");
    binding.SendBindingOtp();
    Step();
    ASSERT_TRUE(profile->commonErrorPopup->IsShown());
    EXPECT_FALSE(message->WindowRect().intersects(header->WindowRect()))
        << "the message covers the title bar of the popup it speaks for";

    for (InputField* input : {binding.phoneInputField.data(), binding.referralInputField.data()}) {
        // Hides the message of the round before, so that IsShown below speaks for the new one,
        // placed with the keyboard up.
        profile->commonErrorPopup->Hide();
        input->ReportFocus(true);
        phone.ShowKeyboard(400);
        Step(1.0 / 60, 60);  // the popup rises above the keyboard
        binding.SendBindingOtp();
        Step();
        ASSERT_TRUE(profile->commonErrorPopup->IsShown());
        EXPECT_FALSE(message->WindowRect().intersects(input->WindowRect()))
            << input->Name().toStdString() << " is covered while it is edited";
        EXPECT_FALSE(message->WindowRect().intersects(header->WindowRect()))
            << "the title bar is covered while " << input->Name().toStdString() << " is edited";
        EXPECT_FALSE(message->WindowRect().intersects(binding.sendOtpButton->WindowRect())) << "the OTP button";
        // The window's 720 less the keyboard's 400.
        EXPECT_LE(message->WindowRect().bottom(), 320) << "the message lies above the keyboard";
        input->ReportFocus(false);
        phone.HideKeyboard();
        // Lets the popup sink back, so that the next input starts from the resting layout.
        Step(1.0 / 60, 60);
    }
}

TEST_F(AccountPanelsTest, AnAvatarTravelsAsARealPngAndReachesTheHeaderAndTheGames) {
    // Starts from an empty cache, so a sprite found there later came from this upload.
    UserProfileCache::Clear();
    profile->OpenProfilePanel();
    // Opening the panel asks for the profile again. Its answer is awaited before the upload, so
    // that it cannot arrive later and put the old picture back.
    ASSERT_TRUE(AwaitAnswer("auth/profile", 2));
    Answer("auth/user-profile-update",
           R"({"success":true,"data":{"user":{"username":"Guest0003","profileImage":"uploads/3-ab.png"}}})");
    ProfileEditor& editor = profile->editor;
    ASSERT_GE(editor.avatarButtons.size(), 8u) << "at least eight avatars to choose from";
    editor.OpenAvatarSelectionPopup();
    // The buttons count from 0 as the art files do: index 3 is avatar_03.
    editor.avatarButtons[3]->Click();
    ASSERT_TRUE(AwaitAnswer("auth/user-profile-update"));

    const ReceivedRequest upload = Sent("auth/user-profile-update")[0];
    EXPECT_EQ(upload.Header("authorization"), "Bearer tok-guest-77");
    const std::vector<Part> parts = Parts(upload);
    ASSERT_EQ(parts.size(), 1u) << "an avatar change sends the file alone";
    EXPECT_TRUE(parts[0].headers.contains(R"(name="profileImage")")) << parts[0].headers.toStdString();
    // The digits in the name are not known beforehand, so their number is checked and not their
    // value.
    EXPECT_TRUE(QRegularExpression(R"(filename="avatar_\d{14}\.png")").match(QString(parts[0].headers)).hasMatch());
    EXPECT_TRUE(parts[0].headers.contains("Content-Type: image/png"));
    QImage sent;
    ASSERT_TRUE(sent.loadFromData(parts[0].body, "PNG")) << "a PNG that decodes";
    const QImage original(":/art/common/avatar_03@2x.png");
    EXPECT_EQ(sent.size(), original.size());
    // The two images may decode to different pixel layouts, and QImage compares those as well.
    // Bringing both to one format leaves the pixels to decide.
    EXPECT_EQ(sent.convertToFormat(QImage::Format_RGBA8888), original.convertToFormat(QImage::Format_RGBA8888));

    EXPECT_EQ(PreferenceStore::GetString("PROFILE_IMAGE"), "uploads/3-ab.png");
    EXPECT_FALSE(UserProfileCache::ProfileSprite().IsNull()) << "the games get the new avatar";
    // Header and games share one sprite, compared by its address.
    EXPECT_EQ(lobby->profileImage->GetSprite(), UserProfileCache::ProfileSprite().Url());
    EXPECT_FALSE(editor.avatarSelectionPopup->ActiveSelf());

    // A refused upload leaves the new picture in the preview alone.
    const QUrl shown = lobby->profileImage->GetSprite();
    Answer("auth/user-profile-update", R"({"success":false,"error":"too big"})");
    editor.OpenAvatarSelectionPopup();
    // Another avatar than the first time, so that the old choice cannot pass for the new one in
    // the preview.
    editor.avatarButtons[5]->Click();
    ASSERT_TRUE(AwaitAnswer("auth/user-profile-update", 2));
    EXPECT_EQ(Message(), "Profile update nahi ho payi.") << "the error member is not read here";
    EXPECT_EQ(lobby->profileImage->GetSprite(), shown);
    EXPECT_EQ(editor.selectedAvatarImage->GetSprite(), QUrl("qrc:/art/common/avatar_05.png"));
}

TEST_F(AccountPanelsTest, ANameIsCheckedSentAloneAndShownAsTheServerHasIt) {
    ProfileEditor& editor = profile->editor;
    editor.OpenNameEditPopup();
    // Lengths are taken after trimming: " Ab " has four characters but counts as 2, below the
    // minimum of 3. The last name has 26 letters and 5 digits, 31 in all, one over the limit.
    const struct {
        const char* name;
        const char* message;
    } refused[] = {{"  ", "Please enter your name."},
                   {" Ab ", "Name must be at least 3 characters."},
                   {"Abcdefghijklmnopqrstuvwxyz01234", "Name cannot exceed 30 characters."}};
    for (const auto& c : refused) {
        editor.nameInputField->SetText(c.name);
        editor.nameEditSaveButton->Click();
        EXPECT_EQ(Message(), c.message) << c.name;
        // The input keeps its spaces, so trimming happens on a copy and the player can go on
        // editing what was typed.
        EXPECT_EQ(editor.nameInputField->Text(), c.name);
    }
    EXPECT_TRUE(Sent("auth/user-profile-update").empty());

    // The server's name differs from the typed one, so the checks below can tell which of the two
    // was stored. Its tags show whether the label treats a name as markup.
    Answer("auth/user-profile-update", R"({"success":true,"data":{"username":"<b>Ravi</b> Kumar"}})");
    editor.nameInputField->SetText("  Ravi Kumar  ");
    editor.SaveEditedName();
    ASSERT_TRUE(AwaitAnswer("auth/user-profile-update"));
    const std::vector<Part> parts = Parts(Sent("auth/user-profile-update")[0]);
    // The name goes alone: a picture or another field in the same form would make a second part.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].headers.contains(R"(name="fullName")"));
    EXPECT_EQ(parts[0].body, "Ravi Kumar");
    EXPECT_EQ(PreferenceStore::GetString("USER_NAME"), "<b>Ravi</b> Kumar");
    EXPECT_EQ(TextOf(lobby->userNameText), "<b>Ravi</b> Kumar") << "whole, and as text";
    EXPECT_FALSE(lobby->userNameText->Rich());
    EXPECT_FALSE(editor.nameEditPopup->ActiveSelf());
}

// The field takes the focus as the press goes down, a frame before the press is checked for being outside it.
TEST_F(AccountPanelsTest, ThePressThatSelectsTheNameFieldKeepsItAfterAStalledFrame) {
    ProfileEditor& editor = profile->editor;
    editor.OpenNameEditPopup();
    // One frame of half a second stands for the stall.
    Step(0.5);
    const QPointF rest = editor.nameEditPopup->AnchoredPosition();
    // The press is reported before the focus and no frame runs in between, so the next frame meets
    // a press it has not checked and a field that is already focused.
    engine->ReportPointerPress(editor.nameInputField->WindowRect().center());
    editor.nameInputField->ReportFocus(true);
    Step();
    EXPECT_TRUE(editor.nameInputField->Focused());
    Step(1.0 / 60, 20);
    EXPECT_TRUE(editor.nameInputField->Focused());
    // The popup rises by its fixed offset with no keyboard reported, so here the lift follows the
    // focus. Losing the focus would have sent it back to rest.
    EXPECT_EQ(editor.nameEditPopup->AnchoredPosition(), rest + QPointF(0, editor.keyboardPopupOffset));
}

TEST_F(AccountPanelsTest, TheProfilePanelReadsItsOwnAnswer) {
    // The first answer lacks success, so its number is ignored and the dashes stay. The second has
    // no wallet, which reads as 0, and a mobile that is no phone number, shown without the mask.
    // The third has a null bonus, which the check after the loop needs, so it must stay last.
    const struct {
        const char* answer;
        const char* mobile;
        const char* capital;
        const char* message;
    } cases[] = {
        {R"({"data":{"user":{"mobile":"9811122233"}}})", "--", "--", "Profile load nahi ho payi."},
        {R"({"success":true,"data":{"user":{"mobile":"GUEST_ab12","userId":"665f1c2b9a7e4d0012345678"}}})",
         "GUEST_ab12", "0", ""},
        {R"({"success":true,"data":{"user":{"mobile":"9811122233"},"wallet":{"totalBalance":250.75,
            "bonusBalance":null}}})",
         "+91******2233", "250.75", ""},
    };
    // Starts from the requests already made, so that each round awaits exactly one more.
    std::size_t answered = Sent("auth/profile").size();
    for (const auto& c : cases) {
        profile->commonErrorPopup->Hide();
        // Hiding the popup may leave its text behind. The message of the first case must be gone
        // before the cases that expect none.
        profile->commonErrorPopup->messageText->SetText("");
        Answer("auth/profile", c.answer);
        profile->OpenProfilePanel();
        ASSERT_TRUE(AwaitAnswer("auth/profile", ++answered));
        EXPECT_EQ(TextOf(profile->mobileValueText), c.mobile) << c.answer;
        EXPECT_EQ(TextOf(profile->capitalText), c.capital) << c.answer;
        EXPECT_EQ(Message(), c.message) << c.answer;
    }
    EXPECT_EQ(TextOf(profile->bonusText), "--") << "a null amount";
    EXPECT_FALSE(profile->binding.boundButton->ActiveSelf());
}

TEST_F(AccountPanelsTest, SettingsShowThePoliciesAsTextKeepTheRulesAndLogOut) {
    // The terms put an inactive entry before the active one, so taking the first entry would show
    // the wrong text. The Soarix notice has an inactive entry alone, and nothing here belongs to
    // the about page.
    const QByteArray content = R"({"success":true,"data":{
        "TERMS_CONDITIONS":[{"isActive":false,"title":"Old","content":"old"},
            {"isActive":true,"title":"Terms","content":"<p><strong>Play</strong>&nbsp;fair</p><p>No <em>bots</em><img src=\"http://evil/x.png\"> &lt;img src=x&gt;</p>"}],
        "SOARIX_NOTICE":[{"isActive":false,"title":"Off"}],
        "DROGANTIGER_NOTICE":[{"isActive":true,"title":"DT","content":"<p>Higher card wins.</p>"}]}})";
    SettingsPanelController* settings = lobby->settingsPanelController;
    PreferenceStore::SetString("DRAGON_TIGER_RULES_CONTENT", "Kept");
    Answer("content/all", R"({"success":true,"data":"soon"})");
    // Cleared by hand, so that the check after the answer shows whether this answer set it.
    settings->isContentLoaded = false;
    settings->LoadAllContent();
    ASSERT_TRUE(AwaitAnswer("content/all", 2));
    EXPECT_FALSE(settings->isContentLoaded);
    EXPECT_EQ(PreferenceStore::GetString("DRAGON_TIGER_RULES_CONTENT"), "Kept")
        << "a data that is no object stores no empty rules";

    Answer("content/all", content);
    lobby->settingButton->Click();
    ASSERT_TRUE(settings->IsOpen());
    settings->termsButton->Click();
    // Waits for the flag and not for the request, because the title and text below depend on the
    // content having been read. The terms may be opened before that has happened.
    ASSERT_TRUE(StepUntil([&] { return settings->isContentLoaded; }));
    EXPECT_EQ(TextOf(settings->policyTitleText), "Terms");
    // Traced through the cleaner: strong becomes b, the entity a no-break space, the paragraph
    // break an empty line, while em and the real img tag vanish. The escaped img is text the
    // server wrote, so it survives as characters.
    EXPECT_EQ(TextOf(settings->policyDescriptionText),
              QString::fromUtf8("<b>Play</b>\u00a0fair\n\nNo bots <img src=x>"));
    EXPECT_TRUE(settings->policyDescriptionText->Rich());
    EXPECT_TRUE(settings->policyDescriptionText->ShownText().contains("&lt;img src=x&gt;"))
        << "a tag of the server shows as text";
    EXPECT_EQ(PreferenceStore::GetString("SOARIX_RULES_TITLE"), "Soarix Rules") << "no active entry";
    // The new content replaces the kept rules, and the paragraph tags are gone from the stored
    // text.
    EXPECT_EQ(PreferenceStore::GetString("DRAGON_TIGER_RULES_CONTENT"), "Higher card wins.");

    settings->ClosePolicyPopup();
    settings->aboutButton->Click();
    // The answer has no entry for this page, so the popup falls back to its own words and does not
    // keep the terms on show.
    EXPECT_EQ(TextOf(settings->policyDescriptionText), "Content not available.");

    settings->musicButton->Click();
    EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED"), 1);
    settings->logoutButton->Click();
    ASSERT_TRUE(settings->logoutConfirmationPopup->ActiveInHierarchy());
    // Stored just before logging out, to show that the logout removes chosen keys and does not
    // clear the whole store.
    PreferenceStore::SetString("USER_ID", "10000003");
    settings->confirmLogoutButton->Click();
    Step();
    EXPECT_EQ(engine->ActiveSceneName(), "Welcome");
    for (const char* gone : {"AUTH_TOKEN", "ACCESS_TOKEN", "REFRESH_TOKEN"})
        EXPECT_FALSE(PreferenceStore::HasKey(gone)) << gone;
    EXPECT_EQ(PreferenceStore::GetInt("IS_LOGGED_IN"), 0);
    // The default of 9 tells a stored 0 from a missing key. The click above had set it to 1, so
    // the logout itself turned it off.
    EXPECT_EQ(PreferenceStore::GetInt("MUSIC_ENABLED", 9), 0);
    EXPECT_EQ(PreferenceStore::GetString("USER_ID"), "10000003") << "the other entries stay";
}

TEST_F(AccountPanelsTest, MailIsListedByTabAndDeletedOnThisDeviceOnly) {
    // The personal mail has no title, a date that is no date and a tag in its text, so one row
    // covers the fallbacks and the plain display.
    Answer("auth/mails", R"({"success":true,"data":{
        "system":[{"_id":"s1","title":"Daily bonus","content":"Open the lobby","createdAt":"2024-05-01T18:45:00.000Z",
                   "is_read":true}],
        "personal":[{"_id":"p1","content":"<img src=http://x/y.png> hi","createdAt":"soon","is_read":false}]}})");
    MailPanelController* mail = lobby->mailPanelController;
    lobby->MailButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/mails"));
    ASSERT_EQ(mail->content->Children().size(), 1u);
    SceneObject* row = mail->content->Children()[0];
    EXPECT_EQ(row->Name(), "Mail_s1");
    // Searches the row's tree by name. The visitor returns false once it has a match, which ends
    // the walk; a missing name gives null.
    const auto part = [row](const char* name) {
        SceneObject* found = nullptr;
        SceneTree::Walk(row, [&](SceneObject* each) {
            if (each->Name() == QLatin1String(name))
                found = each;
            return !found;
        });
        return found;
    };
    ASSERT_TRUE(part("UnreadMailIcon") && part("ReadStatus") && part("DateText"));
    EXPECT_FALSE(part("UnreadMailIcon")->ActiveSelf());
    EXPECT_TRUE(part("ReadStatus")->ActiveSelf());
    // The row shows local time, so the expected text is converted in the same way and holds in
    // whatever zone the test runs. At UTC+5:30, for instance, 18:45 becomes 00:15 on the next day.
    const QString expected =
        QDateTime(QDate(2024, 5, 1), QTime(18, 45), Qt::UTC).toLocalTime().toString("yyyy-MM-dd HH:mm");
    EXPECT_EQ(TextOf(qobject_cast<Label*>(part("DateText"))), expected);

    mail->personalMailButton->Click();
    Step();
    // Counts active rows, because the content may still hold hidden ones from the other tab or a
    // deleted mail.
    const auto rows = [&] {
        int active = 0;
        for (SceneObject* each : mail->content->Children())
            active += each->ActiveSelf();
        return active;
    };
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(Sent("auth/mails").size(), 1u) << "tabs reuse the fetched mails";
    // The personal row comes last in the content, behind what the system tab may have left there.
    qobject_cast<Button*>(mail->content->Children().back())->Click();
    EXPECT_EQ(TextOf(mail->mailDetailTitleText), "Mail");
    EXPECT_EQ(TextOf(mail->mailDetailMessageText), "<img src=http://x/y.png> hi");
    EXPECT_FALSE(mail->mailDetailMessageText->Rich()) << "mail is shown as text";
    mail->deleteMailButton->Click();
    Step();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(Sent("auth/mails").size(), 1u) << "nothing goes to the server";

    mail->closeButton->Click();
    lobby->MailButton->Click();
    // The deletion was not stored, so opening the box again fetches the server's list with the
    // mail still in it.
    ASSERT_TRUE(AwaitAnswer("auth/mails", 2));
    mail->personalMailButton->Click();
    Step();
    EXPECT_EQ(rows(), 1) << "the next opening brings it back";
}

// A box of thousands of mails opens with the newest, which the server lists first; a title of a thousand joined
// emoji lays out only what its row can show.
TEST_F(AccountPanelsTest, AFullMailBoxOpensWithTheNewestMailsAndTitlesCutToTheirRow) {
    // One family is four emoji of two UTF-16 units each and three joiners, 11 units. Repeated 1800
    // times that makes 19,800 units in a single title.
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    QByteArray mails;
    for (int i = 0; i < 3000; ++i)
        mails += (i ? "," : "") + QByteArray(R"({"_id":"m)") + QByteArray::number(i) + R"(","title":")" +
                 (i == 0 ? family.repeated(1800).toUtf8() : "Daily bonus") + R"(","createdAt":"2024-05-01T18:45:00Z"})";
    Answer("auth/mails", R"({"success":true,"data":{"system":[)" + mails + R"(],"personal":[]}})");
    MailPanelController* mail = lobby->mailPanelController;
    lobby->MailButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/mails"));
    // Rows may appear over several frames, so the test steps until the limit is reached.
    ASSERT_TRUE(StepUntil([&] { return mail->content->Children().size() >= std::size_t(mail->maximumShownMails); }));
    // A few frames more would reveal rows added beyond the limit, which the wait above would not
    // notice.
    Step(1.0 / 60, 3);
    const std::vector<SceneObject*> rows = mail->content->Children();
    ASSERT_EQ(rows.size(), std::size_t(mail->maximumShownMails));
    EXPECT_EQ(rows.front()->Name(), "Mail_m0");
    EXPECT_EQ(rows.back()->Name(), QStringLiteral("Mail_m%1").arg(mail->maximumShownMails - 1));
    EXPECT_EQ(mail->systemMails.size(), 3000u) << "every mail is kept for the tab";
    Label* title = rows.front()->FindInChildren<Label>(true);
    // The search returns the first label it meets; the name makes sure that it is the title and
    // not the date.
    ASSERT_TRUE(title && title->Name() == "SubjectText");
    EXPECT_LT(title->ShownText().size(), 2000) << "of 19,800 units, a row's line shows a few dozen emoji";

    // Deletes m1, the second row. The rows left end at the limit less one, so the mail whose
    // number equals the limit moves up to fill the place.
    qobject_cast<Button*>(rows[1])->Click();
    mail->deleteMailButton->Click();
    ASSERT_TRUE(StepUntil([&] { return mail->content->Children().size() >= std::size_t(mail->maximumShownMails); }));
    Step();
    EXPECT_EQ(mail->content->Children().size(), std::size_t(mail->maximumShownMails));
    EXPECT_EQ(mail->content->Children().back()->Name(), QStringLiteral("Mail_m%1").arg(mail->maximumShownMails))
        << "a deleted mail makes room for the next";
}

// A mail that cannot be read ends the read: nothing counts as loaded, so the next tab asks again.
TEST_F(AccountPanelsTest, AMailAnswerThatFailsPartwayIsFetchedAgainByTheNextTab) {
    // The first mail reads well and the second has a read mark that is no truth value, so the
    // failure comes after a part of the list was taken in.
    Answer("auth/mails", R"({"success":true,"data":{
        "system":[{"_id":"s1","title":"Daily bonus"},{"_id":"s2","is_read":"perhaps"}],"personal":[]}})");
    MailPanelController* mail = lobby->mailPanelController;
    lobby->MailButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/mails"));
    Step();
    // Logged counts matching entries: one failed answer is reported once, not once per mail.
    EXPECT_EQ(Logged("Mail parsing error: "), 1);
    EXPECT_FALSE(mail->mailsLoaded);
    // The row of the readable mail may already exist, so the rows are checked for being hidden and
    // not for being absent.
    for (SceneObject* row : mail->content->Children())
        EXPECT_FALSE(row->ActiveSelf()) << "no partial list is shown: " << row->Name().toStdString();
    mail->personalMailButton->Click();
    EXPECT_TRUE(AwaitAnswer("auth/mails", 2)) << "the tab fetches the mails that were never loaded";
}

TEST_F(AccountPanelsTest, TheReferralCodeIsCopiedAndSharedWhole) {
    // The code holds an ampersand and a space, which a link has to escape. The earning comes as
    // text and one friend is a bare number, to try the reader with mixed kinds.
    Answer("auth/referral-summary",
           R"({"success":true,"data":{"myReferralCode":"ZV&7 Q","totalReferred":5,"ReferAmount":160.555,
               "referralEarning":"320","referredUsers":[{"_id":"u1","fullName":"Asha","mobile":"9876500001"},7]}})");
    ReferralController* referral = lobby->referralController;
    lobby->shareButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/referral-summary"));
    EXPECT_EQ(TextOf(referral->friendsInvitedText), "Friends Invited: 5");
    // Five invited friends fill the bar completely.
    EXPECT_DOUBLE_EQ(referral->progressFill->FillAmount(), 1.0);
    EXPECT_EQ(TextOf(referral->amountText1), "160.56");
    // Three times the amount before rounding: 160.555 x 3 = 481.665, shown as 481.67. Tripling the
    // rounded 160.56 would give 481.68.
    EXPECT_EQ(TextOf(referral->amountText3), "481.67");
    ASSERT_EQ(referral->referredUsers.size(), 1u) << "a friend that is no object is skipped";
    EXPECT_EQ(referral->referredUsers[0].fullName, "Asha");
    ASSERT_TRUE(referral->copyButton->Interactable());

    referral->copyButton->Click();
    EXPECT_EQ(phone.clipboard, "ZV&7 Q");
    EXPECT_EQ(Message(), "Referral code copied.") << "the tap says that it copied";
    EXPECT_TRUE(profile->commonErrorPopup->IsShown());
    referral->whatsappButton->Click();
    ASSERT_EQ(phone.opened.size(), 1);
    // Decoding the parameter again must give the whole text. An unescaped ampersand would end the
    // parameter in the middle of the code.
    const QString text = QUrlQuery(phone.opened[0]).queryItemValue("text", QUrl::FullyDecoded);
    EXPECT_EQ(text, ReferralController::ShareText("ZV&7 Q")) << phone.opened[0].toString().toStdString();
    referral->shareButton->Click();
    EXPECT_EQ(phone.shared, QStringList{ReferralController::ShareText("ZV&7 Q")});
    EXPECT_EQ(phone.shareTitle, "Share Referral");

    Answer("auth/referral-summary", R"({"success":true,"data":"ZV&7 Q"})");
    // The popup is closed first, so that the next click is a fresh opening with a request of its
    // own.
    referral->CloseReferralPopup();
    lobby->shareButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/referral-summary", 2));
    // The dots mean that no code has been read since this opening. The code of the earlier opening
    // does not linger, even though this answer contains the same text.
    EXPECT_EQ(TextOf(referral->codeText), "...") << "a data that is no object changes nothing";

    Answer("auth/referral-summary", "", 500);
    referral->CloseReferralPopup();
    lobby->shareButton->Click();
    ASSERT_TRUE(AwaitAnswer("auth/referral-summary", 3));
    // A failed request shows dashes instead of the dots and locks sharing, so a placeholder cannot
    // be sent out as a code.
    EXPECT_EQ(TextOf(referral->codeText), "--");
    EXPECT_FALSE(referral->shareButton->Interactable());
}

}  // namespace
