/*
 * Lays out the hero's panel and refreshes it from `Global::myhero`, which must be set before
 * construction.
 */
#include "battle/TopHead.h"

#include "g/Global.h"
#include "g/Role.h"
#include "shell/Common.h"

namespace vantor {

TopHead::TopHead() {
    place<MyImage>({44, 89}, "image/ui/zd_01.png");
    place<MyImage>({}, "image/s_head/top" + std::to_string(Global::myhero->id) + ".png");
    place<MyImage>({166, 34}, "image/ui/zd_04.png");
    experience_ = place<BarFill>({50, 123}, "image/ui/zd_03.png", Size{128, 52});
    place<MyImage>({179, 43}, "image/ui/yb.png");
    place<MyImage>({169, 90}, "image/ui/zd_05.png");
    silver_ = place<LiveNumber>({201, 43});
    level_ = place<LiveNumber>({195, 90}, "e_");
    updateShow();
}

void TopHead::updateShow() {
    const Role& hero = *Global::myhero;
    silver_->show(hero.gold);
    level_->show(hero.lv);
    // The next level's row holds the price, so a hero at level 3 reads row 4. This must precede
    // `drawBar`, which measures the experience against `need`.
    need = toInt(Common::getValue("hero_exp", hero.lv + 1, "exp"));
    drawBar();
}

void TopHead::drawBar() {
    experience_->show(Global::myhero->exp, need);
}

}  // namespace vantor
