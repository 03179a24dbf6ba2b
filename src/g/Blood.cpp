/*
 * Builds a number out of glyph pictures and animates it. `Blood` places its digits, shakes first
 * if `bj` is set, then rises to its end point and removes itself. `num`, `color` and `bj` are read
 * in `init`, so set them before the node is placed.
 */
#include "g/Blood.h"

#include "g/Regions.h"
#include "platform/Platform.h"

namespace vantor {
namespace {

constexpr double glyphOverlap = 2;
constexpr double riseSeconds = 0.8, shakeSeconds = 0.1;

const char* glyphPrefix(NumberColor color) {
    switch (color) {
        case NumberColor::damage: return "b_";
        case NumberColor::allyDamage: return "a_";
        case NumberColor::energy: return "c_";
        case NumberColor::healing: return "d_";
    }
    return "";
}

}  // namespace

void MyNum::init() {
    // `std::to_string` writes a minus but no plus, so the plus is added here. Zero gets no sign.
    std::string text = num > 0 ? "+" : "";
    text += std::to_string(num);
    double left = 0;
    for (const char glyph : text) {
        const double top = glyph == '-' ? 11 : glyph == '+' ? 5 : 0;
        // Neighbours overlap by 2: glyphs 20 wide start at 0, 18 and 36.
        left += placeRegion(*this, {left, top}, ext + glyph).width() - glyphOverlap;
    }
    // The size is known only once the glyphs are in place, so centring comes last.
    moveTo({-width() / 2, -height() / 2});
}

void Blood::init() {
    place<MyNum>({}, num, glyphPrefix(color));
    if (!bj) return rise();
    const double shakeY = 1 + platform().random.next() * 50;
    const double shakeX = 1 + platform().random.next() * 10;
    platform().tweens.to(
        *this, shakeSeconds,
        {.x = x + shakeX, .y = y + shakeY, .ease = Ease::expoInOut, .repeat = 2, .onComplete = [this] {
             rise();
         }});
}

void Blood::rise() {
    const Callback leave = [this] { removeFromParent(); };
    platform().tweens.to(
        *this, riseSeconds,
        {.x = toX, .y = toY, .alpha = 0.8, .scaleX = 0.5, .scaleY = 0.5, .onComplete = leave});
}

}  // namespace vantor
