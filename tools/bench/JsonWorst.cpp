// How long the costliest answer we can build takes to read, beside a plain one of the same length.
//   zorvik-bench-json [BYTES]
// Each shape is built to BYTES (8 MiB by default, the most that is read at all) and read by both readers of outside
// JSON: the one of every REST answer, and the socket's, which reads an event whose argument is that shape. The
// plain answer is a list of numbers, read by the first. Prints one JSON line: the worst ratio to it, its shape and
// reader, and every time in ms.
#include "BenchProcess.h"

#include "base/Json.h"
#include "platform/socketio/SocketProtocol.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Repeats `item(i)`, `between` each two, until the next would pass `bytes`, inside `open` and `close`.
QByteArray Fill(qsizetype bytes, const QByteArray& open, const QByteArray& close,
                const std::function<QByteArray(int)>& item, const QByteArray& between = ",") {
    QByteArray body = open;
    body.reserve(bytes);
    for (int i = 0;; ++i) {
        const QByteArray next = (i ? between : QByteArray()) + item(i);
        if (body.size() + next.size() + close.size() > bytes)
            break;
        body += next;
    }
    return body + close;
}

QByteArray Key(int i) { return QByteArray::number(qint64(i) * 2654435761 % 1000000007, 36); }

struct Shape {
    const char* name;
    QByteArray body;
};

// An object of exactly as many members as one may have, its keys starting at `first`, each after `prefix`.
QByteArray KeyBlock(int first, const QByteArray& prefix = {}) {
    QByteArray block = "{";
    for (int i = 0; i < Json::MaxMembers; ++i)
        block += (i ? ",\"" : "\"") + prefix + Key(first + i) + "\":1";
    return block + '}';
}

// Every shape is read whole: it stays within each bound of the reader, as near to them as it can.
std::vector<Shape> Shapes(qsizetype bytes) {
    const int depth = Json::MaxDepth - 2;  // room for the outer list and the event's list around it
    const QByteArray nestedOpen(depth - 1, '['), nestedClose(depth - 1, ']');
    const QByteArray prefix(200, 'p');
    int blocks = 0;
    const auto keyBlocks = [&](qsizetype size, const QByteArray& open, const QByteArray& close) {
        return Fill(size, "[", "]", [&](int) { return open + KeyBlock(Json::MaxMembers * ++blocks) + close; });
    };
    // Lists nested to the bound side by side, as many as the bound on objects and lists allows, then key blocks.
    const QByteArray nested = nestedOpen + "{}" + nestedClose;
    const qsizetype nests = (Json::MaxContainers - 20000) / depth;  // room for the key blocks after them
    QByteArray nesting = "[";
    for (qsizetype i = 0; i < nests && nesting.size() + nested.size() < bytes / 2; ++i)
        nesting += nested + ',';
    nesting += keyBlocks(bytes - nesting.size(), {}, {}).mid(1);
    return {
        // the plain answer that the others are measured against
        {"numbers", Fill(bytes, "[", "]", [](int i) { return QByteArray::number(1000000 + i); })},
        // objects of as many distinct keys as one may have, out of order, side by side
        {"keys", keyBlocks(bytes, {}, {})},
        // the same with keys that differ only after a long common start, so that each comparison reads far
        {"long_keys", Fill(bytes, "[", "]", [&](int) { return KeyBlock(Json::MaxMembers * ++blocks, prefix); })},
        // the same, each at the deepest level that is read
        {"deep_keys", keyBlocks(bytes, nestedOpen, nestedClose)},
        // many small objects of a few members each, as a long list of records
        {"records",
         Fill(bytes, "[", "]", [](int i) { return "{\"id\":" + QByteArray::number(i) + ",\"b\":true,\"c\":null}"; })},
        // lists nested to the bound, as many as may be, and then keys
        {"nesting", nesting},
        // one long text of escaped characters
        {"escaped_text",
         Fill(bytes, "[\"", "\"]", [](int i) { return QByteArray(i % 2 ? "\\u00e9" : "\\ud83d\\udc2f"); }, {})},
        // long plain texts
        {"long_texts", Fill(bytes, "[", "]", [](int) { return '"' + QByteArray(64 * 1024, 'a') + '"'; })},
    };
}

// The fastest of `runs` reads, in milliseconds.
double Time(int runs, const std::string& name, const std::function<bool()>& read) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const double start = SteadyMilliseconds();
        if (!read()) {
            std::fprintf(stderr, "%s was refused, so it measures nothing\n", name.c_str());
            std::exit(1);
        }
        best = std::min(best, SteadyMilliseconds() - start);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const qsizetype bytes = argc > 1 ? std::stoll(argv[1]) : Json::MaxBytes;
    const int runs = 5;
    const std::vector<Shape> shapes = Shapes(bytes - 64);  // room for the event's name around it
    const struct {
        const char* name;
        std::function<bool(const QByteArray&)> read;
    } readers[] = {
        {"answer", [](const QByteArray& body) { return Json::Parse(body).Ok(); }},
        {"event",
         [](const QByteArray& body) {
             return SocketProtocol::ReadEvent("[\"SOARIX_MULTIPLIER\"," + body + "]").has_value();
         }},
    };
    std::string times;
    double worst = 0;
    std::string worstName;
    const double plain = Time(runs, "numbers", [&] { return readers[0].read(shapes.front().body); });
    for (const auto& reader : readers) {
        for (const Shape& shape : shapes) {
            const std::string name = std::string(reader.name) + ":" + shape.name;
            const double ms = Time(runs, name, [&] { return reader.read(shape.body); });
            times += (times.empty() ? "\"" : ",\"") + name + "\":" + std::to_string(ms);
            if (ms / plain > worst) {
                worst = ms / plain;
                worstName = name;
            }
        }
    }
    std::printf("{\"ratio\":%.3f,\"worst\":\"%s\",\"bytes\":%lld,\"ms\":{%s}}\n", worst, worstName.c_str(),
                static_cast<long long>(bytes), times.c_str());
    return 0;
}
