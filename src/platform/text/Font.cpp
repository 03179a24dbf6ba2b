/*
 * Measures and draws single glyphs with SDL_ttf. The same bytes are opened as two faces: an
 * unhinted one that stays at a large fixed size and answers for presence and widths, and a lightly
 * hinted one that is resized to whatever size a glyph is wanted at.
 */
#include "platform/text/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/Numbers.h"

namespace vantor {
namespace {

constexpr int measuringSize = 2048;  // large enough for whole pixels to be exact
// Sizes are whole points, so a coarse resolution is what gives fractions of a pixel.
constexpr int pointsPerPixel = 8, dotsPerInch = 72 / pointsPerPixel;

struct Library {
    Library() { TTF_Init(); }
    ~Library() { TTF_Quit(); }
};

using Face = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

Face openFace(const std::string& bytes, int hinting) {
    // The stream reads from `bytes` without copying them, so they must outlive the face; closing
    // the face frees the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Face face(TTF_OpenFontRW(stream, SDL_TRUE, measuringSize), TTF_CloseFont);
    if (!face) throw std::runtime_error(std::string("cannot open the font: ") + TTF_GetError());
    TTF_SetFontHinting(face.get(), hinting);
    return face;
}

}  // namespace

struct Font::Faces {
    explicit Faces(const std::string& bytes)
        : measuring(openFace(bytes, TTF_HINTING_NONE)), drawing(openFace(bytes, TTF_HINTING_LIGHT)) {}

    // Declared first, so that the library starts before the faces open and quits after they close.
    Library library;
    Face measuring, drawing;
};

Font::Font(std::string bytes) : bytes_(std::move(bytes)), faces_(std::make_unique<Faces>(bytes_)) {}

Font::~Font() = default;

bool Font::has(char32_t character) const {
    return TTF_GlyphIsProvided32(faces_->measuring.get(), character) != 0;
}

double Font::advance(char32_t character) const {
    int pixels = 0;
    TTF_GlyphMetrics32(faces_->measuring.get(), character, nullptr, nullptr, nullptr, nullptr, &pixels);
    return static_cast<double>(pixels) / measuringSize;
}

Coverage Font::glyph(char32_t character, double pixelSize) {
    TTF_Font* face = faces_->drawing.get();
    if (pixelSize != pixelSize_) {
        // At 12.5 pixels this asks for 100 points at 9 dots an inch: 100 * 9 / 72 = 12.5.
        TTF_SetFontSizeDPI(face, std::max(1, toInt(pixelSize * pointsPerPixel)), dotsPerInch, dotsPerInch);
        pixelSize_ = pixelSize;
    }
    // A shaded glyph has one byte a pixel, which counts up from the background to the ink.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Shaded(face, character, {255, 255, 255, 255}, {0, 0, 0, 255}), SDL_FreeSurface);
    if (!surface) return {};

    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(face, character, &minX, nullptr, nullptr, &maxY, nullptr);
    // The picture starts at the pen, or left of it where the glyph reaches back, and its top row
    // is at the ascent or at a taller glyph's top. The minus is there because rows count
    // downwards.
    Coverage glyph(std::min(minX, 0), -std::max(maxY, TTF_FontAscent(face)), surface->w, surface->h);
    // Rows lie `pitch` bytes apart, which may be more than the width.
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.ink[y * glyph.width + x] = pixels[y * surface->pitch + x] / 255.0f;
    return glyph;
}

}  // namespace vantor
