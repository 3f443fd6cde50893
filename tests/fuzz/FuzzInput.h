#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Each fuzz target defines this entry point; the fuzzer drives it, and the replay runner feeds it the kept cases.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// The input as bytes, without a copy.
inline QByteArray InputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
