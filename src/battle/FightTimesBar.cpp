/*
 * Shows the current count at once, then lets a repeating timer of 1000 ms raise `timeN` and
 * rewrite the text.
 */
#include "battle/FightTimesBar.h"

#include "shell/GameUtil.h"

namespace vantor {

FightTimesBar::FightTimesBar() : MyText(boxWidth, 40, 30, whiteText, TextAlign::center) {
    setGlow({.color = {0x633F03}, .blurX = 2, .blurY = 4, .strength = 10});
}

void FightTimesBar::startTimer() {
    setText(GameUtil::getToTime(timeN));
    timer_.start(*this, 1000, Timer::forever, [this] { setText(GameUtil::getToTime(++timeN)); });
}

}  // namespace vantor
