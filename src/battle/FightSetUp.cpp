// The battle screen, from the start button to the first frame of the fight.
#include <fmt/core.h>

#include "battle/BattleLoader.h"
#include "battle/FightActBar.h"
#include "battle/FightTimesBar.h"
#include "battle/FightUI.h"
#include "battle/LoadingUI.h"
#include "battle/TopHead.h"
#include "battle/ZoomUI.h"
#include "g/Global.h"
#include "g/Rules.h"
#include "g/Tower.h"
#include "g/heroes/Roster.h"
#include "shell/AlertUI.h"
#include "shell/Common.h"
#include "shell/GameSound.h"
#include "shell/UiUtil.h"
#include "shell/comp/Panel.h"

namespace vantor {
namespace {

constexpr double battleFrameRate = 60;
constexpr std::array creepKinds{3, 29};  // the player's, the enemy's

// Two pictures take turns along the field, behind the units and in front of them.
constexpr int tileWidth = 1280, tileCount = GameUtil::sceneWidth / tileWidth;
constexpr double backgroundScale = 1.25;
constexpr double stripY = 474, secondStripDrop = 15;
constexpr int actionBarBand = 110;

constexpr std::size_t teamSize = 3;
constexpr std::array<Point, 2 * teamSize> heroPos{
    {{747, 378}, {651, 277}, {656, 481}, {5441, 357}, {5537, 261}, {5539, 473}}};

// Each side's buildings, by their distance from its own end of the field.
struct Site {
    Body body;
    double fromEnd;
};
constexpr std::array<Site, 3> sites{{{Body::base, 500}, {Body::tower, 1300}, {Body::tower, 2100}}};
constexpr double buildingY = 400;

int intervalMs(std::string_view column) {
    return secondsToMs(toInt(Common::getValue("config", "1", column)));
}

// None when a table lacks one of them.
std::vector<std::shared_ptr<Role>> createTeams() {
    std::vector<std::shared_ptr<Role>> heroes;
    for (const std::string& className : Global::getFileNames(Global::teams)) {
        auto hero = createHero(className);
        if (!hero || rowById("hero", hero->id).get("id").empty()) return {};
        heroes.push_back(std::move(hero));
    }
    return heroes;
}

void addBuildings(Camp side) {
    for (const auto& [body, fromEnd] : sites) {
        const auto building = std::make_shared<Tower>();
        building->body = body;
        building->camp = building->oldCamp = side;
        building->moveTo({side == Camp::player ? fromEnd : GameUtil::sceneWidth - fromEnd, buildingY});
        Global::addObject(building);
        Global::baseList.push_back(building.get());
    }
}

}  // namespace

FightUI::FightUI() = default;
FightUI::~FightUI() = default;

void FightUI::init() {
    UiUtil::startGpuStage();
    addCD = intervalMs("add_time");
    upCD = intervalMs("up_time");
    yOff = GameUtil::gameHeight - actionBarBand;
    // No loading screen yet. Should the menus take the screen back meanwhile, the battle that they
    // start later loads on its own, and a failure has no battle left to give up.
    atlas_ = BattleLoader::loadAtlas(
        [this] {
            if (UiUtil::mGpuStage->started()) initLoad();
        },
        [this] {
            if (UiUtil::mGpuStage->started()) giveUp();
        });
}

void FightUI::initLoad() {
    atlas_.reset();
    startTime = now();
    load = overlay().place<LoadingUI>({});
    Global::inFighting = true;
    Global::monsterTypes = creepKinds;
    loader_ = std::make_unique<BattleLoader>(
        BattleLoader::Listener{.progress = [this](double percent) { load->showTxt(toInt(percent)); },
                               .loaded = [this] { initGame(); },
                               .failed = [this] { giveUp(); }});
}

void FightUI::initGame() {
    loader_.reset();
    log::debug(fmt::format("the battle loaded in {} ms", now() - startTime));
    const Heroes heroes = createTeams();
    if (heroes.empty()) return giveUp();

    try {
        std::exchange(load, nullptr)->removeFromParent();
        buildField();
        buildHud();
        addHeroes(heroes);
        Global::tophead = overlay().place<TopHead>({-30, -20});
        addBuildings(Camp::player);
        addBuildings(Camp::enemy);
        startGame();
    } catch (const std::exception& error) {
        log::error(error.what());
        giveUp();
    }
}

void FightUI::buildField() {
    bottomMC = place({});
    bottomMC->pointerEnabled = false;
    topMC = overlay().place({0, stripY});
    for (int tile = 0; tile < tileCount; ++tile) {
        const double left = tile * tileWidth;
        const int picture = tile % 2 + 1;
        const auto background = Global::sAssets.texture(fmt::format("back{}", picture));
        bottomMC->place<Image>({left, 0}, Region::whole(background))->setScale(backgroundScale);
        topMC->place<MyLoader>({left, picture == 1 ? 0 : secondStripDrop},
                               fmt::format("image/atf/{}.png", picture));
    }
    Global::floor = bottomMC->place({});
    Global::scene = bottomMC->place({});
    Global::reSetOffx = guard(&FightUI::reSetOffx);
}

void FightUI::buildHud() {
    const double right = GameUtil::gameWidth, bottom = GameUtil::gameHeight;
    overlay().place<MyImage>({right - 138, bottom - 117}, "image/ui/pause.png",
                             [this](PointerEvent&) { gamePauseUI(); });
    Global::zoom = zoom = overlay().place<ZoomUI>({right - 242, 2});
    zoom->callBack = guard(&FightUI::reSetOffxByView);
    timesBar = overlay().place<FightTimesBar>({centredX(FightTimesBar::boxWidth), 4});
}

void FightUI::addHeroes(const Heroes& heroes) {
    Role& mine = *heroes.front();
    mine.autoFight = false;
    Global::myhero = &mine;
    fightActBar = overlay().place<FightActBar>({centredX(750), GameUtil::gameHeight - 130.0}, mine.id);

    for (std::size_t slot = 0; const auto& hero : heroes) {
        hero->camp = hero->oldCamp = slot < teamSize ? Camp::player : Camp::enemy;
        hero->moveTo(heroPos.at(slot++));
        Global::addObject(hero);
        Global::addObjectToHurtList(*hero);
    }
}

void FightUI::startGame() {
    UiUtil::stage->setFrameRate(battleFrameRate);
    GameSound::playBattleMusic();
    addWaves();
    Global::gameWin = Global::gameOver = false;
    GameSound::talk(Common::getValue("dubbing", Global::teams[0], "rune"));
    addLvTime = now();
    timesBar->startTimer();
    UiUtil::mGpuStage->setFrameHandler(*this, [this] { gameUpdate(); });
    on().release = [this](PointerEvent& touch) { onMoveP(touch.global); };
    keepPaused();
}

// Back to the home screen from a battle that cannot be loaded or set up.
void FightUI::giveUp() {
    closeM();
    // Whatever kept the game busy has gone with the battle.
    GameUtil::gameState = GameState::idle;
    // A loader that knows which file is missing says so itself, before this runs.
    platform().loop.post(*this, [] {
        if (!GameUtil::busy()) AlertUI::show("战斗加载失败,请稍后重试.", 24, 3);
    });
}

}  // namespace vantor
