/*
 * Runs a battle once it is set up, until the screen is empty again. `gameUpdate` is the frame
 * handler: it looks for the end, advances `Global`, and unless the game is paused sends waves,
 * raises the enemy's level and refreshes the HUD. Taps on the field become walking orders,
 * converted with the camera offset that `moveCamera` keeps in `Global::offX`. At the end the
 * handler is taken off, the field scrolls and the result panel fades in; its callback `closeM`
 * goes home and calls `removeAll`, which readies this node for the next battle.
 */
#include "battle/FightUI.h"

#include <fmt/core.h>

#include <algorithm>

#include "battle/BattleLoader.h"
#include "battle/FightActBar.h"
#include "battle/FightTimesBar.h"
#include "battle/PauseUI.h"
#include "battle/Refusal.h"
#include "battle/Upgrades.h"
#include "battle/WinUI.h"
#include "battle/ZoomUI.h"
#include "g/Global.h"
#include "g/Magic.h"
#include "g/PopText.h"
#include "g/Role.h"
#include "g/Rules.h"
#include "platform/core/Log.h"
#include "shell/GameSound.h"
#include "shell/HomeUI.h"
#include "shell/UiUtil.h"
#include "shell/comp/Panel.h"

namespace vantor {
namespace {

constexpr int moveWidth = GameUtil::sceneWidth;
constexpr int horizonY = 240;  // the field takes no taps from here up
constexpr int topEnemyLevel = 10;
constexpr double scrollSeconds = 2, resultDelaySeconds = 1, resultFadeSeconds = 1;
// Ten waves. Creeps that can neither hurt nor be reached, as odd tables make them, would otherwise
// pile up until every frame took seconds.
constexpr int mostCreeps = 10 * Global::waveSize;

// Counts by `oldCamp`, so a creep whose `camp` has changed still fills the quota of its first
// side.
int creepsOf(Camp camp) {
    return static_cast<int>(std::ranges::count_if(
        Global::objectList, [camp](GameObject* unit) { return unit->asMonster() && unit->oldCamp == camp; }));
}

// The camera that shows the enemy's end of the field.
double farthestCamera() {
    // Never above 0, which `std::clamp` in `moveCamera` relies on. A screen 1000 wide over a field
    // 6000 wide gives -5000; a field narrower than the screen gives 0.
    return std::min(0, GameUtil::gameWidth - moveWidth);
}

bool isDue(int intervalMs, int stamp) {
    return intervalMs > 0 && hasPassed(intervalMs, stamp);
}

// Disposed first, so that a node which something still holds has no timer or tween left.
void clear(Node& layer) {
    // Walks a copy of the list, so a child that leaves the layer while being disposed does not
    // upset the loop.
    for (const NodePtr& child : std::vector(layer.children())) child->dispose();
    layer.removeChildren();
}

}  // namespace

Node& FightUI::overlay() {
    return UiUtil::mGpuStage->overlay();
}

Rect FightUI::contentBounds() const {
    return {0, 0, static_cast<double>(GameUtil::gameWidth), static_cast<double>(GameUtil::gameHeight)};
}

void FightUI::gameUpdate() {
    checkGameState();
    Global::update();
    // `Global::update` runs even in a pause; the waves, the level-ups and the HUD below do not.
    if (Global::gamePause) return;
    autoAddWaveAndUpLv();
    zoom->update();
    fightActBar->goUpdate();
}

void FightUI::autoAddWaveAndUpLv() {
    if (isDue(addCD, addWaveTime)) addWaves();
    if (Global::enMonLv < topEnemyLevel && isDue(upCD, addLvTime)) {
        upgradeBuildings(Camp::enemy);
        upgradeCreeps(Camp::enemy);
        addLvTime = now();
    }
}

void FightUI::addWaves() {
    for (const Camp camp : {Camp::player, Camp::enemy})
        Global::addMonsterWave(camp, std::min(Global::waveSize, mostCreeps - creepsOf(camp)));
    addWaveTime = now();
}

void FightUI::onMoveP(Point tap) {
    if (tap.y >= yOff || tap.y <= horizonY) return;
    Global::inViewMap = false;
    if (const char* refusal = refusalOf(*Global::myhero, "已经死了.")) {
        overlay().place<PopText>(centred({100, 30}), refusal);
        return;
    }
    // From screen to field: with the camera at -1000, a tap at x 300 means 1300. The camera never
    // moves vertically, so y stays.
    const Point target{tap.x - Global::offX, tap.y};
    Global::floor->place<Magic>(target, "click_setp", 1);
    Global::myhero->gotoPos(toInt(target.x), toInt(target.y));
    log::debug(fmt::format("the hero walks to {:.0f}, {:.0f}", target.x, target.y));
}

void FightUI::reSetOffx() {
    moveCamera(GameUtil::gameWidth / 2.0 - Global::myhero->x);
}

void FightUI::reSetOffxByView(int xx) {
    moveCamera(-static_cast<double>(xx));
}

void FightUI::moveCamera(double to) {
    // Both layers move together, and `Global::offX` must follow them, or taps would land beside
    // the finger.
    bottomMC->x = topMC->x = std::clamp(to, farthestCamera(), 0.0);
    Global::offX = toInt(bottomMC->x);
}

void FightUI::gamePauseUI() {
    if (GameUtil::busy() || Global::gamePause) return;
    pausePanel_ = overlay().place<PauseUI>({}, [this] { closeM(); });
    log::debug("the battle is paused");
}

// An open pause panel also covers and holds what has come after it.
void FightUI::keepPaused() {
    if (!Global::gamePause) return;
    if (const auto panel = pausePanel_.lock()) overlay().addChild(panel);
    PauseUI::holdBattle();
}

void FightUI::checkGameState() {
    if (!Global::gameOver || !Global::gamePassCGOver) return;
    // Without this the next frame would find the battle over again and start a second result.
    UiUtil::mGpuStage->setFrameHandler(*this, {});
    showResult();
}

void FightUI::showResult() {
    Global::fightTime = timesBar->timeN;
    timesBar->removeTimer();
    // A victory scrolls to the enemy's end of the field, a defeat back to the player's own end at
    // 0.
    platform().tweens.to(
        *bottomMC, scrollSeconds,
        {.x = Global::gameWin ? farthestCamera() : 0, .onComplete = guard(&FightUI::moveSceneOver)});
}

void FightUI::moveSceneOver() {
    zoom->showViewX();
    const auto panel = overlay().place<WinUI>({}, [this] { closeM(); });
    panel->alpha = 0;
    platform().tweens.to(*panel, resultFadeSeconds, {.alpha = 1, .delay = resultDelaySeconds});
    resultPanel_ = panel;
}

void FightUI::closeM() {
    // Its request leaves with the next frame; closing now would lose the reward.
    if (const auto result = resultPanel_.lock(); result && !result->reported()) return;
    Global::gameOver = true;
    Global::inFighting = false;
    // Ends a result scroll that is still running; its completion would use `zoom`, which
    // `removeAll` resets.
    UiUtil::killAllTweens();
    GameSound::playMenuMusic();
    UiUtil::showUI<HomeUI>();
    removeAll();
    log::debug("the battle is left");
}

void FightUI::removeAll() {
    // Dropping the loaders abandons their work, so no late callback builds a battle on the emptied
    // screen. Also reached from `giveUp`, when much of the rest may still be null.
    atlas_.reset();
    loader_.reset();
    on().release = {};
    UiUtil::mGpuStage->setFrameHandler(*this, {});
    UiUtil::mGpuStage->ticker().purge();
    clear(*this);
    clear(overlay());
    // These pointers share ownership, so the nodes cleared above can be freed only once they are
    // let go.
    load.reset();
    bottomMC.reset();
    topMC.reset();
    fightActBar.reset();
    zoom.reset();
    timesBar.reset();
    Global::dispose();
    Platform::releaseFreeMemory();
}

}  // namespace vantor
