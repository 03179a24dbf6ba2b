// Text in the scene graph.
#pragma once

#include <optional>
#include <string>

#include "platform/scene/Node.h"
#include "platform/text/Typesetter.h"

namespace vantor {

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
    const TextStyle& style() const { return block_.style; }
    void setGlow(const Glow& glow);

    // Makes it a field that takes the keyboard when tapped.
    void makeInput(TextInput input);
    // From the keyboard: appends what the field accepts of `typed`; removes the last character.
    void type(std::string_view typed);
    void backspace();

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) override;
    Rect contentBounds() const override { return {0, 0, block_.width, block_.height}; }

private:
    void refreshPicture(double scale);
    void drawCaret(Renderer& renderer, const Matrix& toScreen, double shownAlpha) const;

    std::string text_;
    std::optional<TextInput> input_;
    TextBlock block_;                     // the text as it shows
    std::optional<TextPicture> picture_;  // none after a change
    double pictureScale_ = 0;
    double lastScale_ = 0;  // at which it was drawn the frame before
    double editedAt_ = 0;   // the caret blinks from then on
};

}  // namespace vantor
