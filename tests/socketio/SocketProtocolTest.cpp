#include "base/Json.h"
#include "platform/socketio/SocketClient.h"
#include "platform/socketio/SocketProtocol.h"
#include "support/ManyKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int MaxMembers = Json::MaxMembers;

using namespace SocketProtocol;
using Json = SocketProtocol::Json;

// Equal down to the kind of every number: 1, 1u and 1.0 compare equal as JSON values.
bool SameTree(const Json& a, const Json& b) {
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameTree(a[i], b[i]))
                return false;
        }
        return true;
    }
    if (a.is_object()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !SameTree(x.value(), y.value()))
                return false;
        }
        return true;
    }
    return a == b;
}

TEST(SocketProtocol, SplitsAnswersOnTheSeparatorWhateverTheText) {
    const QByteArray body = QByteArray("42[\"rate\",\"₹ 🐉\"]") + Separator + "2" + Separator + "42[\"x\",\"\\u001e\"]";
    const std::vector<QByteArray> packets = SplitPayload(body);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(QString::fromUtf8(packets[0]), QString::fromUtf8("42[\"rate\",\"₹ 🐉\"]"));
    EXPECT_EQ(packets[1], "2");
    EXPECT_EQ(packets[2], "42[\"x\",\"\\u001e\"]");
    EXPECT_EQ(EventPacket("x", "\x1e"), packets[2]) << "the separator inside a text leaves escaped";
}

TEST(SocketProtocol, ReadsSocketPacketsAndRefusesMalformedOnes) {
    const struct {
        const char* body;
        std::optional<Kind> kind;
        int attachments;
        const char* space;
        const char* data;
    } cases[] = {
        {R"(2["tick",1])", Kind::Event, 0, "/", R"(["tick",1])"},
        {R"(2/admin,["tick"])", Kind::Event, 0, "/admin", R"(["tick"])"},
        {R"(217["tick"])", Kind::Event, 0, "/", R"(["tick"])"},
        {R"(0{"sid":"a"})", Kind::Connect, 0, "/", R"({"sid":"a"})"},
        {"1", Kind::Disconnect, 0, "/", ""},
        {R"(4{"message":"no"})", Kind::ConnectError, 0, "/", R"({"message":"no"})"},
        {R"(52-["blob",{"_placeholder":true,"num":0}])", Kind::BinaryEvent, 2, "/",
         R"(["blob",{"_placeholder":true,"num":0}])"},
        {"", std::nullopt, 0, "", ""},
        {"9[]", std::nullopt, 0, "", ""},
        {"5-[]", std::nullopt, 0, "", ""},
        {"5x-[]", std::nullopt, 0, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<Packet> packet = ReadPacket(c.body);
        ASSERT_EQ(packet.has_value(), c.kind.has_value()) << c.body;
        if (!packet)
            continue;
        EXPECT_EQ(packet->kind, *c.kind) << c.body;
        EXPECT_EQ(packet->attachments, c.attachments) << c.body;
        EXPECT_EQ(packet->space, c.space) << c.body;
        EXPECT_EQ(packet->data, c.data) << c.body;
    }
}

// Every event reads as the general JSON parser and writer read and write it, the texts that take the quick way
// and those that leave it alike.
TEST(SocketProtocol, ReadsEventsAsTheJsonParserDoes) {
    const std::string deep = std::string(60, '[') + std::string(60, ']');
    const std::string cases[] = {
        R"(["tick",{"i":7,"round":"R-1042","multiplier":1.07,"status":"FLYING"}])",
        R"(["tick"])",
        R"(["tick",1,"two",[3,{}],[],null,true,false])",
        R"( [ "tick" , { "a" : 1 } ] )",
        R"(["tick","line\nbreak \"quoted\" back\\slash \b\f\r\t"])",
        R"(["tick","a\/b"])",
        R"(["tick","\u00e9 \ud83d\udc2f \u001e"])",
        R"(["tick","\ud83d"])",
        "[\"tick\",\"जीत ₹500 🐯\"]",
        "[\"tick\",\"\xc0\x80\"]",          // an overlong form
        "[\"tick\",\"\xed\xa0\x80\"]",      // a surrogate
        "[\"tick\",\"\xf4\x90\x80\x80\"]",  // past U+10FFFF
        "[\"tick\",\"\xe2\x82\"]",          // cut short
        "[\"tick\",\"tab\there\"]",         // a raw control character
        "[\"tick\",\"\x7f\"]",
        "\xef\xbb\xbf[\"tick\"]",  // a byte-order mark
        R"(["tick",0,-0,-7,123456789012345678,1234567890123456789,18446744073709551616,-9223372036854775808])",
        R"(["tick",1.5,-0.0,1e21,1E2,1.5e-7,2.50,0.1,1e400,1e-400,-1e-400])",
        R"(["tick",01])",
        R"(["tick",1.])",
        R"(["tick",.5])",
        R"(["tick",+1])",
        R"(["tick",-])",
        R"(["tick",{"a":1,"a":2}])",
        R"(["tick",{"b":1,"a":2}])",
        R"(["tick",[1,]])",
        R"(["tick",{"a":1,}])",
        R"(["tick",{,}])",
        R"(["tick",tru])",
        R"(["tick",nul])",
        R"(["tick"] x)",
        R"(["tick")",
        R"(["tick",{"a")",
        R"(["tick",")",
        R"([])",
        R"([1,"tick"])",
        R"({"tick":1})",
        R"("tick")",
        "",
        "[\"tick\"," + deep + "]",
    };
    for (const std::string& json : cases) {
        SCOPED_TRACE(json);
        Json list = Json::parse(json, nullptr, false);
        const std::optional<EventData> event = ReadEvent(QByteArrayView(json.data(), qsizetype(json.size())));
        const bool readable = list.is_array() && !list.empty() && list[0].is_string();
        ASSERT_EQ(event.has_value(), readable);
        if (!readable)
            continue;
        EXPECT_EQ(event->name, QString::fromStdString(list[0].get<std::string>()));
        list.erase(list.begin());
        EXPECT_TRUE(SameTree(event->arguments, list)) << event->arguments.dump();
        // The writer's text, or the server's where only the order of members differs from it.
        const Json text = Json::parse(event->text.toStdString());
        EXPECT_EQ(text, list) << event->text.toStdString();
        if (json == R"(["tick",{"b":1,"a":2}])") {
            EXPECT_EQ(event->text, R"([{"b":1,"a":2}])") << "the server's own order";
        }
    }
}

// An event whose argument holds an object of more keys than any event needs is dropped before it is read: eighty
// thousand of them would cost seconds. Objects of as many as may be are read.
TEST(SocketProtocol, DropsAnEventWithAnObjectOfMoreKeysThanAnyNeeds) {
    const auto event = [](const QByteArray& argument) { return "[\"SOARIX_MULTIPLIER\"," + argument + "]"; };
    EXPECT_FALSE(ReadEvent(event(ManyKeys(80'000, 80'000).objects)));
    EXPECT_FALSE(ReadEvent(event(ManyKeys(MaxMembers + 1, MaxMembers + 1).objects)));
    const std::optional<EventData> most = ReadEvent(event(ManyKeys(5 * MaxMembers, MaxMembers).objects));
    ASSERT_TRUE(most);
    EXPECT_EQ(most->arguments[0].size(), 5u);
}

// Nesting past the reader's bound is dropped whole: a copy or a dump of it would recurse once a level.
TEST(SocketProtocol, DropsEventsNestedPastTheReadersBound) {
    for (const int depth : {70, 100000}) {
        const QByteArray json = "[\"tick\"," + QByteArray(depth, '[') + QByteArray(depth, ']') + "]";
        EXPECT_FALSE(ReadEvent(json).has_value()) << depth;
    }
}

TEST(SocketProtocol, ReadsTheHandshakeAndTheRefusalText) {
    const Handshake open = ReadHandshake(R"({"sid":"s1","pingInterval":500,"pingTimeout":300,"maxPayload":16384})");
    EXPECT_EQ(open.sid, "s1");
    EXPECT_EQ(open.pingInterval + open.pingTimeout, 800);
    EXPECT_EQ(open.maxPayload, 16384);
    EXPECT_TRUE(ReadHandshake(R"({"pingInterval":500})").sid.isEmpty());
    EXPECT_TRUE(ReadHandshake("not json").sid.isEmpty());

    EXPECT_EQ(RefusalText(R"({"message":"bad token"})"), "bad token");
    EXPECT_EQ(RefusalText(R"("bad token")"), "bad token");
    EXPECT_EQ(RefusalText(""), "The server refused the connection");
}

// A server's ping figures, with the client's own bounds: figures that real servers announce, up to a few
// minutes, are kept as they are; only a figure beyond any such server's is brought down.
TEST(SocketProtocol, KeepsPingFiguresOfUpToAFewMinutesAndBoundsTheRest) {
    constexpr qint64 minute = 60000;
    const qint64 longest = SocketOptions{}.longestPing.count();
    const struct {
        qint64 interval, timeout;  // announced, ms
        qint64 keptInterval, keptTimeout;
    } cases[] = {
        {25000, 20000, 25000, 20000},            // the usual figures
        {2 * minute, 20000, 2 * minute, 20000},  // a server that pings every two minutes
        {4 * minute, 2 * minute, 4 * minute, 2 * minute},
        {1, 1, ShortestPing, ShortestPing},  // a slow poll is no lost link
        {9223372036854775807, 1000000000000, longest, longest},
    };
    for (const auto& c : cases) {
        Handshake announced;
        announced.pingInterval = c.interval;
        announced.pingTimeout = c.timeout;
        const Handshake kept = WithPingWithin(announced, longest);
        EXPECT_EQ(kept.pingInterval, c.keptInterval) << c.interval;
        EXPECT_EQ(kept.pingTimeout, c.keptTimeout) << c.timeout;
    }
    EXPECT_LE(longest, 10 * minute) << "a server that announces an endless interval is still found gone";
}

}  // namespace
