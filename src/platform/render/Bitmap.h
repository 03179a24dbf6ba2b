// Decoded pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Rows from the top, four bytes a pixel: red, green, blue, and alpha, not premultiplied.
struct Bitmap {
    // No picture of the game is larger on a side; a file that claims more is refused undecoded.
    static constexpr int maxSide = 4096;

    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    // From PNG or JPEG bytes; none when they are neither.
    static std::optional<Bitmap> decode(std::string_view bytes);
    std::string encodePng() const;
};

}  // namespace vantor
