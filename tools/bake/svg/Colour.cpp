/*
 * Converts colours between hex text and fractions from 0 to 1, and works out a base colour's shade
 * and rim by scaling and mixing its channels.
 */
#include "tools/bake/svg/Colour.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vantor::bake {

std::optional<Colour> Colour::parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7)) return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // Three digits give 4 bits a channel and six give 8, so green is 8 / 15 in #f80 and 136 / 255
    // in #ff8800, the same 0.533.
    const unsigned bits = text.size() == 4 ? 4 : 8, full = (1u << bits) - 1;
    const auto channel = [&](unsigned place) { return double(value >> place * bits & full) / full; };
    return Colour{channel(2), channel(1), channel(0)};
}

std::string Colour::hex() const {
    // Without the clamp, a channel well above 1 would print a third digit.
    const auto byte = [](double channel) { return std::lround(std::clamp(channel, 0.0, 1.0) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(red), byte(green), byte(blue));
}

Ramp Ramp::derive(const Colour& base) {
    // Warm colours lose green first and cool ones red, which turns each toward violet by its own way.
    const double warmth = std::clamp(0.5 + 2 * (base.red - base.blue), 0.0, 1.0);
    const auto darken = [&](double channel, double cool, double warm) {
        return channel * std::lerp(cool, warm, warmth) * (0.9 + 0.1 * channel);
    };
    const Colour shade{darken(base.red, 0.68, 0.85), darken(base.green, 0.71, 0.68),
                       darken(base.blue, 0.84, 0.70) + 0.04};
    // The floor of 0.05 keeps black from dividing by zero. The gain lifts the strongest channel by
    // 0.28 but not past 1: 0.5 becomes 0.78, and 0.9 becomes 1.
    const double brightest = std::max({base.red, base.green, base.blue, 0.05});
    const double gain = std::min(1.0, brightest + 0.28) / brightest;
    const Colour rim{std::lerp(base.red * gain, 1.0, 0.42), std::lerp(base.green * gain, 1.0, 0.48),
                     std::lerp(base.blue * gain, 0.95, 0.40)};
    return {base.hex(), shade.hex(), rim.hex()};
}

}  // namespace vantor::bake
