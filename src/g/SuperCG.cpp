/*
 * Builds the banner of a super skill, mirrored by side, and takes it away when the picture's
 * spring ends.
 */
#include "g/SuperCG.h"

#include "platform/Platform.h"
#include "shell/comp/MyImage.h"

namespace vantor {

void SuperCG::init() {
    // Taps pass through to the battle beneath.
    pointerEnabled = false;
    const bool fromLeft = camp == Camp::player;
    place<MyImage>({}, fromLeft ? "image/ui/left.png" : "image/ui/right.png");
    const auto hero = place<ButtomCenterImg>(fromLeft ? Point{0, 313} : Point{bannerWidth, 326},
                                             ButtomCenterImg::bodyOf(id));
    hero->scaleX = fromLeft ? 1 : -1;
    const Callback leave = [this] { removeFromParent(); };
    // Owned by the banner, since `leave` uses it.
    platform().tweens.to(
        *hero, 1, {.x = bannerWidth / 2, .ease = Ease::elasticOut, .onComplete = leave, .owner = *this});
}

}  // namespace vantor
