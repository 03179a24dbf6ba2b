/*
 * Pictures pass between file bytes and plain RGBA rows here, with SDL_image doing the coding.
 * `decode` first reads the claimed size straight from the PNG or JPEG header, so an oversized
 * picture is refused before memory is spent on it. `encodePng` goes the other way through a buffer
 * sized in advance.
 */
#include "platform/render/Bitmap.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "platform/core/Bytes.h"

namespace vantor {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Compared unsigned, so a claim such as 0xFFFFFFFF stays large and is refused.
bool fits(std::uint32_t width, std::uint32_t height) {
    return width <= Bitmap::maxSide && height <= Bitmap::maxSide;
}

bool isFittingPng(std::string_view bytes) {
    // After the 8-byte signature come the chunk's length and its type at 12, then width at 16 and
    // height at 20.
    return bytes.starts_with("\x89PNG") && bytes.size() > 24 && bytes.substr(12, 4) == "IHDR" &&
           fits(bigEndian(bytes.substr(16, 4)), bigEndian(bytes.substr(20, 4)));
}

// Walks the segments as far as the frame header, which holds the size.
bool isFittingJpeg(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8")) return false;
    // A segment's length counts its own two bytes but not the marker: one at 2 with length 16
    // leads to 20. The step is at least 2, so the walk ends on any input.
    for (std::size_t at = 2; at + 9 <= bytes.size(); at += 2 + bigEndian(bytes.substr(at + 2, 2))) {
        const auto marker = bigEndian(bytes.substr(at, 2));
        if (marker >= 0xFFC0 && marker <= 0xFFC2) {
            // Height is stored before width.
            return fits(bigEndian(bytes.substr(at + 7, 2)), bigEndian(bytes.substr(at + 5, 2)));
        }
    }
    return false;
}

}  // namespace

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    const bool png = isFittingPng(bytes);
    if (!png && !isFittingJpeg(bytes)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface surface(png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream), SDL_FreeSurface);
    SDL_RWclose(stream);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The conversion reads the old surface before `reset` frees it. If it fails, the surface
        // becomes null and is caught below.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) return std::nullopt;

    // Rows of four-byte pixels need no padding.
    const auto* first = static_cast<const std::uint8_t*>(surface->pixels);
    return Bitmap{surface->w, surface->h, {first, first + std::ptrdiff_t{4} * surface->w * surface->h}};
}

std::string Bitmap::encodePng() const {
    // The surface borrows the pixels without copying them, and saving just reads them.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                             height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    // Room for pixels that do not compress at all.
    std::string png(pixels.size() + pixels.size() / 8 + height + 1024, '\0');
    SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const bool saved = surface && IMG_SavePNG_RW(surface.get(), stream, 0) == 0;
    // The stream's position is the length written, so it must be read before closing. The 0 passed
    // to the save call keeps the stream open until then.
    png.resize(SDL_RWtell(stream));
    SDL_RWclose(stream);
    if (!saved) throw std::runtime_error(std::string("cannot encode a PNG: ") + SDL_GetError());
    return png;
}

}  // namespace vantor
