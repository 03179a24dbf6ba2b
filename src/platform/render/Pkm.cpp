/*
 * Checks the header of a PKM file and returns a view of its blocks. Nothing is copied, so the
 * bytes must outlive the result.
 */
#include "platform/render/Pkm.h"

#include <stdexcept>

#include "platform/core/Bytes.h"
#include "platform/render/Bitmap.h"

namespace vantor {

Pkm Pkm::parse(std::string_view bytes) {
    constexpr std::size_t headerSize = 16;
    constexpr int etc2Rgb = 1, etc2Rgba = 3;
    if (bytes.size() < headerSize || !bytes.starts_with("PKM 20")) throw std::runtime_error("not a PKM file");

    // Two bytes, high one first: 1, 0 reads as 256.
    const auto field = [&](std::size_t at) { return static_cast<int>(bigEndian(bytes.substr(at, 2))); };
    const int format = field(6);
    const Size size{field(12), field(14)};
    if (format != etc2Rgb && format != etc2Rgba) throw std::runtime_error("unknown PKM format");
    if (std::min(size.width, size.height) < 1 || std::max(size.width, size.height) > Bitmap::maxSide) {
        throw std::runtime_error("PKM picture of an impossible size");
    }
    const std::size_t blockSize = format == etc2Rgba ? 16 : 8;
    // Sides round up to whole blocks of four: 10 x 5 with alpha takes 3 * 2 * 16 = 96 bytes. Bytes
    // beyond that are left out.
    const std::size_t length = blockSize * ((size.width + 3) / 4) * ((size.height + 3) / 4);
    if (bytes.size() < headerSize + length) throw std::runtime_error("PKM file is cut short");
    return {size, format == etc2Rgba, bytes.substr(headerSize, length)};
}

}  // namespace vantor
