/*
 * Breaks a text into lines and gives each character a pen position on its baseline. The
 * constructor takes one line after another off the front of the text, measures it to find where it
 * starts, then walks the pen along it. Breaking and placing use the same advances, so a line that
 * was found to fit also fits when placed.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/text/Font.h"

namespace vantor {
namespace {

constexpr double gutter = 2;
// As shares of the font size.
constexpr double lineHeight = 35.0 / 30, ascent = 0.88;

constexpr std::u32string_view closing = U",.!?:;)]%~，。、！？：；）》」』】”’…～";
constexpr std::u32string_view opening = U"([（《「『【“‘";

bool isWide(char32_t character) {
    constexpr char32_t firstIdeographic = 0x2E80;
    return character >= firstIdeographic;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    // These win over the rule for spaces: in "a )" there is no break before the bracket.
    if (closing.find(after) != closing.npos || opening.find(before) != opening.npos) return false;
    return before == U' ' || isWide(before) || isWide(after);
}

struct Ruler {
    const Font& font;
    const TextStyle& style;

    // Ideographs have room for bolder strokes in their squares; letters need more.
    double advance(char32_t character) const {
        return font.advance(character) * style.size + (isWide(character) ? 0 : TextLayout::boldening(style));
    }

    double width(std::u32string_view line) const {
        double sum = 0;
        for (const char32_t character : line) sum += advance(character);
        return sum;
    }

    // Removes the first line from `text`, and returns it.
    std::u32string_view takeLine(std::u32string_view& text, double room) const {
        std::size_t length = 0, lastBreak = 0;
        for (double used = 0; length < text.size() && text[length] != U'\n'; ++length) {
            if (length > 0 && mayBreakBetween(text[length - 1], text[length])) lastBreak = length;
            used += advance(text[length]);
            // With room for five equal characters, "ab cdef" overflows at "e" and falls back to
            // the break after the space: "ab", then "cdef". A word without a break is cut where it
            // overflows. The first character is taken even if too wide, so that the caller's loop
            // ends; a space may overhang, as it is trimmed.
            if (used > room && length > 0 && text[length] != U' ') {
                if (lastBreak > 0) length = lastBreak;
                break;
            }
        }
        const auto line = text.substr(0, length);
        text.remove_prefix(length);
        if (text.starts_with(U'\n')) text.remove_prefix(1);
        // For a line of spaces the search gives npos, and adding 1 wraps it to 0: an empty line.
        return line.substr(0, line.find_last_not_of(U' ') + 1);
    }
};

// A line that needs the gutters gets them.
double lineStart(const TextBlock& block, double lineWidth) {
    const double spare = block.width - lineWidth;
    // A line of 130 in a box of 100 starts at -32 and ends at 98, one gutter from the edge.
    if (block.singleLine && spare < 2 * gutter) return spare - gutter;
    const double margin = std::clamp(spare / 2, 0.0, gutter);
    switch (block.style.align) {
        case TextAlign::center: return spare / 2;
        case TextAlign::right: return spare - margin;
        case TextAlign::left: break;
    }
    return margin;
}

}  // namespace

TextLayout::TextLayout(const TextBlock& block, const Font& font) {
    const Ruler ruler{font, block.style};
    std::u32string_view rest = block.text;
    double top = gutter;
    // The first pass runs even for an empty text, so `end` is set for it too.
    do {
        const auto line = block.singleLine ? std::exchange(rest, {}) : ruler.takeLine(rest, block.width);
        end = {lineStart(block, ruler.width(line)), top + ascent * block.style.size};
        for (const char32_t character : line) {
            glyphs.push_back({character, end});
            end.x += ruler.advance(character);
        }
        top += lineHeight * block.style.size;
    } while (!rest.empty() && top < block.height);
}

}  // namespace vantor
