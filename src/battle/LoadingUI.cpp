/*
 * Builds the loading screen once, then moves its runner and widens its bar each time `showTxt`
 * reports progress.
 */
#include "battle/LoadingUI.h"

#include "shell/BattleScreen.h"
#include "shell/GameUtil.h"
#include "shell/comp/EmbedRes.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MySwf.h"
#include "shell/comp/Panel.h"

namespace vantor {
namespace {

constexpr int barWidth = 278, barHeight = 40;

}  // namespace

LoadingUI::LoadingUI() {
    place<MyImage>({centredX(GameUtil::designWidth), 0}, EmbedRes::backImg);
    const auto track = place(centred({565, 104}));
    swf = track->place<MySwf>({220, 115}, "image/s/" + std::to_string(BattleFlags::teams[0]));
    track->place<MyImage>({140, 130}, "image/ui/load_b.png");
    bar = track->place<MyImage>({142, 132}, "image/ui/load_t.png");
    showTxt(0);
}

void LoadingUI::showTxt(int percent) {
    swf->x += percent / 5.0;
    // The width reached so far is the lower bound, so the bar never shrinks: 50 percent gives 139,
    // and a later 40 percent leaves it at 139.
    filled_ = std::clamp(barWidth * percent / 100, filled_, barWidth);
    bar->setClipRect(Rect{0, 0, static_cast<double>(filled_), barHeight});
}

}  // namespace vantor
