/*
 * Redraws its digits on each timer tick and, once the timer has stopped, calls back unless the
 * battle is over and then discards itself.
 */
#include "g/DeadCD.h"

#include "anim/GameImg.h"
#include "g/Blood.h"
#include "g/Clips.h"
#include "g/Global.h"

namespace vantor {

void DeadCD::init() {
    place<GameImg>({}, "gui");
    mc = place({45, 0});
    timer.start(*this, 1000, timeN, [this] { tick(); });
}

void DeadCD::tick() {
    --timeN;
    updateShow();
    if (timer.running()) return;
    if (!Global::gameOver) callBack();
    // Last, since this may destroy the object.
    discard(*this);
}

void DeadCD::updateShow() {
    mc->removeChildren();
    const auto digits = std::make_shared<MyNum>(-timeN, "c_");
    digits->setScale(0.6);
    mc->addChild(digits);
}

}  // namespace vantor
