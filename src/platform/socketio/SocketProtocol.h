#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// The two layers of a Socket.IO connection over HTTP long-polling, as bytes.
//
// The transport layer (Engine.IO 4) carries packets of one type digit and a body. A polling request or answer
// holds one or more of them, separated by the byte 0x1E and without lengths; JSON escapes that byte inside its
// strings and UTF-8 never uses it inside a character, so a body is split on it before any text is decoded.
// Message packets ('4') carry the Socket.IO layer: a type digit, for binary packets an attachment count and
// '-', a namespace when it is not "/" followed by ',', an acknowledgement id, and JSON.
namespace SocketProtocol {

using Json = nlohmann::json;             // what the server sends: members found by key
using Written = nlohmann::ordered_json;  // what we send: members in the order given

constexpr char Separator = '\x1e';

// Transport packet types.
namespace Transport {
constexpr char Open = '0';
constexpr char Close = '1';
constexpr char Ping = '2';
constexpr char Pong = '3';
constexpr char Message = '4';
constexpr char Noop = '6';
constexpr char Binary = 'b';  // a base64 attachment of a binary message
}  // namespace Transport

// Socket.IO packet types.
enum class Kind { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, ConnectError = 4, BinaryEvent = 5, BinaryAck = 6 };

// What the server's open packet announces.
struct Handshake {
    QString sid;
    qint64 pingInterval = 25000;  // ms between the server's pings
    qint64 pingTimeout = 20000;   // ms that the server waits for a pong, and we for a ping beyond the interval
    qint64 maxPayload = 1000000;  // bytes of one request body that the server accepts
};

// ms that each ping figure of a handshake is taken for at least: less would take a slow poll for a lost link.
constexpr qint64 ShortestPing = 500;

// The handshake with each ping figure brought within ShortestPing and `longest` ms; the rest as announced.
Handshake WithPingWithin(Handshake handshake, qint64 longest);

// One Socket.IO packet, read from the body of a message packet.
struct Packet {
    Kind kind = Kind::Event;
    int attachments = 0;  // binary packets only
    QByteArray space = QByteArrayLiteral("/");
    QByteArray data;  // JSON text; empty when the packet has none
};

std::vector<QByteArray> SplitPayload(const QByteArray& body);

// An event packet's JSON: the event's name, its argument list, and that list as JSON text: the server's own, when
// it is written as the JSON writer writes but for the order of members, else the writer's.
struct EventData {
    QString name;
    Json arguments;
    QString text;
};

// Reads an event packet's JSON; nothing when it is not a list that begins with a name.
std::optional<EventData> ReadEvent(QByteArrayView json);

// Reads the open packet's JSON; an empty sid means that it could not be read.
Handshake ReadHandshake(const QByteArray& json);

// Reads the body of a message packet (after its '4'); nothing when it is malformed.
std::optional<Packet> ReadPacket(QByteArrayView body);

QByteArray ConnectPacket(const Written& auth);
QByteArray EventPacket(const QString& name, const Written& value);
QByteArray DisconnectPacket();

// The server's text for a refused connect: a CONNECT_ERROR's message, or the whole payload when it has none.
QString RefusalText(const QByteArray& data);

}  // namespace SocketProtocol
