#include "shell/HomeUI.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"
#include "shell/AlertUI.h"
#include "shell/DialogUI.h"
#include "shell/GameSound.h"
#include "shell/GameUtil.h"
#include "shell/Net.h"
#include "shell/SkillUI.h"
#include "shell/UiUtil.h"
#include "shell/comp/EmbedRes.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MySwf.h"
#include "shell/comp/NumImage.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

// The tiles stand in groups of four; this is where each group begins.
constexpr int groupSize = 4, tileStep = 66;
constexpr Point groupOrigins[] = {{50, 0}, {344, 0}, {638, 0}, {300, 155}, {594, 155}, {370, 310}};
static_assert(std::size(groupOrigins) * groupSize == GameUtil::heroCount);

Point tilePosition(int heroId) {
    const Point origin = groupOrigins[(heroId - 1) / groupSize];
    return {origin.x + (heroId - 1) % groupSize * tileStep, origin.y};
}

}  // namespace

void HomeUI::init() {
    const double right = GameUtil::gameWidth;
    place<MyImage>({}, EmbedRes::backImg);
    preview_ = place({});
    place<MySwf>({right - 320, 350}, "image/s/skill_btn", whenIdle([this] { clickSkill(); }));
    place<MySwf>({right - 380, 460}, "image/s/start", whenIdle([this] { goSelect(); }))->setScale(0.8);
    const auto grid = place({centredX(960), 75});
    // Kept at this depth, so that new digits stay under the detail panel that asks for them.
    gold_ = place({55, 10});
    placeLeaves(*this);

    placeTiles(*grid);
    kimg = grid->place<MySwf>({}, "image/s/k");
    showRole(*selectItem);
    log::debug("the home screen is shown");
}

void HomeUI::placeTiles(Node& grid) {
    for (int id = 1; id <= GameUtil::heroCount; ++id) {
        RoleItem& tile = *grid.place<RoleItem>(tilePosition(id), id);
        tile.on().click = whenIdle([this, &tile] { showInfo(tile); });
        if (!selectItem) selectItem = &tile;
    }
}

void HomeUI::showRole(RoleItem& tile) {
    GameSound::playClick();
    selectItem->doSelect(false);
    selectItem = &tile;
    tile.doSelect(true);
    kimg->moveTo({tile.x, tile.y - 7});

    preview_->removeChildren();
    slideTo(*preview_->place<ButtomCenterImg>({0, 590}, ButtomCenterImg::bodyOf(tile.id)), 180);
    preview_->place<MyImage>({0, 375}, "image/ui/yun.png");
}

void HomeUI::showInfo(RoleItem& tile) {
    showRole(tile);
    if (!GameUtil::checkHeroUnlock(tile.id) && GameUtil::Gold >= tile.gold)
        DialogUI::confirm(guard(&HomeUI::goBuyHero));
}

void HomeUI::goBuyHero() {
    const Callback showBought = guard([this, tile = selectItem] {
        GameSound::playEffSound("zuobiao");
        tile->unlock();
        updateShow();
    });
    Net::call({{"m", "show"}, {"sid", "1"}, {"htype", std::to_string(selectItem->id)}},
              [showBought](const Reply& reply) {
                  GameUtil::addHero(reply["hero"]);
                  showBought();
              });
}

void HomeUI::updateShow() {
    gold_->removeChildren();
    gold_->place<NumImage>({}, GameUtil::Gold, "i_");
}

void HomeUI::clickSkill() {
    GameSound::playClick();
    place<SkillUI>({}, selectItem->id, guard(&HomeUI::updateShow));
}

void HomeUI::goSelect() {
    GameSound::playClick();
    if (!GameUtil::checkHeroUnlock(selectItem->id)) {
        AlertUI::show("对不起,你还没有解锁该英雄哦.");
        return;
    }
    BattleFlags::teams = randomArray(selectItem->id);
    goBattle();
}

BattleFlags::Teams HomeUI::randomArray(int playerHero) {
    std::vector<int> candidates(GameUtil::heroCount);
    std::iota(candidates.begin(), candidates.end(), 1);
    std::erase(candidates, playerHero);

    std::vector<int> drawing;
    while (!candidates.empty()) {
        const auto drawn =
            candidates.begin() + GameUtil::randRange(0, static_cast<int>(candidates.size()) - 1);
        drawing.push_back(*drawn);
        candidates.erase(drawn);
    }
    BattleFlags::Teams teams{playerHero};
    std::copy_n(drawing.begin(), teams.size() - 1, teams.begin() + 1);
    return teams;
}

void HomeUI::goBattle() {
    UiUtil::removeAllMc();
    if (BattleScreen* battle = UiUtil::battleScreen()) {
        UiUtil::startGpuStage();
        battle->initLoad();
    } else {
        UiUtil::showGpuStage();
    }
}

}  // namespace vantor
