/*
 * Translates between the bytes of the Socket.IO protocol and the values the client works with,
 * keeping no state between calls. Incoming text is split into packets, each packet into its kind,
 * namespace and data, and an event's data into a name and arguments; outgoing packets are built as
 * one byte string. Events go through a fast JSON reader first and fall back to the bounded parser
 * when it gives up. Malformed packets and events come back as an empty optional, not as an
 * exception.
 */
#include "platform/socketio/SocketProtocol.h"

#include "base/Json.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace SocketProtocol {
namespace {

// Writes compact JSON on one line, for the sorted tree and the ordered one alike. Invalid UTF-8 in
// a string is replaced, where the library's default would throw.
template <class Tree>
QByteArray Dump(const Tree& value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Tree::error_handler_t::replace));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads JSON as servers write it into the same tree as Json::parse, at a third of its cost, and tells whether
// the JSON writer would give the text back byte for byte but for the order of members (it writes them in key
// order), which spares writing each event's arguments again.
// A burst of ten thousand events is read in a few milliseconds. It gives up on whatever it does not read
// plainly (escaped code points, a repeated key, a shape past the bounds of base/Json, long integers, a number out
// of range) and on every error; the bounded reader of base/Json then reads the text, or refuses it.
class QuickReader {
public:
    explicit QuickReader(QByteArrayView text) : at(text.begin()), end(text.end()) {}

    // Succeeds only if nothing but white space follows the value. After a failure `value` may be
    // half filled and must be discarded, as ReadEvent does.
    bool Read(Json& value) {
        if (!Value(value, 0))
            return false;
        Space();
        return at == end;
    }
    bool AsWritten() const { return asWritten; }
    // Points into the text given to the constructor, so it is valid only as long as that text;
    // null until the first item has been read.
    const char* FirstItemEnd() const { return firstItemEnd; }  // of the outermost list

private:
    static constexpr int MostDepth = 64;

    // The writer puts no space between tokens, so a single skipped character means the text can't
    // be reused as it stands.
    void Space() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) {
            ++at;
            asWritten = false;
        }
    }

    // `depth` counts the containers around this value. The outermost one is entered with 1 and the
    // sixty-fourth nested one is the last accepted, which bounds the recursion on hostile or
    // broken input.
    bool Value(Json& value, int depth) {
        Space();
        if (at == end)
            return false;
        switch (*at) {
            case '{':
                return depth < MostDepth && Object(value, depth + 1);
            case '[':
                return depth < MostDepth && Array(value, depth + 1);
            case '"': {
                std::string text;
                if (!String(text))
                    return false;
                value = std::move(text);
                return true;
            }
            case 't':
                return Word("true", value, true);
            case 'f':
                return Word("false", value, false);
            case 'n':
                return Word("null", value, nullptr);
            default:
                return Number(value);
        }
    }

    // substr stops at the end of the text, so a cut-off "tr" merely compares unequal. For "truex"
    // the word is taken and the caller then fails on the x.
    bool Word(std::string_view word, Json& value, Json meaning) {
        if (std::string_view(at, end - at).substr(0, word.size()) != word)
            return false;
        at += word.size();
        value = std::move(meaning);
        return true;
    }

    bool Object(Json& value, int depth) {
        ++at;
        // Counts the objects and arrays of the whole text, not the nesting, so a long flat list of
        // empty objects is bounded too.
        if (++containers > ::Json::MaxContainers)
            return false;
        value = Json::object();
        auto& members = value.get_ref<Json::object_t&>();
        Space();
        if (at != end && *at == '}')
            return ++at, true;
        for (;;) {
            if (members.size() == std::size_t(::Json::MaxMembers))
                return false;
            Space();
            std::string key;
            if (at == end || *at != '"' || !String(key))
                return false;
            Space();
            if (at == end || *at++ != ':')
                return false;
            // The value is read straight into its place in the map. A repeated key is not added,
            // and the reader gives up instead of choosing between the two values.
            const auto [member, added] = members.emplace(std::move(key), Json());
            if (!added || !Value(member->second, depth))
                return false;
            Space();
            if (at == end)
                return false;
            if (*at == '}')
                return ++at, true;
            // After a comma the loop insists on another key, so {"a":1,} is refused at the closing
            // brace.
            if (*at++ != ',')
                return false;
        }
    }

    bool Array(Json& value, int depth) {
        ++at;
        if (++containers > ::Json::MaxContainers)
            return false;
        value = Json::array();
        auto& items = value.get_ref<Json::array_t&>();
        items.reserve(2);  // an event is mostly its name and one argument
        Space();
        if (at != end && *at == ']')
            return ++at, true;
        for (;;) {
            // The reference to the new item stays good while it is filled, because this list grows
            // again only in the next round.
            if (!Value(items.emplace_back(), depth))
                return false;
            // Depth 1 is the outermost list. For ["chat",1] this marks the comma after "chat",
            // from where ReadEvent takes the rest of the text.
            if (depth == 1 && items.size() == 1)
                firstItemEnd = at;
            Space();
            if (at == end)
                return false;
            if (*at == ']')
                return ++at, true;
            if (*at++ != ',')
                return false;
        }
    }

    // Enters on the opening quote and leaves just past the closing one. Plain stretches are copied
    // in one piece and only an escape interrupts them: a\nb is appended as a, a line feed, then b.
    bool String(std::string& text) {
        const char* run = ++at;
        while (at != end) {
            const auto byte = static_cast<unsigned char>(*at);
            if (byte == '"') {
                text.append(run, std::size_t(at++ - run));
                return true;
            }
            // JSON forbids raw control characters inside a string.
            if (byte < 0x20)
                return false;
            if (byte == '\\') {
                text.append(run, std::size_t(at - run));
                if (!Escape(text))
                    return false;
                run = at;
            } else if (byte < 0x80) {
                ++at;
            } else if (!Character()) {
                return false;
            }
        }
        return false;
    }

    // The writer escapes the same characters this way, except the solidus, which it writes plain.
    bool Escape(std::string& text) {
        if (++at == end)
            return false;
        // The two strings run in parallel: n is at index 5 of the first, and index 5 of the second
        // is the line feed. Any change must keep them aligned.
        static constexpr std::string_view Escaped = "\"\\/bfnrt", Meant = "\"\\/\b\f\n\r\t";
        const std::size_t which = Escaped.find(*at);
        if (which == std::string_view::npos)
            return false;  // \u and anything unknown
        asWritten = asWritten && *at != '/';
        text += Meant[which];
        ++at;
        return true;
    }

    // One well-formed UTF-8 character of two to four bytes: no overlong form, no surrogate, nothing past U+10FFFF.
    bool Character() {
        // Past the end this yields 0, which lies outside every range tested below, so a character
        // cut off by the end of the text is refused without reading beyond it.
        const auto byte = [this](qsizetype i) { return at + i < end ? static_cast<unsigned char>(at[i]) : 0; };
        const unsigned char lead = byte(0);
        int length = 4;
        // Only the second byte has bounds that depend on the lead. After E0 it must be at least
        // A0, or the form is overlong; after ED at most 9F, or it is a surrogate.
        unsigned char low = 0x80, high = 0xBF;  // of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, low = lead == 0xE0 ? 0xA0 : low, high = lead == 0xED ? 0x9F : high;
        else if (lead >= 0xF0 && lead <= 0xF4)
            low = lead == 0xF0 ? 0x90 : low, high = lead == 0xF4 ? 0x8F : high;
        else
            return false;
        if (byte(1) < low || byte(1) > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                return false;
        }
        at += length;
        return true;
    }

    bool Digits() {
        if (at == end || !IsDigit(*at))
            return false;
        while (at != end && IsDigit(*at))
            ++at;
        return true;
    }

    // Value has made sure that there is a character to read. A leading zero ends the integer part,
    // so 01 is read as 0 and the caller then fails on the 1.
    bool Number(Json& value) {
        const char* start = at;
        const bool negative = *at == '-';
        at += negative;
        if (at != end && *at == '0')
            ++at;
        else if (!Digits())
            return false;
        bool integral = true;
        if (at != end && *at == '.') {
            ++at;
            integral = false;
            if (!Digits())
                return false;
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            ++at;
            integral = false;
            if (at != end && (*at == '+' || *at == '-'))
                ++at;
            if (!Digits())
                return false;
        }
        if (integral) {
            // Eighteen digits are at most 999999999999999999, below the limit of a signed 64-bit
            // integer, so neither the sum nor its negation can overflow.
            if (at - start - negative > 18)
                return false;  // may not fit in 64 bits
            std::uint64_t magnitude = 0;
            for (const char* digit = start + negative; digit != at; ++digit)
                magnitude = magnitude * 10 + std::uint64_t(*digit - '0');
            if (negative) {
                value = -std::int64_t(magnitude);
                asWritten = asWritten && magnitude != 0;  // -0 is written 0
            } else {
                value = magnitude;
            }
            return true;
        }
        double number = 0;
        const auto [stop, failure] = std::from_chars(start, at, number);
        if (failure != std::errc() || stop != at)
            return false;  // out of range: Json::parse makes infinity an error and keeps what underflows
        value = number;
        // A fraction or exponent can be spelt in several ways: 1.5 is written back alike, but 1.50
        // comes back as 1.5 and rules out reusing the text. The costly comparison is skipped once
        // reuse is ruled out.
        asWritten = asWritten && value.dump() == std::string_view(start, at - start);
        return true;
    }

    const char* at;
    const char* end;
    const char* firstItemEnd = nullptr;
    bool asWritten = true;
    qsizetype containers = 0;
};

}  // namespace

// Splits the list into its first item, the name, and the remaining arguments. Anything but a
// non-empty list that begins with a string gives nullopt.
std::optional<EventData> ReadEvent(QByteArrayView json) {
    QuickReader reader(json);
    Json list;
    const bool quick = reader.Read(list);
    if (!quick)
        list = ::Json::Parse(json).value;
    if (!list.is_array() || list.empty() || !list[0].is_string())
        return std::nullopt;
    EventData event;
    // Copied before the erase below, which destroys the string it refers to.
    event.name = QString::fromStdString(list[0].get_ref<const std::string&>());
    list.erase(list.begin());
    if (quick && reader.AsWritten()) {
        // "[name,a,b]" as written less the name is "[a,b]"
        const char* rest = reader.FirstItemEnd();
        // For ["chat",{"a":1}] the rest is ,{"a":1}] and turning its comma into a bracket gives
        // [{"a":1}]. Text taken this way keeps the server's order of members, while the other
        // branch writes them in key order, so equal arguments may differ in text.
        event.text = list.empty() ? QStringLiteral("[]") : QString::fromUtf8(rest, json.end() - rest);
        if (!list.empty())
            event.text[0] = u'[';
    } else {
        event.text = QString::fromUtf8(Dump(list));
    }
    event.arguments = std::move(list);
    return event;
}

// Yields one more packet than there are separators: an empty body gives one empty packet, and a
// trailing separator an empty last one. The packets are copies and outlive `body`.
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

// Without a string "sid" the defaults come back untouched, whatever else the answer holds; the
// session id is set only on the way to success.
Handshake ReadHandshake(const QByteArray& json) {
    Handshake handshake;
    const Json open = ::Json::Parse(json).value;
    if (!open.is_object() || !open.contains("sid") || !open["sid"].is_string())
        return handshake;
    // A value that is missing, not an integer, zero or negative leaves the default in place, so 0
    // or 25000.0 for an interval is ignored.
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

Handshake WithPingWithin(Handshake handshake, qint64 longest) {
    // std::clamp needs its lower bound to be no greater than the upper one, so a limit below
    // ShortestPing is raised to it first. With a limit of 300000 that is not below ShortestPing,
    // an announced 600000 becomes 300000. The payload limit is left alone.
    longest = std::max(ShortestPing, longest);
    handshake.pingInterval = std::clamp(handshake.pingInterval, ShortestPing, longest);
    handshake.pingTimeout = std::clamp(handshake.pingTimeout, ShortestPing, longest);
    return handshake;
}

// Reads the parts in their fixed order: kind, attachment count, namespace, acknowledgement id,
// data. For 2/chat,12["a"] that is kind 2, namespace /chat, the 12 skipped, and ["a"] as data,
// which is not parsed here.
std::optional<Packet> ReadPacket(QByteArrayView body) {
    if (body.isEmpty() || body[0] < '0' || body[0] > '6')
        return std::nullopt;
    Packet packet;
    packet.kind = Kind(body[0] - '0');
    qsizetype at = 1;
    if (packet.kind == Kind::BinaryEvent || packet.kind == Kind::BinaryAck) {
        const qsizetype dash = body.indexOf('-', at);
        bool read = false;
        // Binary kinds must carry a count before a dash. If the dash is missing or directly
        // follows the kind, `read` stays false and the packet is refused.
        packet.attachments = dash > at ? body.sliced(at, dash - at).toInt(&read) : 0;
        if (!read || packet.attachments < 0)
            return std::nullopt;
        at = dash + 1;
    }
    if (at < body.size() && body[at] == '/') {
        // The comma that ends a namespace may be absent when nothing follows: 0/chat has the
        // namespace /chat and empty data.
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

// A null `auth` leaves the payload out, whereas an empty object is still sent as {}.
QByteArray ConnectPacket(const Written& auth) {
    return QByteArray(1, Transport::Message) + '0' + (auth.is_null() ? QByteArray() : Dump(auth));
}

// The name and the value become one list, so "chat" with {"a":1} ends in 2["chat",{"a":1}]. A null
// value is sent as null and still counts as an argument.
QByteArray EventPacket(const QString& name, const Written& value) {
    return QByteArray(1, Transport::Message) + '2' + Dump(Written::array({name.toStdString(), value}));
}

QByteArray DisconnectPacket() { return QByteArray(1, Transport::Message) + '1'; }

// Tries the most specific form first: the "message" of an object, then a bare JSON string, then
// the raw data, and a fixed sentence if there is none. {"message":"Bad token"} gives Bad token,
// while an object without a text message is shown as it came.
QString RefusalText(const QByteArray& data) {
    const Json refusal = ::Json::Parse(data).value;
    if (refusal.is_object() && refusal.contains("message") && refusal["message"].is_string())
        return QString::fromStdString(refusal["message"].get<std::string>());
    if (refusal.is_string())
        return QString::fromStdString(refusal.get<std::string>());
    return data.isEmpty() ? QStringLiteral("The server refused the connection") : QString::fromUtf8(data);
}

}  // namespace SocketProtocol
