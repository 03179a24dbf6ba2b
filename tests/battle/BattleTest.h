// What the tests of the battle screen share.
#pragma once

#include <gmock/gmock.h>

#include "base/DataManager.h"
#include "battle/FightActBar.h"
#include "g/Global.h"
#include "g/PopText.h"
#include "g/Role.h"
#include "g/Tower.h"
#include "shell/UiUtil.h"
#include "tools/harness/App.h"
#include "tools/sim/Arena.h"

namespace vantor {

inline constexpr BattleFlags::Teams someTeams{3, 2, 1, 4, 5, 6};
inline constexpr const char *pauseButton = "image/ui/pause.png", *quitButton = "image/ui/z1.png",
                            *continueButton = "image/ui/z2.png", *closeButton = "image/s/close";

inline Node& overlay() {
    return UiUtil::mGpuStage->overlay();
}

inline Role& hero() {
    return *Global::myhero;
}

// The battle ends with the next frame.
inline void fellBase(Camp side) {
    Global::baseList[side == Camp::player ? 0 : 3]->setToDead();
}

// A fresh game without menus, whose tables a test may replace before it starts a battle.
class BattleTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(arena.errors, testing::IsEmpty()); }

    // `text` begins with the line of column keys.
    static void setTable(const std::string& name, const std::string& text) {
        DataManager::addFile(name, "captions\n" + text);
    }

    // Up to the first frame, which makes the buttons ready.
    void start(bool superUnlocked = true) {
        ASSERT_TRUE(arena.startBattle(someTeams, superUnlocked));
        arena.runFrames(1);
    }

    void press(std::string_view picture) {
        const NodePtr button = App::shown(picture);
        ASSERT_TRUE(button) << picture;
        arena.tap(*button);
    }

    static const FightActBar& bar() { return *findInHud<FightActBar>(); }

    // The tips that have appeared since the last call.
    static std::vector<std::string> takeTips() {
        std::vector<std::string> texts;
        for (const auto& tip : findAll<PopText>(overlay())) {
            texts.push_back(tip->str);
            tip->removeFromParent();
        }
        return texts;
    }

    Arena arena;
};

}  // namespace vantor
