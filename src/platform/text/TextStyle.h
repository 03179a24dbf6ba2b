// How text looks.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/Renderer.h"

namespace vantor {

enum class TextAlign { left, center, right };

struct Glow {
    Color color;
    double blurX = 0, blurY = 0;
    double strength = 1;  // multiplies the blurred alpha
};

struct TextStyle {
    double size = 12;  // pixels
    std::uint32_t color = 0;
    bool bold = false;
    TextAlign align = TextAlign::left;
    std::optional<Glow> glow;
};

}  // namespace vantor
