// Turns text into textures.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/text/TextLayout.h"

namespace vantor {

class Package;

// A text as a picture, in the coordinates of its box.
struct TextPicture {
    TexturePtr texture;  // null when there is no ink
    Point origin;        // of the texture
    Point end;           // on the baseline, after the last character
};

// Sets text in the package's font, and remembers the results by content, so that a text that keeps
// coming back is rasterised once. Without the font, all text is blank.
class Typesetter {
public:
    Typesetter(const Package& package, Renderer& renderer);
    ~Typesetter();

    // Logs the characters that the font lacks.
    void check(std::u32string_view text);
    // With `scale` texels to a pixel of the box.
    TextPicture set(const TextBlock& block, double scale);
    // How many texts were rasterised rather than found.
    int rasterCount() const { return rasterCount_; }

private:
    Font* font();
    TextPicture rasterise(const TextBlock& block, double scale);

    const Package& package_;
    Renderer& renderer_;
    std::optional<std::unique_ptr<Font>> font_;  // from the first use on; null when it cannot be read
    // When `recent_` is full it becomes `older_`, so what goes unused for that long is dropped.
    std::map<std::string, TextPicture> recent_, older_;
    int rasterCount_ = 0;
};

}  // namespace vantor
