#pragma once
// Little-endian fields of file bytes, as the tests read headers and records.

#include <cstdint>
#include <cstring>
#include <string>

namespace karvo::test {

inline uint32_t LeU32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

inline uint16_t LeU16(const std::string& bytes, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

} // namespace karvo::test
