#include "shell/Vantor.h"

#include "platform/Platform.h"
#include "shell/GameSound.h"
#include "shell/GameUtil.h"
#include "shell/LogoUI.h"
#include "shell/UiUtil.h"
#include "shell/comp/PackImage.h"

namespace vantor {

namespace {

constexpr int narrowWidth = 960;

// Android scales the game to its screen; every other system lays it out at the screen's own size.
Size logicalSize(Size screen) {
    if (!GameUtil::isAndroid) return screen;
    return {screen.width < narrowWidth ? narrowWidth : GameUtil::designWidth,
            std::min(screen.height, GameUtil::designHeight)};
}

void deactivate() {
    GameSound::stopAllSound();
    if (BattleScreen* battle = UiUtil::battleScreen(); battle && BattleFlags::inFighting)
        battle->gamePauseUI();
}

}  // namespace

void Vantor::start(Settings settings) {
    prepare(std::move(settings));
    UiUtil::showUI<LogoUI>();
}

void Vantor::prepare(Settings settings) {
    while (settings.webHost.ends_with('/')) settings.webHost.pop_back();
    GameUtil::webHost = std::move(settings.webHost);
    GameUtil::signKey = std::move(settings.signKey);
    UiUtil::makeBattleScreen = std::move(settings.makeBattleScreen);
    platform().stage.root().place<Vantor>({});
}

void Vantor::init() {
    Stage& stage = platform().stage;
    GameUtil::isAndroid = platform().device.os.find("Linux") != std::string::npos;
    const Size size = logicalSize(stage.screen());
    GameUtil::gameWidth = size.width;
    GameUtil::gameHeight = size.height;
    if (GameUtil::isAndroid) {
        stage.onDeactivate = deactivate;
        stage.onActivate = GameSound::goOnSound;
    }

    UiUtil::stage = &stage;
    UiUtil::mainui = place({}).get();
    UiUtil::topui = place({}).get();
    PackImage::load("image/ui/all.png", "image/ui/all.xml");
}

}  // namespace vantor
