/*
 * Builds a dimmed panel with three buttons and freezes the battle as the last step of
 * construction. `holdBattle` and `resume` mirror each other over the flag, the `GamePause` call
 * and the platform's tweens, so a change to one needs its counterpart in the other. Quitting is
 * left to the caller's callback, which starts with the battle still held.
 */
#include "battle/PauseUI.h"

#include "g/Global.h"
#include "platform/Platform.h"
#include "shell/GameSound.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/Panel.h"

namespace vantor {
namespace {

// Gives the label under the button.
std::shared_ptr<MyText> placeButton(Node& panel, double left, const char* picture, PointerHandler click) {
    panel.place<MyImage>({left, 0}, picture, std::move(click));
    auto label = panel.place<MyText>({left, 115}, 300, 40, 30, whiteText);
    label->setGlow(darkGlow);
    return label;
}

}  // namespace

PauseUI::PauseUI(Callback callBack) {
    placeDimLayer(*this, 0.4);
    const auto panel = place(centred({480, 200}));
    placeButton(*panel, 0, "image/ui/z1.png", whenIdle(std::move(callBack)))->setText("退出战斗");
    soundLabel_ = placeButton(*panel, 180, "image/ui/z3.png", [this](PointerEvent&) { switchSound(); });
    placeButton(*panel, 365, "image/ui/z2.png", whenIdle([this] { resume(); }))->setText("继续战斗");
    // Needs `soundLabel_`, which the second button has just filled.
    showSound();
    holdBattle();
}

void PauseUI::holdBattle() {
    Global::gamePause = true;
    Global::GamePause(true);
    platform().tweens.pauseAll();
}

void PauseUI::resume() {
    Global::gamePause = false;
    Global::GamePause(false);
    platform().tweens.resumeAll();
    // Comes last, because leaving the parent may drop the final reference to this panel.
    removeFromParent();
}

void PauseUI::switchSound() {
    if (GameSound::isOpen) {
        GameSound::stopAllSound();
        GameSound::isOpen = false;
    } else {
        GameSound::isOpen = true;
        GameSound::playBattleMusic();
    }
    showSound();
}

// The label names what a tap does.
void PauseUI::showSound() {
    soundLabel_->setText(GameSound::isOpen ? "声音:关" : "声音:开");
}

}  // namespace vantor
