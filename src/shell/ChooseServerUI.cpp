/*
 * Builds the chooser as a dim layer, a backdrop and a panel with the zones used last above a
 * scrolling list of all zones. Each tile is made by `placeTile`, whose click handler passes the
 * zone to `callBack` and then takes the chooser off its parent.
 */
#include "shell/ChooseServerUI.h"

#include "platform/core/Numbers.h"
#include "shell/Cookies.h"
#include "shell/comp/EmbedRes.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MyScroll.h"
#include "shell/comp/MyText.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

constexpr int columns = 2, columnStep = 420, rowStep = 80;

}  // namespace

ServerItem::ServerItem(Zone shown) : zone(std::move(shown)) {
    place<MyImage>({}, "image/ui/login/8.png");
    if (zone.badge) place<MyImage>({22, 2}, "image/ui/login/7.png");
    const auto label = place<MyText>({95, 15}, 200, 40, 25, whiteText);
    label->setText(zone.name);
    label->setGlow(darkGlow);
}

void ChooseServerUI::init() {
    placeDimLayer(*this, 0.6);
    place<MyImage>({}, EmbedRes::backImg);

    const auto panel = place(centred({879, 522}));
    panel->place<MyImage>({200, 10}, "image/ui/login/6.png");
    panel->place<MyImage>({220, 140}, "image/ui/login/5.png");
    placeList(*panel);
    placeCloseButton(*panel, [this] { removeFromParent(); });

    // Zone 1 stands in when no zone is remembered; the former zone has no such substitute and its
    // place stays empty.
    placeTile(*panel, {35, 70}, Zones::find(Cookies::zone().value_or(1)));
    if (const auto former = Cookies::formerZone()) placeTile(*panel, {450, 70}, Zones::find(*former));
}

void ChooseServerUI::placeList(Node& panel) {
    const auto list = panel.place<MyScroll>({0, 200}, 850, 300);
    for (int tile = 0; const Zone& zone : Zones::all()) {
        // Fills row by row: tile 3 gets column 1 and row 1, and so lies at 460, 85.
        const int column = tile % columns, row = tile / columns;
        placeTile(list->content(), {40.0 + column * columnStep, 5.0 + row * rowStep}, zone);
        ++tile;
    }
    // As tall as the table has rows, though rows without an id share one tile.
    list->resetScorllArean(toInt(static_cast<double>(Zones::count()) / columns * rowStep + 50));
}

// A zone used before may since have left the list.
void ChooseServerUI::placeTile(Node& holder, Point at, const std::optional<Zone>& zone) {
    if (!zone) return;
    // The handler keeps its own copy of the zone, because `zone` may refer to a temporary that is
    // gone by the time of the click.
    holder.place<ServerItem>(at, *zone)->on().click = whenIdle([this, chosen = *zone] {
        // Called before the removal, which may destroy this object and `callBack` with it.
        callBack(chosen);
        removeFromParent();
    });
}

}  // namespace vantor
