#include "shell/AlertUI.h"

#include "platform/Platform.h"
#include "platform/core/Strings.h"
#include "platform/scene/Shape.h"
#include "shell/GameUtil.h"
#include "shell/UiUtil.h"
#include "shell/comp/MyText.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

constexpr int lineLength = 15, lineWidth = 450, lineHeight = 35, characterWidth = 32;
// As much as a screen holds, counted as the box counts; a server's notice can be of any length.
constexpr int maxLength = 250;
constexpr double fadeSeconds = 0.5;

// Whole characters only: a pair of UTF-16 units that would straddle the bound goes.
std::string cut(std::string_view text) {
    std::u32string kept;
    int length = 0;
    for (const char32_t character : decodeUtf8(text)) {
        length += character > 0xFFFF ? 2 : 1;
        if (length > maxLength) break;
        kept += character;
    }
    return encodeUtf8(kept);
}

Size boxFor(std::string_view text) {
    const int length = utf16Length(text);
    return {length < lineLength ? length * characterWidth : lineWidth,
            lineHeight * (length / lineLength + 1)};
}

}  // namespace

std::shared_ptr<AlertUI> AlertUI::show(std::string_view text, int fontSize, int seconds) {
    auto toast = UiUtil::frontLayer(*UiUtil::topui).place<AlertUI>({}, text, fontSize, seconds);
    toast->moveTo(centred(toast->box_));
    return toast;
}

AlertUI::AlertUI(std::string_view text, int fontSize, int seconds) : text_(cut(text)), box_(boxFor(text_)) {
    GameUtil::gameState = GameState::busy;
    const double width = box_.width, height = box_.height;
    place<Shape>({})->fillRoundRect({0, 0, width, height}, 10, {.alpha = 0.8});
    // Large type can wrap to one line more than the box allows for.
    const TextStyle style{.size = static_cast<double>(fontSize), .color = yellowText};
    place<TextField>({}, width, height + lineHeight, style)->setText(text_);

    const auto vanish = [this] {
        GameUtil::gameState = GameState::idle;
        removeFromParent();
    };
    platform().tweens.to(*this, fadeSeconds,
                         {.y = 100, .alpha = 0, .delay = static_cast<double>(seconds), .onComplete = vanish});
}

}  // namespace vantor
