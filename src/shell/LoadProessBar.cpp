#include "shell/LoadProessBar.h"

#include "shell/comp/MyImage.h"

namespace vantor {

namespace {

constexpr int barWidth = 280, barHeight = 25;

}  // namespace

LoadProessBar::LoadProessBar() {
    place<MyImage>({}, "image/ui/155.png");
    bar_ = place<MyImage>({0, 2}, "image/ui/155_1.png");
    showTxt(0);
}

void LoadProessBar::showTxt(int percent) {
    shown_ = std::clamp(barWidth * percent / 100, shown_, barWidth);
    bar_->setClipRect(Rect{0, 0, static_cast<double>(shown_), barHeight});
}

}  // namespace vantor
