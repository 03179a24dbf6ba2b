/*
 * Builds numbers, durations and records by turning each character into the name of an atlas region
 * and setting the glyphs in a row. The shared append keeps the running width, which is both the
 * place of the next glyph and the final width.
 */
#include "shell/comp/NumImage.h"

#include "platform/core/Numbers.h"
#include "shell/GameUtil.h"
#include "shell/comp/PackImage.h"

namespace vantor {

namespace {

constexpr double colonDrop = 5;

// Unlike std::abs, also of the lowest int.
int magnitude(int number) {
    return toInt(std::fabs(number));
}

// The record "12w/3l" becomes g_1, g_2, e_win, e_e, g_3, e_lose.
std::string recordGlyph(char character) {
    switch (character) {
        case 'w': return "e_win";
        case '/': return "e_e";
        case 'l': return "e_lose";
        default: return std::string("g_") + character;
    }
}

}  // namespace

void GlyphRow::append(const std::string& region, int offset, double top) {
    const auto glyph = PackImage::getImageFrom(region);
    // The width stays as it was, so the next glyph closes the gap.
    if (!glyph) return;
    glyph->name = region;
    glyph->moveTo({static_cast<double>(w), top});
    addChild(glyph);
    // Two digits 20 wide with offset -2 stand at 0 and 18, and leave w at 36.
    w += toInt(glyph->width()) + offset;
}

NumImage::NumImage(int number, std::string_view prefix, int offset) : value(number) {
    for (const char digit : std::to_string(magnitude(number))) append(std::string(prefix) + digit, offset);
}

NumTimeImage::NumTimeImage(int seconds, std::string_view prefix) {
    for (const char character : GameUtil::getToTime(magnitude(seconds))) {
        const bool colon = character == ':';
        append(std::string(prefix) + (colon ? 'm' : character), 0, colon ? colonDrop : 0);
    }
}

WinAndLoseImage::WinAndLoseImage(std::string_view record) {
    for (const char character : record) append(recordGlyph(character));
}

}  // namespace vantor
