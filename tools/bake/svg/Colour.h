// Colours, and the shade and rim that go with a base colour.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor::bake {

struct Colour {
    double red = 0, green = 0, blue = 0;  // 0 to 1

    // From "#rgb" or "#rrggbb".
    static std::optional<Colour> parse(std::string_view text);
    std::string hex() const;
};

struct Ramp {
    std::string base, shade, rim;

    // The shade leans to red or violet and the rim to warm light; neither is ever grey.
    static Ramp derive(const Colour& base);
};

}  // namespace vantor::bake
