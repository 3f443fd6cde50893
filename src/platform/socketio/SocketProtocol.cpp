#include "platform/socketio/SocketProtocol.h"

namespace SocketProtocol {
namespace {

constexpr auto Lenient = Json::error_handler_t::replace;

QByteArray Dump(const Json& value) { return QByteArray::fromStdString(value.dump(-1, ' ', false, Lenient)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<QByteArray> SplitPayload(const QByteArray& body) {
    std::vector<QByteArray> packets;
    for (QByteArrayView rest = body;;) {
        const qsizetype end = rest.indexOf(Separator);
        packets.emplace_back(rest.first(end < 0 ? rest.size() : end).toByteArray());
        if (end < 0)
            return packets;
        rest = rest.sliced(end + 1);
    }
}

Handshake ReadHandshake(const QByteArray& json) {
    Handshake handshake;
    const Json open = Json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (!open.is_object() || !open.contains("sid") || !open["sid"].is_string())
        return handshake;
    const auto positive = [&open](const char* key, qint64 fallback) {
        const auto it = open.find(key);
        return it != open.end() && it->is_number_integer() && it->get<qint64>() > 0 ? it->get<qint64>() : fallback;
    };
    handshake.pingInterval = positive("pingInterval", handshake.pingInterval);
    handshake.pingTimeout = positive("pingTimeout", handshake.pingTimeout);
    handshake.maxPayload = positive("maxPayload", handshake.maxPayload);
    handshake.sid = QString::fromStdString(open["sid"].get<std::string>());
    return handshake;
}

std::optional<Packet> ReadPacket(QByteArrayView body) {
    if (body.isEmpty() || body[0] < '0' || body[0] > '6')
        return std::nullopt;
    Packet packet;
    packet.kind = Kind(body[0] - '0');
    qsizetype at = 1;
    if (packet.kind == Kind::BinaryEvent || packet.kind == Kind::BinaryAck) {
        const qsizetype dash = body.indexOf('-', at);
        bool read = false;
        packet.attachments = dash > at ? body.sliced(at, dash - at).toInt(&read) : 0;
        if (!read || packet.attachments < 0)
            return std::nullopt;
        at = dash + 1;
    }
    if (at < body.size() && body[at] == '/') {
        const qsizetype comma = body.indexOf(',', at);
        const qsizetype end = comma < 0 ? body.size() : comma;
        packet.space = body.sliced(at, end - at).toByteArray();
        at = comma < 0 ? end : comma + 1;
    }
    while (at < body.size() && IsDigit(body[at]))
        ++at;  // an acknowledgement id; this client asks for none and answers none
    packet.data = body.sliced(at).toByteArray();
    return packet;
}

QByteArray ConnectPacket(const Json& auth) {
    return QByteArray(1, Transport::Message) + '0' + (auth.is_null() ? QByteArray() : Dump(auth));
}

QByteArray EventPacket(const QString& name, const Json& value) {
    return QByteArray(1, Transport::Message) + '2' + Dump(Json::array({name.toStdString(), value}));
}

QByteArray DisconnectPacket() { return QByteArray(1, Transport::Message) + '1'; }

QString RefusalText(const QByteArray& data) {
    const Json refusal = Json::parse(data.constBegin(), data.constEnd(), nullptr, false);
    if (refusal.is_object() && refusal.contains("message") && refusal["message"].is_string())
        return QString::fromStdString(refusal["message"].get<std::string>());
    if (refusal.is_string())
        return QString::fromStdString(refusal.get<std::string>());
    return data.isEmpty() ? QStringLiteral("The server refused the connection") : QString::fromUtf8(data);
}

}  // namespace SocketProtocol
