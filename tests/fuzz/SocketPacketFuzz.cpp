// A polling answer as the server might send it: split into packets, each read as its transport type asks.
#include "FuzzInput.h"

#include "platform/socketio/SocketProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace SocketProtocol;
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
                break;
            default:
                break;
        }
    }
    return 0;
}
