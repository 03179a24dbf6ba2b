/*
 * Turns text into a picture and draws it, and edits the text once it is an input. setText keeps
 * the raw text in text_ and the shown form in block_; a change of the shown form drops picture_,
 * and the next draw that is in view sets it anew. Typing and backspace work at the end of text_
 * and go back through setText.
 */
#include "platform/scene/TextField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Platform.h"
#include "platform/core/Strings.h"

namespace vantor {
namespace {

constexpr std::size_t maxShownBytes = 4096;  // more than any box has room for
constexpr double caretBlinkMs = 500;

bool isControl(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

// With one kind of line end, and spaces for the other control characters.
std::u32string printable(std::string_view text) {
    // For example a, CR, LF, tab, b becomes a, one line end, a space and b.
    std::u32string shown;
    char32_t previous = 0;
    for (const char32_t character : decodeUtf8(text.substr(0, maxShownBytes))) {
        if (std::exchange(previous, character) == U'\r' && character == U'\n') continue;
        const bool endsLine = character == U'\r' || character == U'\n';
        shown += endsLine ? U'\n' : isControl(character) ? U' ' : character;
    }
    return shown;
}

bool accepts(std::u32string_view set, char32_t character) {
    if (isControl(character)) return false;
    if (set.empty()) return true;
    while (!set.empty()) {
        // A hyphen in second place with a character after it makes a range, otherwise one
        // character stands for itself: 0-9. takes the ten digits and the point.
        const std::size_t last = set.size() >= 3 && set[1] == U'-' ? 2 : 0;
        if (character >= set[0] && character <= set[last]) return true;
        set.remove_prefix(last + 1);
    }
    return false;
}

}  // namespace

TextField::TextField(double boxWidth, double boxHeight, TextStyle style)
    : block_{.style = style, .width = boxWidth, .height = boxHeight} {}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    std::u32string shown = printable(text_);
    // One star per character, so swapping one letter for another leaves the picture as it is.
    if (input_ && input_->masked) shown.assign(shown.size(), U'*');
    if (shown == block_.text) return;
    platform().typesetter.check(shown);
    block_.text = std::move(shown);
    picture_.reset();
    editedAt_ = platform().loop.now();
}

void TextField::setGlow(const Glow& glow) {
    block_.style.glow = glow;
    picture_.reset();
}

void TextField::makeInput(TextInput input) {
    input_ = std::move(input);
    block_.singleLine = true;
    // Dropped here too, since setText returns early when the shown text is unchanged, yet
    // singleLine needs a new picture. Calling setText applies the masking to text set earlier.
    picture_.reset();
    setText(text_);
    pointerEnabled = true;
    on().press = [this](PointerEvent&) {
        platform().stage.setFocus(share(*this));
        editedAt_ = platform().loop.now();
    };
}

void TextField::type(std::string_view typed) {
    if (!input_) return;
    const std::u32string set = decodeUtf8(input_->characters);
    std::u32string text = decodeUtf8(text_);
    for (const char32_t character : decodeUtf8(typed)) {
        // Counted in characters, not bytes, and zero or less means no limit. In an empty field for
        // digits, a limit of 3 turns 1a234 into 123.
        const bool full = input_->maxLength > 0 && std::ssize(text) >= input_->maxLength;
        if (!full && accepts(set, character)) text += character;
    }
    setText(encodeUtf8(text));
}

void TextField::backspace() {
    if (!input_ || text_.empty()) return;
    std::u32string text = decodeUtf8(text_);
    // Works on decoded text, so a letter such as é, two bytes in UTF-8, goes in one step.
    text.pop_back();
    setText(encodeUtf8(text));
}

void TextField::draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) {
    const double density = renderer.density();
    // The longer of the two transformed axes, so uneven scaling is set for its larger direction.
    // The negated test below also turns away NaN, before refreshPicture divides by the scale.
    const double zoom = std::max(std::hypot(toScreen.a, toScreen.b), std::hypot(toScreen.c, toScreen.d));
    if (!(zoom > 0) || !(toScreen * contentBounds()).intersects(renderer.view())) return;
    refreshPicture(density * zoom);

    if (const TexturePtr& texture = picture_->texture) {
        // Texels fall on the window's pixels, or thin strokes would smear.
        Matrix snapped = toScreen * Matrix::translation(picture_->origin.x, picture_->origin.y);
        // At density 2, 10.3 becomes 20.6, then 21, then 10.5.
        snapped.tx = std::round(snapped.tx * density) / density;
        snapped.ty = std::round(snapped.ty * density) / density;
        renderer.drawImage(*texture, texture->frame(), texture->frame(), snapped, shownAlpha);
    }
    if (input_ && platform().stage.focus().get() == this) drawCaret(renderer, toScreen, shownAlpha);
}

// While the scale changes from frame to frame, the picture is stretched for as long as that looks right.
void TextField::refreshPicture(double scale) {
    constexpr double maxStretch = 1.5;
    const bool settled = std::exchange(lastScale_, scale) == scale;
    const double stretch = std::max(scale, pictureScale_) / std::min(scale, pictureScale_);
    // A picture set at 1 still serves while growing through 1.2 and 1.4, but not at 1.6. Once two
    // draws in a row share a scale, only a stretch of 1 will do, so it is set anew.
    if (picture_ && stretch <= (settled ? 1 : maxStretch)) return;
    picture_ = platform().typesetter.set(block_, scale);
    pictureScale_ = scale;
}

void TextField::drawCaret(Renderer& renderer, const Matrix& toScreen, double shownAlpha) const {
    // Shown for the first 500 ms of every 1000 since editedAt_: at 1200 ms yes, at 700 ms no.
    if (std::fmod(platform().loop.now() - editedAt_, 2 * caretBlinkMs) >= caretBlinkMs) return;
    const double size = block_.style.size;
    const double left = picture_->end.x, right = left + 2;
    // At size 20 it reaches from 16 above the end point to 4 below.
    const double top = picture_->end.y - size * 0.8, bottom = top + size;
    const Point corners[] = {{left, top}, {right, top},    {right, bottom},
                             {left, top}, {right, bottom}, {left, bottom}};
    renderer.fill(corners, {block_.style.color, shownAlpha}, toScreen);
}

}  // namespace vantor
