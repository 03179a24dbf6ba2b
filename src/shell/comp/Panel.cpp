/*
 * Gives the screens their common parts: centring, tap handlers that respect the busy state, the
 * dimming layer, the close button and short slides. Positions are reckoned in the logical screen
 * size from GameUtil.
 */
#include "shell/comp/Panel.h"

#include "platform/Platform.h"
#include "platform/scene/Shape.h"
#include "shell/GameUtil.h"
#include "shell/comp/MySwf.h"

namespace vantor {

double centredX(int width) {
    return (GameUtil::gameWidth - width) / 2.0;
}

Point centred(Size size) {
    return {centredX(size.width), (GameUtil::gameHeight - size.height) / 2.0};
}

PointerHandler whenIdle(Callback action) {
    return [action = std::move(action)](PointerEvent&) {
        // Asked at each tap, not when the handler is made. A tap during a busy spell is dropped,
        // not kept for later.
        if (!GameUtil::busy()) action();
    };
}

void placeDimLayer(Node& parent, double alpha) {
    const double width = GameUtil::gameWidth, height = GameUtil::gameHeight;
    const auto layer = parent.place<Shape>({});
    layer->fillRect({0, 0, width, height}, {.alpha = alpha});
    layer->blocksPointer = true;
}

void placeCloseButton(Node& panel, Callback close) {
    // The place is in the panel's own coordinates, so the button moves with it.
    panel.place<MySwf>({740, 0}, "image/s/close", whenIdle(std::move(close)));
}

void placeLeaves(Node& screen) {
    for (const Point at : {Point{900, -100}, Point{100, 0}}) screen.place<MySwf>(at, "image/s/fengye");
}

void slideTo(Node& node, double x) {
    platform().tweens.to(node, 0.3, {.x = x});
}

}  // namespace vantor
