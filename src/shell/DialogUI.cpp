#include "shell/DialogUI.h"

#include "shell/GameUtil.h"
#include "shell/UiUtil.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/Panel.h"

namespace vantor {

std::shared_ptr<DialogUI> DialogUI::show(Handler callBack) {
    return UiUtil::frontLayer(*UiUtil::mainui).place<DialogUI>(centred({440, 156}), std::move(callBack));
}

void DialogUI::confirm(Callback onYes) {
    show([onYes = std::move(onYes)](Answer given) {
        if (given == Answer::yes) onYes();
    });
}

DialogUI::DialogUI(Handler handler) : callBack(std::move(handler)) {
    GameUtil::gameState = GameState::busy;
    blocksPointer = true;
    place<MyImage>({}, "image/ui/db.png");
    place<MyImage>({70, 60}, "image/ui/yes.png", [this](PointerEvent&) { answer(Answer::yes); });
    place<MyImage>({250, 60}, "image/ui/no.png", [this](PointerEvent&) { answer(Answer::no); });
}

void DialogUI::answer(Answer given) {
    // Cleared first, so that the callback may send a request.
    GameUtil::gameState = GameState::idle;
    callBack(given);
    removeFromParent();
}

}  // namespace vantor
