/*
 * Checks how an API answer is judged and which message it yields, mostly through tables of bodies
 * with their expected results. Each loop builds an ApiAnswer from a row's text and prints the body
 * when a check fails, which tells the rows apart. The last two tests cover an answer made from a
 * parsed value and one whose text breaks off.
 */
#include "Printers.h"

#include "base/ApiAnswer.h"

#include <gtest/gtest.h>

namespace {

// Outcomes are compared as words, so that a failed check prints "failure" and not a number. The
// final return serves a value outside the enum.
const char* Name(ApiAnswer::Outcome outcome) {
    switch (outcome) {
        case ApiAnswer::Outcome::Success:
            return "success";
        case ApiAnswer::Outcome::Failure:
            return "failure";
        case ApiAnswer::Outcome::Unreadable:
            return "unreadable";
    }
    return "?";
}

}  // namespace

// The second column matters only when the key gives no verdict: an empty object passes with Pass
// and fails with Fail, while a false fails even with Pass. Text is trimmed and its case ignored,
// so " TRUE " succeeds. A word that is neither true nor false, or a body that is not an object, is
// unreadable even with Pass.
TEST(ApiAnswer, SuccessDecidesAndEachCallSaysWhatAbsenceMeans) {
    using enum ApiAnswer::Outcome;
    constexpr auto Pass = WhenAbsent::Pass;
    constexpr auto Fail = WhenAbsent::Fail;
    const struct {
        const char* body;
        WhenAbsent whenAbsent;
        ApiAnswer::Outcome outcome;
    } cases[] = {
        {R"({"success": true})", Fail, Success},
        {R"({"success": false})", Pass, Failure},
        {R"({})", Pass, Success},
        {R"({})", Fail, Failure},
        {R"({"success": null})", Fail, Failure},
        {R"({"success": " TRUE "})", Fail, Success},
        {R"({"success": 0})", Pass, Failure},
        {R"({"success": "maybe"})", Pass, Unreadable},
        {R"({"status": true})", Fail, Failure},
        {"plain text", Pass, Unreadable},
        {"[1]", Pass, Unreadable},
        {"", Pass, Unreadable},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Name(ApiAnswer(QString::fromUtf8(c.body)).Judge(c.whenAbsent)), Name(c.outcome)) << c.body;
}

// A status key of 1, as a number or as text, succeeds even beside a false "success". A value that
// cannot be read as a verdict, such as "one", makes the answer unreadable even beside a true
// "success".
TEST(ApiAnswer, WithdrawalCallsAlsoTakeTheStatusKeys) {
    using enum ApiAnswer::Outcome;
    const struct {
        const char* body;
        ApiAnswer::Outcome outcome;
    } cases[] = {
        {R"({"status_code": 1})", Success},
        {R"({})", Success},
        {R"({"status": false})", Failure},
        {R"({"success": false, "message": "Low balance"})", Failure},
        {R"({"success": false, "statusCode": "1"})", Success},
        {R"({"status": 1})", Success},
        {R"({"status_code": 2, "statusCode": 0})", Failure},
        {R"({"status": "SUCCESS"})", Unreadable},
        {R"({"success": true, "status_code": "one"})", Unreadable},
        {"Request accepted", Unreadable},
    };
    for (const auto& c : cases) {
        const ApiAnswer answer(QString::fromUtf8(c.body));
        EXPECT_STREQ(Name(answer.Judge(WhenAbsent::Pass, SuccessKeys::SuccessOrStatus)), Name(c.outcome)) << c.body;
    }
}

TEST(ApiAnswer, MessageIsMessageThenErrorThenTheFallback) {
    constexpr auto Fallback = PlainBody::Fallback;
    constexpr auto Shown = PlainBody::Shown;
    // The two expected texts differ where only "error" is usable: Message takes it, MessageOnly
    // goes to the fallback. A blank, null or object message counts as none, while the number 404
    // becomes text. PlainBody::Shown lets a body that is not an object stand as the message, but
    // an empty object or a blank body still gives the fallback.
    const struct {
        const char* body;
        PlainBody plain;
        const char* message;
        const char* messageOnly;
    } cases[] = {
        {R"({"message": "OTP sent", "error": "x"})", Fallback, "OTP sent", "OTP sent"},
        {R"({"error": "Bad number"})", Fallback, "Bad number", "fixed"},
        {R"({"message": "  ", "error": "Bad number"})", Fallback, "Bad number", "fixed"},
        {R"({"message": null})", Fallback, "fixed", "fixed"},
        {R"({"message": {"code": 7}})", Fallback, "fixed", "fixed"},
        {R"({"message": 404})", Fallback, "404", "404"},
        {R"({})", Shown, "fixed", "fixed"},
        {"Please check your internet connection.", Shown, "Please check your internet connection.",
         "Please check your internet connection."},
        {"Please check your internet connection.", Fallback, "fixed", "fixed"},
        {"   ", Shown, "fixed", "fixed"},
        {"[\"a\"]", Shown, "[\"a\"]", "[\"a\"]"},
    };
    for (const auto& c : cases) {
        const ApiAnswer answer(QString::fromUtf8(c.body));
        EXPECT_EQ(answer.Message("fixed", c.plain), QString::fromUtf8(c.message)) << c.body;
        EXPECT_EQ(answer.MessageOnly("fixed", c.plain), QString::fromUtf8(c.messageOnly)) << c.body;
    }
}

// An answer made from a value has no body text to show, so the array gives the fallback even with
// PlainBody::Shown, unlike the text "[\"a\"]" in the table above.
TEST(ApiAnswer, ReadsAnAnswerParsedAlready) {
    const ApiAnswer answer(Json::Value::parse(R"({"success": false, "error": "Round closed"})"));
    EXPECT_TRUE(answer.IsObject());
    EXPECT_FALSE(answer.Succeeded(WhenAbsent::Pass));
    EXPECT_EQ(answer.Message("Bet failed."), "Round closed");
    const ApiAnswer notObject(Json::Value::array());
    EXPECT_FALSE(notObject.Error().isEmpty());
    EXPECT_EQ(notObject.Message("Bet failed.", PlainBody::Shown), "Bet failed.");
}

// The body stops inside "true". The root is then null, and the error keeps the parser's wording.
TEST(ApiAnswer, KeepsTheReaderMessageForTheLog) {
    const ApiAnswer answer(QStringLiteral("{\"success\": tru"));
    EXPECT_FALSE(answer.IsObject());
    EXPECT_TRUE(answer.Error().contains(QStringLiteral("syntax error"))) << answer.Error().toStdString();
    EXPECT_TRUE(answer.Root().is_null());
}
