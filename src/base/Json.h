#pragma once

#include "base/Decimal.h"

#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

// Lenient reading of the JSON that the server sends, answers and socket events alike.
//
// One rule for absence: a member that is missing, or JSON null, is absent, and reads as its default
// (0, false, ""). A present value of the wrong kind is converted where the server is known to mix kinds
// (a number sent as text, a text read from a number); one that cannot be converted throws ReadError, so
// that the caller's one catch turns the whole answer into its "parsing error" path.
namespace Json {

// What is read: members are found by key in logarithmic time, so that an object of any number of keys reads
// in time close to its length. They come back in key order, not in the order the server wrote them.
using Value = nlohmann::json;
// What is written: members keep the order they were given in, as a request record's fields do.
using Ordered = nlohmann::ordered_json;

// Bounds on what is parsed at all: deeper nesting or a larger body is refused before it is built, so a hostile
// body can neither exhaust the stack of the reader, a copy or a dump, nor the memory.
inline constexpr int MaxDepth = 64;
inline constexpr qsizetype MaxBytes = 8 * 1024 * 1024;
// And on its shape: no answer needs an object of more members, or more objects and lists in all. Within them, any
// body reads in under three times the time of a list of numbers as long.
inline constexpr int MaxMembers = 1'000;
inline constexpr qsizetype MaxContainers = 500'000;

struct Parsed {
    Value value;
    QString error;  // why the text is not JSON; empty when it is
    bool Ok() const { return error.isEmpty(); }
};

// Never throws. Invalid JSON, invalid UTF-8, NaN or Infinity, a number beyond a double, a body past any of the
// bounds above: all give an error text and a null value.
Parsed Parse(QByteArrayView body);
Parsed Parse(const QByteArray& body);
Parsed Parse(const QString& body);

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A member by dotted path ("data.user"), through objects only; null when a step is absent, JSON null or not an
// object.
const Value* Find(const Value& root, std::string_view path);
// The first path, in the order given, whose value is present.
const Value* FindFirst(const Value& root, std::initializer_list<std::string_view> paths);
// A list that may be the whole answer or sit under one of several paths: the answer itself when it is an array,
// else the first path whose value is an array.
const Value* FindList(const Value& answer, std::initializer_list<std::string_view> paths);

// One value in another kind; empty when it does not convert.
QString ToText(const Value& value);  // a text as it is, a number in plain decimals, true/false, else compact JSON
std::optional<bool> ToBool(const Value& value);          // also "true"/"false" in any case, or a number
std::optional<long long> ToInteger(const Value& value);  // a whole number, also as text; no fraction
std::optional<double> ToNumber(const Value& value);      // also invariant text with thousands separators
std::optional<Decimal> ToDecimal(const Value& value);    // exact from text; a JSON number to its 15 digits

// Typed reads with defaults: absent gives the default, a value that does not convert throws ReadError.
QString Text(const Value& root, std::string_view path, const QString& absent = {});
bool Bool(const Value& root, std::string_view path, bool absent = false);
int Int(const Value& root, std::string_view path, int absent = 0);  // 32 bits; beyond them throws
long long Int64(const Value& root, std::string_view path, long long absent = 0);
double Number(const Value& root, std::string_view path, double absent = 0);

// An amount that never fails: absent, null or anything that does not read as a number gives 0.
Decimal Amount(const Value& root, std::string_view path);
// The first key whose value reads as an invariant number without thousands separators (a number, or text such
// as " 2.50 "), else 0: event members that the server names in several ways.
double FirstNumber(const Value& root, std::initializer_list<std::string_view> keys);

}  // namespace Json
