/*
 * Stacks the glow, a picture and the fill, then sets glow and fill from the hero's `sp`, so
 * `Global::myhero` must exist before construction.
 */
#include "battle/HeadItem.h"

#include "g/Global.h"
#include "g/Role.h"
#include "shell/comp/MySwf.h"

namespace vantor {

HeadItem::HeadItem() {
    glow_ = place<MySwf>({5, 0}, "image/s/bar");
    place<MyImage>({0, 2}, "image/ui/zd/8.png");
    fill_ = place<BarFill>({5, 0}, "image/ui/zd/9.png", Size{102, 22});
    drawBar();
}

void HeadItem::drawBar() {
    const int sp = Global::myhero->sp;
    glow_->visible = sp >= Role::fullSP;
    fill_->show(sp, Role::fullSP);
}

}  // namespace vantor
