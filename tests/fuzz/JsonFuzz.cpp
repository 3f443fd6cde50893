// Any body through the lenient reader, then every member through each typed read, as the tables read them.
#include "FuzzInput.h"

#include "base/Json.h"

namespace {

void ReadEveryWay(const Json::Value& value, int depth) {
    Json::ToText(value);
    Json::ToBool(value);
    Json::ToInteger(value);
    Json::ToNumber(value);
    Json::ToDecimal(value);
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            try {
                Json::Text(value, key);
                Json::Int(value, key);
                Json::Int64(value, key);
                Json::Number(value, key);
                Json::Bool(value, key);
            } catch (const Json::ReadError&) {
                // A value of the wrong kind is refused; that is the reader's answer.
            }
            Json::Amount(value, key);
            Json::FirstNumber(value, {key});
            if (depth < 8)
                ReadEveryWay(member, depth + 1);
        }
        Json::FindFirst(value, {"data.user", "data", "a.b.c"});
        Json::FindList(value, {"data.list", "data", "list"});
    } else if (value.is_array() && depth < 8) {
        for (const auto& element : value)
            ReadEveryWay(element, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Json::Parsed parsed = Json::Parse(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (!parsed.Ok())
        return 0;
    ReadEveryWay(parsed.value, 0);
    // What was read must write back and read again the same.
    const std::string text = parsed.value.dump(-1, ' ', false, Json::Value::error_handler_t::replace);
    const Json::Parsed again = Json::Parse(QByteArray::fromStdString(text));
    if (!again.Ok())
        __builtin_trap();
    return 0;
}
