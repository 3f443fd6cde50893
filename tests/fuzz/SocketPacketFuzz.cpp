// A polling answer as the server might send it: split into packets, each read as its transport type asks.
#include "FuzzInput.h"

#include "platform/socketio/SocketProtocol.h"

#include <cstdlib>

namespace {

using namespace SocketProtocol;

// The event reader's quick way must read every event as the general parser and writer do.
void ReadEventBothWays(const QByteArray& data) {
    const std::optional<EventData> event = ReadEvent(data);
    Json list = Json::parse(data.constBegin(), data.constEnd(), nullptr, false);
    const bool readable = list.is_array() && !list.empty() && list[0].is_string();
    if (event.has_value() != readable)
        std::abort();
    if (!readable)
        return;
    list.erase(list.begin());
    const std::string text = list.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (event->arguments.dump(-1, ' ', false, Json::error_handler_t::replace) != text)
        std::abort();
    // The text is the writer's, or the server's own where it differs from the writer's in the order of members only.
    const std::string given = event->text.toStdString();
    if (given != text && Json::parse(given, nullptr, false) != list)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body = InputBytes(data, size);
    for (const QByteArray& packet : SplitPayload(body)) {
        if (packet.isEmpty())
            continue;
        const QByteArray rest = packet.mid(1);
        switch (packet.front()) {
            case Transport::Open:
                ReadHandshake(rest);
                break;
            case Transport::Message:
                if (const auto read = ReadPacket(rest); read && read->kind == Kind::ConnectError)
                    RefusalText(read->data);
                else if (read && read->kind == Kind::Event)
                    ReadEventBothWays(read->data);
                break;
            default:
                break;
        }
    }
    return 0;
}
