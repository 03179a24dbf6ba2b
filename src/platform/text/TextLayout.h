// Where the characters of a text go in its box.
#pragma once

#include <string>
#include <vector>

#include "platform/text/TextStyle.h"

namespace vantor {

class Font;

// Everything that decides what a text looks like.
struct TextBlock {
    std::u32string text;
    TextStyle style;
    double width = 0, height = 0;
    bool singleLine = false;  // never wraps, and keeps its end in sight
};

// Latin text breaks at spaces, and Chinese between any two characters, though never so that closing
// punctuation starts a line. Lines below the box are left out.
struct TextLayout {
    struct Glyph {
        char32_t character;
        Point pen;  // on the baseline
    };

    TextLayout(const TextBlock& block, const Font& font);

    // How much wider a stroke is drawn than the font has it.
    static double boldening(const TextStyle& style) { return style.bold ? style.size / 30 : 0; }

    std::vector<Glyph> glyphs;
    Point end;  // the pen after the last character
};

}  // namespace vantor
