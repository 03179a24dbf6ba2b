// Text in the scene graph.
#pragma once

#include <optional>
#include <string>

#include "platform/scene/Node.h"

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

// What an input field accepts.
struct TextInput {
    std::string characters;  // single characters and ranges, as in "A-Z0-9"; empty: all
    int maxLength = 0;       // 0: any
    bool masked = false;
};

// A box of word-wrapped Chinese and Latin text, cut off at its edges. The text and its glow are
// rasterised when they or the density change, not each frame.
class TextField : public Node {
public:
    TextField(double boxWidth, double boxHeight, TextStyle style);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setGlow(const Glow& glow);

    // Makes it a field that takes the keyboard when tapped.
    void makeInput(TextInput input);
    // From the keyboard: appends what the field accepts of `typed`; removes the last character.
    void type(std::string_view typed);
    void backspace();

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) override;
    Rect contentBounds() const override { return box_; }

private:
    Rect box_;
    TextStyle style_;
    std::string text_;
    std::optional<TextInput> input_;
};

}  // namespace vantor
