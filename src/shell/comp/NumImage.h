// Numbers drawn with the glyphs of the menu atlas.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace vantor {

// Regions of the menu atlas side by side, each named after its region. It never changes: a new
// number is a new image. A glyph that the atlas lacks is left out.
class GlyphRow : public Node {
public:
    int w = 0;  // the width drawn

protected:
    void append(const std::string& region, int offset = 0, double top = 0);
};

// A number without its sign, in the digit set `prefix` ("f_"), with `offset` more pixels after each digit.
class NumImage : public GlyphRow {
public:
    static constexpr int priceOffset = -2;

    NumImage(int number, std::string_view prefix, int offset = 0);

    const int value;
};

// A duration, as `GameUtil::getToTime` writes it.
class NumTimeImage : public GlyphRow {
public:
    NumTimeImage(int seconds, std::string_view prefix);
};

// A record such as "12w/3l".
class WinAndLoseImage : public GlyphRow {
public:
    explicit WinAndLoseImage(std::string_view record);
};

}  // namespace vantor
