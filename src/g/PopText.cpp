/*
 * Builds its text on init and tweens itself up by 60 and to alpha 0.8; its removal hangs on the
 * end of that tween.
 */
#include "g/PopText.h"

#include "platform/Platform.h"
#include "platform/core/Strings.h"
#include "shell/comp/MyText.h"

namespace vantor {

void PopText::init() {
    pointerEnabled = false;
    const auto text = place<MyText>({}, utf16Length(str) >= 5 ? 600 : 100, 230, 20, yellowText);
    text->setGlow({.color = {0x633F03}, .blurX = 2, .blurY = 4, .strength = 10});
    text->setText(str);
    platform().tweens.to(*this, 1, {.y = y - 60, .alpha = 0.8, .onComplete = [this] { removeFromParent(); }});
}

}  // namespace vantor
