// Numbers inside file headers.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantor {

// The value of up to four bytes, highest first.
inline std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

}  // namespace vantor
