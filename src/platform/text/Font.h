// A typeface.
#pragma once

#include <memory>
#include <string>

#include "platform/text/Coverage.h"

namespace vantor {

// The first face of a TrueType file, glyph by glyph. Widths do not depend on the size at which
// glyphs are drawn, so lines break in the same places in a window of any size.
class Font {
public:
    // Throws std::runtime_error when the bytes are no font.
    explicit Font(std::string bytes);
    ~Font();

    bool has(char32_t character) const;
    // As a share of the font size.
    double advance(char32_t character) const;
    // With the pen on the baseline at (0, 0).
    Coverage glyph(char32_t character, double pixelSize);

private:
    struct Faces;

    std::string bytes_;
    std::unique_ptr<Faces> faces_;
    double pixelSize_ = 0;
};

}  // namespace vantor
