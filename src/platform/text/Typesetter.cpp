/*
 * Turns a block of text into a texture, with its place and the pen's end. `set` looks in the cache
 * first; on a miss `rasterise` lays the text out, adds up the glyphs' ink, blurs it into a halo,
 * paints both into a bitmap and hands that to the renderer. Layout is in the units of the box, and
 * `scale` takes it to texels. Without a font the pictures are empty and `check` reports nothing.
 */
#include "platform/text/Typesetter.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Numbers.h"
#include "platform/core/Strings.h"
#include "platform/files/Package.h"
#include "platform/text/Font.h"

namespace vantor {
namespace {

constexpr std::size_t cacheSize = 64;
constexpr double maxTexels = Bitmap::maxSide * 0.9;  // on a side of the box; the rest is for the glow

// Holds what `rasterise` reads, so a new field that changes the picture belongs here too. The text
// comes last, where its own spaces can't be mistaken for the separators.
std::string keyOf(const TextBlock& block, double scale) {
    const TextStyle& style = block.style;
    const Glow glow = style.glow.value_or(Glow{.strength = 0});
    return fmt::format("{} {} {} {} {} {} {} {} {} {} {} {} {} {}", scale, block.width, block.height,
                       block.singleLine, style.size, style.color, style.bold, static_cast<int>(style.align),
                       glow.color.rgb, glow.color.alpha, glow.blurX, glow.blurY, glow.strength,
                       encodeUtf8(block.text));
}

int nearest(double value) {
    return toInt(std::round(value));
}

// A blank sheet for the part of the box that the glyphs can reach.
Coverage sheetFor(const TextBlock& block, const TextLayout& layout, double scale) {
    const double size = block.style.size;
    Rect reach;
    for (const auto& glyph : layout.glyphs)
        reach = reach.united({glyph.pen.x - size / 4, glyph.pen.y - size, size * 1.5, size * 1.3});
    // Cut to the box, so ink past its edges is lost. Glyphs wholly outside make the size negative,
    // which Coverage turns into zero.
    const int left = nearest(std::max(reach.x, 0.0) * scale), top = nearest(std::max(reach.y, 0.0) * scale);
    return {left, top, nearest(std::min(reach.right(), block.width) * scale) - left,
            nearest(std::min(reach.bottom(), block.height) * scale) - top};
}

Coverage inkOf(const TextBlock& block, const TextLayout& layout, Font& font, double scale) {
    Coverage ink = sheetFor(block, layout, scale);
    // The font library's own bold is three times this, which fills in dense ideographs.
    const double strikes = 1 + TextLayout::boldening(block.style) * scale;
    for (const auto& [character, pen] : layout.glyphs) {
        const Coverage glyph = font.glyph(character, block.style.size * scale);
        // Bold of size 30 at scale 1.5 gives 2.5 strikes, weighted 1, 1 and 0.5, each a texel
        // further right. Starting half the extra width to the left spreads the widening to both
        // sides.
        const int x = nearest(pen.x * scale - (strikes - 1) / 2), y = nearest(pen.y * scale);
        for (int strike = 0; strike < strikes; ++strike)
            ink.add(glyph, x + strike, y, static_cast<float>(std::min(1.0, strikes - strike)));
    }
    return ink;
}

// The ink over its glow, as large as `halo`.
Bitmap paint(const Coverage& ink, std::uint32_t color, const Coverage& halo, const Glow& glow) {
    Bitmap bitmap{halo.width, halo.height, std::vector<std::uint8_t>(halo.ink.size() * 4)};
    auto out = bitmap.pixels.begin();
    for (int y = halo.top; y < halo.top + halo.height; ++y) {
        for (int x = halo.left; x < halo.left + halo.width; ++x, out += 4) {
            const double front = ink.at(x, y);
            const double back = std::min(1.0, halo.at(x, y) * glow.strength) * glow.color.alpha * (1 - front);
            const double alpha = front + back;
            if (alpha <= 0) continue;
            for (int channel = 0; channel < 3; ++channel) {
                const int shift = 16 - 8 * channel;
                const double sum = (color >> shift & 0xFF) * front + (glow.color.rgb >> shift & 0xFF) * back;
                // Colours are not premultiplied: white ink at 0.5 over a black glow at 0.25 gives
                // 127.5 / 0.75 = 170, with an alpha of 0.75.
                out[channel] = static_cast<std::uint8_t>(std::lround(sum / alpha));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    return bitmap;
}

}  // namespace

Typesetter::Typesetter(const Package& package, Renderer& renderer) : package_(package), renderer_(renderer) {}

Typesetter::~Typesetter() = default;

Font* Typesetter::font() {
    if (!font_) {
        // Null marks the attempt as made, so a font that can't be read is tried once.
        font_ = nullptr;
        if (auto bytes = package_.read("fonts/text.ttc"))
            contain([&] { font_ = std::make_unique<Font>(std::move(*bytes)); });
    }
    return font_->get();
}

void Typesetter::check(std::u32string_view text) {
    for (const char32_t character : text) {
        constexpr char32_t lastAscii = 0x7E;
        if (character > lastAscii && font() && !font()->has(character))
            log::missing("glyph", fmt::format("U+{:04X}", static_cast<std::uint32_t>(character)));
    }
}

TextPicture Typesetter::set(const TextBlock& block, double scale) {
    if (!font()) return {};
    // Capped before the key is made, so that scales above the limit share one picture.
    scale = std::min(scale, maxTexels / std::max({block.width, block.height, block.style.size}));
    const std::string key = keyOf(block, scale);
    if (const auto found = recent_.find(key); found != recent_.end()) return found->second;

    const auto old = older_.find(key);
    // Copied, since the next line may throw away the map that `old` points into. Once there are 64
    // recent pictures they become the older ones, and the former older ones go; a picture found
    // among the older moves up, and so stays while in use.
    const TextPicture picture = old != older_.end() ? old->second : rasterise(block, scale);
    if (recent_.size() >= cacheSize) older_ = std::exchange(recent_, {});
    return recent_[key] = picture;
}

TextPicture Typesetter::rasterise(const TextBlock& block, double scale) {
    ++rasterCount_;
    const TextLayout layout(block, *font());
    const Coverage ink = inkOf(block, layout, *font(), scale);
    if (ink.ink.empty()) return {.end = layout.end};

    const Glow glow = block.style.glow.value_or(Glow{.strength = 0});
    const Coverage halo = ink.blurred(glow.blurX * scale, glow.blurY * scale);
    // The halo's corner goes back from texels to box units; the blur may have moved it below zero.
    return {renderer_.createTexture(paint(ink, block.style.color, halo, glow), {.scale = scale}),
            {halo.left / scale, halo.top / scale},
            layout.end};
}

}  // namespace vantor
