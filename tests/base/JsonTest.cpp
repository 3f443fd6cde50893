/*
 * Covers the path of a JSON body from bytes to typed values. Parse checks size, depth and counts
 * and reports failure through Ok() with a null value. The lookups then find members by key or
 * dotted path, and the typed reads convert numbers, texts and flags that the server mixes. Int,
 * Number and Bool throw ReadError on a value they cannot convert, whereas Amount and FirstNumber
 * pass over it.
 */
#include "Printers.h"

#include "base/Json.h"
#include "base/NumberFormat.h"

#include "support/ManyKeys.h"

#include <gtest/gtest.h>

namespace {

// A failed parse is recorded but does not stop the caller, which goes on with a null value.
Json::Value Read(const char* body) {
    auto parsed = Json::Parse(QByteArrayView(body));
    EXPECT_TRUE(parsed.Ok()) << parsed.error.toStdString();
    return parsed.value;
}

}  // namespace

TEST(Json, HostileBodiesTakeTheOrdinaryFailurePath) {
    // Brackets nested this deep would exhaust the stack of a parser that recursed without a limit.
    const QByteArray tooDeep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    // The two quotes take the body past MaxBytes, although the text between them has exactly that
    // length.
    const QByteArray tooLarge = '"' + QByteArray(Json::MaxBytes, 'a') + '"';
    // The outer "data" member comes on top of count, yet members(MaxMembers) has to parse: the
    // limit holds for one object, not for the body as a whole.
    const auto members = [](int count) {
        QByteArray object = "{\"data\":{";
        for (int i = 0; i < count; ++i)
            object +=
                (i ? ",\"" : "\"") + QByteArray::number(i) + "\":\"a:b\"";  // a colon inside a text counts for none
        return object + "}}";
    };
    const QByteArray tooManyMembers = members(Json::MaxMembers + 1);
    // The enclosing list counts too, which makes this MaxContainers + 1; the accepted body below
    // repeats one time fewer and lands exactly on the limit.
    const QByteArray tooManyLists = "[" + QByteArray("[],").repeated(Json::MaxContainers) + "0]";
    const QByteArray cases[] = {
        "",
        "{",
        "plain text",
        "NaN",
        "[Infinity]",
        "{\"a\":1e400}",
        "\xff\xfe",
        "\"\xc3\x28\"",
        "\"\\ud800\"",
        "{\"a\":1} trailing",
        tooDeep,
        tooLarge,
        tooManyMembers,
        tooManyLists,
    };
    for (const auto& body : cases) {
        const auto parsed = Json::Parse(body);
        EXPECT_FALSE(parsed.Ok()) << body.left(40).toStdString();
        // Callers that go on to read the value of a failed parse find null rather than half a
        // document.
        EXPECT_TRUE(parsed.value.is_null());
    }
    EXPECT_TRUE(Json::Parse(QByteArray(Json::MaxDepth, '[') + QByteArray(Json::MaxDepth, ']')).Ok());
    EXPECT_TRUE(Json::Parse(members(Json::MaxMembers)).Ok());
    EXPECT_TRUE(Json::Parse("[" + QByteArray("[],").repeated(Json::MaxContainers - 1) + "0]").Ok());
    EXPECT_TRUE(Json::Parse(QByteArrayView("[\"1,2 ] {\\\"\"]")).Ok());  // brackets inside a text do not nest
}

// What is read is found by key; what is written keeps the order its members were given in.
TEST(Json, ReadsBareNullAndWritesMembersInTheirOrder) {
    const QString body = QStringLiteral(R"({"b":1,"a":null,"c":[true,"\u20b9"]})");
    const auto parsed = Json::Parse(body);
    ASSERT_TRUE(parsed.Ok());
    // Parsed objects come out sorted by key, so "b" and "a" change places; Ordered below keeps
    // "selection" ahead of "amount".
    EXPECT_EQ(QString::fromStdString(parsed.value.dump()), QStringLiteral(R"({"a":null,"b":1,"c":[true,"₹"]})"));
    const Json::Ordered written = {{"selection", "DRAGON"}, {"amount", 10}};
    EXPECT_EQ(written.dump(), R"({"selection":"DRAGON","amount":10})");
}

// Objects of as many distinct keys as one may have read about as fast as a list of numbers of the same length.
TEST(Json, ObjectsOfManyKeysReadInTimeCloseToTheirLength) {
    constexpr int Count = 200'000;
    const ManyKeys bodies(Count, Json::MaxMembers);
    const auto time = [](const QByteArray& body, std::size_t items) {
        return ManyKeys::Fastest([&] { EXPECT_EQ(Json::Parse(body).value.size(), items); });
    };
    // The object body is a list of objects holding MaxMembers keys apiece, hence Count /
    // MaxMembers items against Count plain numbers. Comparing the two times keeps the limit
    // independent of the speed of the machine.
    const double objects = time(bodies.objects, Count / Json::MaxMembers);
    EXPECT_LT(objects / time(bodies.numbers, Count), 6.0) << "times the time of the numbers";
}

TEST(Json, TypedReadsConvertWhatTheServerMixes) {
    const auto root = Read(R"({"n": 5, "ns": " 7 ", "f": 10.5, "fs": "1,250.5", "t": "hi", "b": true, "bs": "False",
        "bn": 0, "none": null, "obj": {"x": 1}, "big": 3000000000, "frac": 1.5, "whole": 4.0, "word": "soon",
        "data": {"user": {"name": "Asha", "userId": 1024}}})");
    EXPECT_EQ(Json::Int(root, "n"), 5);
    EXPECT_EQ(Json::Int(root, "ns"), 7);
    EXPECT_EQ(Json::Int(root, "whole"), 4);
    EXPECT_EQ(Json::Int(root, "missing"), 0);
    EXPECT_EQ(Json::Int(root, "missing", 60), 60);
    // A null member reads like a missing one and gives the default.
    EXPECT_EQ(Json::Int(root, "none"), 0);
    EXPECT_EQ(Json::Int64(root, "big"), 3000000000LL);
    EXPECT_DOUBLE_EQ(Json::Number(root, "fs"), 1250.5);
    EXPECT_DOUBLE_EQ(Json::Number(root, "n"), 5);
    EXPECT_FALSE(Json::Bool(root, "bs"));
    EXPECT_FALSE(Json::Bool(root, "bn"));
    EXPECT_TRUE(Json::Bool(root, "b"));
    EXPECT_TRUE(Json::Bool(root, "missing", true));

    const struct {
        const char* path;
        const char* text;
    } texts[] = {
        {"t", "hi"},
        {"n", "5"},
        {"f", "10.5"},
        {"b", "true"},
        {"none", ""},
        {"missing", ""},
        {"obj", R"({"x":1})"},
        {"data.user.name", "Asha"},
        {"data.user.userId", "1024"},
        {"data.user.mobile", ""},
        {"t.x", ""},
    };
    for (const auto& c : texts)
        EXPECT_EQ(Json::Text(root, c.path), QString::fromUtf8(c.text)) << c.path;
    EXPECT_EQ(Json::Text(root, "missing", "Mail"), "Mail");

    // Returns the message of a ReadError, or an empty text when the read succeeds. Another type of
    // exception is not caught here and fails the test.
    const auto fails = [&](auto read) {
        try {
            read();
        } catch (const Json::ReadError& failure) {
            return QString::fromUtf8(failure.what());
        }
        return QString();
    };
    EXPECT_EQ(fails([&] { Json::Int(root, "word"); }), R"("word" is not a 32-bit whole number: "soon")");
    // 3000000000 is beyond the 32-bit maximum of 2147483647, though Int64 read it above.
    EXPECT_FALSE(fails([&] { Json::Int(root, "big"); }).isEmpty());
    EXPECT_FALSE(fails([&] { Json::Int(root, "frac"); }).isEmpty());
    EXPECT_FALSE(fails([&] { Json::Number(root, "word"); }).isEmpty());
    EXPECT_FALSE(fails([&] { Json::Number(root, "b"); }).isEmpty());
    EXPECT_FALSE(fails([&] { Json::Bool(root, "t"); }).isEmpty());
}

TEST(Json, AmountsFromTextNumbersNullsAndWordsAddExactly) {
    const auto wallet = Read(R"({"depositBalance": "10.5", "winningBalance": 20, "bonusBalance": null,
        "cashbackBalance": "no number", "referralEarning": 5, "locked": " -1,000.25 ", "flag": true})");
    // The null and the words count as zero, so the sum is 10.5 + 20 + 0 + 0 + 5 = 35.5. One
    // unreadable part must not hide the rest of a wallet.
    const Decimal total = Json::Amount(wallet, "depositBalance") + Json::Amount(wallet, "winningBalance") +
                          Json::Amount(wallet, "bonusBalance") + Json::Amount(wallet, "cashbackBalance") +
                          Json::Amount(wallet, "referralEarning");
    EXPECT_EQ(FormatNumber(total, "0.##"), "35.5");
    EXPECT_TRUE(Json::Amount(wallet, "bonusBalance").IsZero());
    EXPECT_TRUE(Json::Amount(wallet, "flag").IsZero());
    EXPECT_EQ(Json::Amount(wallet, "locked").ToString(), "-1000.25");
}

TEST(Json, LooksUpUnderSeveralPathsInOrder) {
    const auto answer = Read(R"({"token": null, "accessToken": "A", "data": {"token": "D"}})");
    // The null "token" is passed over, and "accessToken" wins over "data.token" because it stands
    // earlier in the list of paths.
    const Json::Value* token = Json::FindFirst(answer, {"token", "accessToken", "data.token", "data.accessToken"});
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(Json::ToText(*token), "A");
    EXPECT_EQ(Json::FindFirst(answer, {"refreshToken", "data.refreshToken"}), nullptr);
}

TEST(Json, FindsAListWhereverTheAnswerPutsIt) {
    // The order of the paths decides, not that of the body: with both "bets" and "data.items"
    // present, the latter is tried first and gives [2]. A match that is no list, such as the text
    // under "data.bets", is passed over, and a body that is itself a list is taken whole.
    const std::initializer_list<std::string_view> paths = {"data.bets", "data.items", "bets", "items", "data"};
    const struct {
        const char* body;
        const char* list;
    } cases[] = {
        {R"([1, 2])", "[1,2]"},
        {R"({"bets": [1], "data": {"items": [2]}})", "[2]"},
        {R"({"data": {"bets": "none"}, "items": [3]})", "[3]"},
        {R"({"data": [4]})", "[4]"},
        {R"({"data": {"bets": {}}})", ""},
    };
    for (const auto& c : cases) {
        const auto answer = Read(c.body);
        const Json::Value* list = Json::FindList(answer, paths);
        EXPECT_EQ(list ? list->dump() : "", c.list) << c.body;
    }
}

TEST(Json, FirstNumberTakesTheFirstKeyThatParses) {
    const struct {
        const char* payload;
        double value;
    } cases[] = {
        {R"({"multiplier": "abc", "currentMultiplier": " 2.50 "})", 2.5},
        {R"({"crashMultiplier": "2.00", "crashPoint": 1.9})", 2.0},
        {R"({"crashMultiplier": null, "crashPoint": 1.9})", 1.9},
        {R"({"multiplier": true, "value": "1e1"})", 10},
        {R"({"multiplier": "1,5"})", 0},
        {R"({})", 0},
    };
    // Null, true and "abc" do not count as numbers, so the search moves on to the next key; when
    // none is left the result is 0. A thousands comma is refused here, unlike in Json::Number.
    for (const auto& c : cases) {
        const auto payload = Read(c.payload);
        EXPECT_DOUBLE_EQ(
            Json::FirstNumber(payload, {"crashMultiplier", "crashPoint", "multiplier", "currentMultiplier", "value"}),
            c.value)
            << c.payload;
    }
}
