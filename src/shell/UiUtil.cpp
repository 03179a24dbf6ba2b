#include "shell/UiUtil.h"

#include "platform/Platform.h"
#include "shell/GameUtil.h"
#include "shell/LoadingBar.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

constexpr const char* loadingBarName = "loadbar";
// In a battle the display list is not scaled, so from this width on the busy bar is doubled.
constexpr int denseScreenWidth = 2048;

void removeLoadingBar() {
    if (const auto bar = UiUtil::mainui->childByName(loadingBarName)) bar->removeFromParent();
}

}  // namespace

void UiUtil::removeAllMc() {
    if (mGpuStage) mGpuStage->stop();
    if (GameUtil::isAndroid) {
        stage->scaleToFit({GameUtil::gameWidth, GameUtil::gameHeight});
    } else {
        stage->noScale();
    }
    stage->setFrameRate(menuFrameRate);
    mainui->removeChildren();
}

void UiUtil::showLoadingBar() {
    GameUtil::gameState = GameState::busy;
    removeLoadingBar();
    const double scale = BattleFlags::inFighting && stage->screen().width >= denseScreenWidth ? 2 : 1;
    const auto bar = mainui->place<LoadingBar>({centredX(LoadingBar::side) * scale, 270 * scale});
    bar->name = loadingBarName;
    bar->setScale(scale);
}

void UiUtil::closeLoadingBar() {
    GameUtil::gameState = GameState::idle;
    removeLoadingBar();
}

void UiUtil::showGpuStage() {
    if (mGpuStage) return;
    mGpuStage = &stage->createGpuStage(makeBattleScreen(), {GameUtil::gameWidth, GameUtil::gameHeight});
}

void UiUtil::startGpuStage() {
    stage->noScale();
    mGpuStage->start();
}

BattleScreen* UiUtil::battleScreen() {
    return mGpuStage ? dynamic_cast<BattleScreen*>(&mGpuStage->root()) : nullptr;
}

Node& UiUtil::frontLayer(Node& menuLayer) {
    return BattleFlags::inFighting && mGpuStage ? mGpuStage->overlay() : menuLayer;
}

void UiUtil::killAllTweens() {
    platform().tweens.killAll();
    topui->removeChildren();
}

void UiUtil::reset() {
    stage = nullptr;
    mainui = topui = nullptr;
    mGpuStage = nullptr;
    makeBattleScreen = nullptr;
}

}  // namespace vantor
