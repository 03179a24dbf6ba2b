// The game's text.
#pragma once

#include "platform/scene/TextField.h"

namespace vantor {

inline constexpr std::uint32_t yellowText = 0xFFFF00, whiteText = 0xFFFFFF;
// Keeps a label legible on any picture.
inline constexpr Glow darkGlow{.color = {0x2C1000}, .blurX = 2, .blurY = 4, .strength = 10};

// A box of bold, word-wrapped text. Callers give one that lies on a picture the `darkGlow`.
class MyText : public TextField {
public:
    MyText(double boxWidth, double boxHeight, double size, std::uint32_t color = 0,
           TextAlign align = TextAlign::left)
        : TextField(boxWidth, boxHeight, {.size = size, .color = color, .bold = true, .align = align}) {}
};

}  // namespace vantor
