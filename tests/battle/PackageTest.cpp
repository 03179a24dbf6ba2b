// The shipped package, through the game's own loaders: every screen, and every hero in battle.
#include "battle/WinUI.h"
#include "g/Global.h"
#include "shell/GameUtil.h"
#include "shell/HomeUI.h"
#include "shell/ShowServerItem.h"
#include "shell/SkillUI.h"
#include "tests/battle/BattleTest.h"
#include "tests/support/AppTest.h"

namespace vantor {
namespace {

using testing::IsEmpty;

// Drives the app from quick start through the server list, login and one skill panel per hero,
// then through battles of six heroes until each id has fought. What the app asks for and cannot
// find is gathered in app->missing, which is checked once, after the last battle. A battle must
// therefore end back at the home screen, where the next one starts.
class PackageTest : public AppTest {
protected:
    // Lets every hero of the battle take each of its actions, on whoever stands nearest.
    void actAll() {
        for (const Slot slot : {Slot::normal, Slot::skill1, Slot::skill2, Slot::skill3, Slot::super}) {
            for (Role* hero : Global::hurtList) {
                if (hero->isDead() || hero->state == State::skill) continue;
                // With nobody within 900 the target is null: the hero keeps its old direction and
                // still acts.
                hero->lockTarget = Global::findNearRole(*hero, 900);
                if (hero->lockTarget) hero->moveDir = hero->dirTo(*hero->lockTarget);
                hero->doAction(slot);
            }
            app->run(4000);
        }
    }
};

TEST_F(PackageTest, EveryScreenAndEveryHeroFindAllTheyAskFor) {
    launch();
    app->awaitQuickStart();
    app->tap(*find<ShowServerItem>(*UiUtil::mainui));
    app->run(1500);
    app->press(closeButton);
    app->logIn();

    for (int id = 1; id <= GameUtil::heroCount; ++id) {
        const auto panel = UiUtil::mainui->place<SkillUI>({}, id, [] {});
        app->run(1500);
        panel->removeFromParent();
    }

    // With 24 heroes, first is 1, 7, 13 and 19, and the last team is 19 to 24. heroCount must stay
    // a multiple of 6, or that team would name ids beyond it.
    for (int first = 1; first <= GameUtil::heroCount; first += 6) {
        SCOPED_TRACE(first);
        GameUtil::heroList.push_back({.type = first, .skills = GameUtil::skillCount});
        app->startBattle({first, first + 1, first + 2, first + 3, first + 4, first + 5});
        actAll();
        app->press(pauseButton);
        app->run(500);
        app->press(continueButton);
        fellBase(Camp::enemy);
        ASSERT_TRUE(app->runUntil([] { return findInHud<WinUI>() != nullptr; }));
        app->run(3000);
        app->awaitIdle();
        app->press(closeButton);
        ASSERT_TRUE(app->runUntil([] { return find<HomeUI>(*UiUtil::mainui) != nullptr; }));
    }
    EXPECT_THAT(app->missing, IsEmpty());
}

}  // namespace
}  // namespace vantor
