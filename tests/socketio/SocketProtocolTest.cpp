#include "platform/socketio/SocketProtocol.h"

#include <gtest/gtest.h>

namespace {

using namespace SocketProtocol;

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

}  // namespace
