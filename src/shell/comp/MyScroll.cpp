/*
 * Scrolls by moving one content layer behind a clip rectangle. The press notes where the finger
 * is, the drag keeps that point of the content under it, and the release starts a tween to the
 * resting place. The three handlers share the two noted positions, so a press has to come first.
 */
#include "shell/comp/MyScroll.h"

#include "platform/Platform.h"
#include "shell/GameUtil.h"

namespace vantor {

namespace {

constexpr double overdrag = 200;
constexpr double settleSeconds = 0.7;

}  // namespace

MyScroll::MyScroll(int width, int height) : scrollW(width), scrollH(height) {
    const Rect window{0, 0, static_cast<double>(scrollW), static_cast<double>(scrollH)};
    // Invisible, but it holds taps on the window where the content has been pulled away.
    const auto background = place<Shape>({});
    background->fillRoundRect(window, 10, {.rgb = 0xFFFFFF, .alpha = 0});
    background->blocksPointer = true;
    content_ = place({});
    grip_ = content_->place<Shape>({});
    setClipRect(window);
    resetScorllArean(height);
    content_->on().press = [this](PointerEvent& event) { press(event); };
    content_->on().drag = [this](PointerEvent& event) { drag(event); };
    content_->on().release = [this](PointerEvent& event) { release(event); };
}

void MyScroll::resetScorllArean(int contentHeight) {
    // Never less than the window, so lowestY() is at most 0 and the clamps below get their bounds
    // in order.
    mapH = std::max(contentHeight, scrollH);
    grip_->clear();
    grip_->fillRect({0, 0, static_cast<double>(scrollW), static_cast<double>(mapH)}, {.alpha = 0});
}

void MyScroll::press(const PointerEvent& event) {
    // With the content at -100, a press at 150 in the window notes 250 here and 150 below. A drag
    // to 120 then puts the content at 120 - 250 = -130, and a release there throws it by another
    // 120 - 150, to -160.
    pressInContent_ = content_->globalToLocal(event.global).y;
    pressInWindow_ = globalToLocal(event.global).y;
    platform().tweens.killOf(*content_);
}

void MyScroll::drag(const PointerEvent& event) {
    if (!GameUtil::isAndroid) content_->pointerChildren = false;
    const double underFinger = globalToLocal(event.global).y - pressInContent_;
    content_->y = std::clamp(underFinger, lowestY() - overdrag, overdrag);
}

void MyScroll::release(const PointerEvent& event) {
    content_->pointerChildren = true;
    const double thrown = toInt(content_->y + globalToLocal(event.global).y - pressInWindow_);
    platform().tweens.to(*content_, settleSeconds,
                         {.y = std::clamp(thrown, lowestY(), 0.0), .ease = Ease::quintOut});
}

}  // namespace vantor
