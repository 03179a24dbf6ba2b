#include <fstream>
#include <set>

#include "platform/files/Files.h"
#include "shell/DialogUI.h"
#include "shell/HomeUI.h"
#include "shell/LogoUI.h"
#include "shell/SkillUI.h"
#include "shell/comp/MyText.h"
#include "shell/comp/NumImage.h"
#include "tests/shell/ShellTest.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Pair;

class HomeTest : public ShellTest {
protected:
    static constexpr const char* show = "/1/gm.action?show";

    // A locked picture is drawn through a filter. The picture must be on the screen, since it is
    // used without a check.
    static bool grey(const std::string& picture) { return App::shown(picture)->filter() != nullptr; }

    // The numbers that the screen layer shows, back to front.
    static std::vector<int> numbers() {
        std::vector<int> values;
        // Digits in a hidden group don't count, though they are still in the tree.
        for (const auto& number : findAll<NumImage>(*UiUtil::mainui))
            if (number->parent()->visible) values.push_back(number->value);
        return values;
    }

    static std::string tip() {
        const auto tips = findAll<SkillTip>(*UiUtil::mainui);
        // Gives the text only if there is exactly one tip. Otherwise the result is a count such as
        // "0 tips", so a single comparison covers both the number and the text.
        return tips.size() == 1 ? find<MyText>(*tips[0])->text() : std::to_string(tips.size()) + " tips";
    }

    void openSkills(int hero) {
        app->selectHero(hero);
        app->press("image/s/skill_btn");
        app->run(400);
    }

    void confirm() {
        app->press("image/ui/yes.png");
        app->run(1);
    }
};

TEST_F(HomeTest, OnlyAnAffordableHeroIsOffered) {
    startAtHome();
    EXPECT_THAT(numbers(), ElementsAre());
    // Goes down to 3, so that the one hero that opens a dialog comes last; an open dialog would
    // hold back the selections after it.
    for (int id = GameUtil::heroCount; id >= 3; --id) {
        app->selectHero(id);
        EXPECT_TRUE(App::shown("image/body/" + std::to_string(id) + ".png")) << id;
        // The two values lie next to each other: at 500 the purchase is offered, at 501 it isn't.
        EXPECT_THAT(numbers(), ElementsAre(id == 3 ? 500 : 501));
        EXPECT_EQ(onScreen<DialogUI>() != nullptr, id == 3);
    }
    app->selectHero(2);
    EXPECT_FALSE(App::shown("image/body/2.png")) << "the dialog holds the tiles";
    app->press("image/ui/no.png");
    // The same tap as before, now with the dialog dismissed. It must lead to no offer and, as
    // checked below, no request.
    app->selectHero(2);
    app->run(1);
    EXPECT_FALSE(onScreen<DialogUI>());
    EXPECT_THAT(server.requests(show), ElementsAre());
}

TEST_F(HomeTest, AHeroIsUnlockedOnlyWhenTheServerAgrees) {
    startAtHome();
    server.answer(show, {R"({"error_code": "5"})"});
    app->selectHero(3);
    confirm();
    EXPECT_TRUE(grey("image/embed/3.png"));
    // Lets the game settle after the refusal before the same hero is tried again.
    app->awaitIdle();

    // The type is a string here and a number in the test of the super skill, so both forms have to
    // be understood.
    server.answer(show, {R"({"hero": {"type": "3", "skills": []}, "currency": [{"type": 1, "value": 0}]})"});
    app->selectHero(3);
    confirm();
    // Index 1 is the second request; the refused one is at 0.
    EXPECT_THAT(server.requests(show).at(1), IsSupersetOf({Pair("sid", "1"), Pair("htype", "3")}));
    EXPECT_TRUE(GameUtil::checkHeroUnlock(3));
    EXPECT_FALSE(grey("image/embed/3.png"));
    EXPECT_THAT(numbers(), ElementsAre(0));
    EXPECT_EQ(app->audio.effects.back(), "sound/eff/zuobiao.mp3");
}

TEST_F(HomeTest, IconsShowOneTipAtATimeAndThePanelCoversTheHomeScreen) {
    startAtHome();
    openSkills(2);
    app->press("image/skill/201.png");
    app->press("image/skill/204.png");
    EXPECT_EQ(tip(), "skill 204:\n  about 204");
    EXPECT_EQ(app->audio.effects.back(), "sound/hero/2_skill4.mp3");
    app->press("image/s/start");
    EXPECT_EQ(tip(), "0 tips");
    // The start button lies on the home screen below. The press closed the tip but did not reach
    // the button, so no battle stage exists.
    EXPECT_EQ(UiUtil::mGpuStage, nullptr);
    app->press("image/s/close");

    openSkills(9);
    // For a hero that is not owned, the locked skill gives a message where hero 2 above got a tip.
    app->press("image/skill/904.png");
    EXPECT_THAT(toasts(), ElementsAre("对不起,该英雄还没有解锁哦."));
    EXPECT_EQ(tip(), "0 tips");
    app->press("image/s/close");
    app->press("image/skill/902.png");
    EXPECT_EQ(tip(), "skill 902:\n  about 902") << "a toast holds the close button, but not the icons";
}

TEST_F(HomeTest, ASuperSkillIsOfferedOnceAndItsPurchaseRedrawsBothScreens) {
    startAtHome();
    // One less than the price of 200, so the lock only shows the tip. With exactly 200 the same
    // tap opens the purchase.
    GameUtil::Gold = 199;
    openSkills(1);
    app->press("image/ui/lock.png");
    EXPECT_EQ(tip(), "skill 104:\n  about 104");

    GameUtil::Gold = 200;
    server.answer(
        show, {R"({"hero": {"type": 1, "skills": [1, 2, 3, 4]}, "currency": [{"type": 1, "value": 30}]})"});
    app->press("image/ui/lock.png");
    // The open dialog alone changes nothing; the icon stays grey until the answer has come.
    EXPECT_TRUE(grey("image/skill/104.png"));
    app->press("image/ui/yes.png");
    // No run() lies between the confirmation and this press, so the answer has not been handled
    // yet and a second offer would risk paying twice.
    app->press("image/ui/lock.png");
    EXPECT_FALSE(onScreen<DialogUI>()) << "the first request is still under way";
    app->run(1);

    EXPECT_THAT(server.requests(show).at(0),
                IsSupersetOf({Pair("sid", "2"), Pair("htype", "1"), Pair("stype", "104")}));
    EXPECT_TRUE(GameUtil::checkHeroUnlockSkill(1));
    EXPECT_FALSE(grey("image/skill/104.png"));
    // The new amount appears twice, on the home screen and on the panel.
    EXPECT_THAT(numbers(), ElementsAre(30, 30));
    // The list goes from back to front, so its last number is the topmost. Walking up its parents
    // must lead to the panel; reaching null means that it belongs to another screen.
    const Node* front = findAll<NumImage>(*UiUtil::mainui).back().get();
    while (front && front != onScreen<SkillUI>().get()) front = front->parent();
    EXPECT_TRUE(front) << "the home screen's new digits lie over the panel";
}

TEST_F(HomeTest, OnlyTheLockAndTheCoinPassTapsToALockedSuperSkill) {
    startAtHome();
    GameUtil::Gold = 200;
    openSkills(1);
    // Taken from the panel alone, as the home screen below has numbers of its own. The next line
    // makes sure that it is the price.
    const auto price = findAll<NumImage>(*onScreen<SkillUI>()).front();
    ASSERT_EQ(price->value, 200);
    app->press("image/skill/101.png");
    app->tap(*price);
    EXPECT_EQ(tip(), "0 tips") << "the price is a tap on the panel";
    EXPECT_FALSE(onScreen<DialogUI>());
    for (const char* cover : {"image/ui/lock.png", "image/ui/gold2.png"}) {
        app->tap(App::shown(cover)->localToGlobal({5, 5}));  // the price lies over the coin's middle
        EXPECT_TRUE(onScreen<DialogUI>()) << cover;
        app->press("image/ui/no.png");
        // Lets the dialog go before the next cover is tapped, or it would still hold the tiles.
        app->run(1);
    }
}

TEST_F(HomeTest, BattlesNeedAnOwnedHeroAndShareOneScreen) {
    startAtHome();
    app->selectHero(9);
    app->press("image/s/start");
    EXPECT_THAT(toasts(), ElementsAre("对不起,你还没有解锁该英雄哦."));
    app->awaitIdle();

    app->selectHero(2);
    app->startBattle();
    EXPECT_EQ(BattleFlags::teams[0], 2);
    EXPECT_FALSE(onScreen<HomeUI>());
    // This is the "pause" in the list of calls below.
    platform().stage.onDeactivate();

    UiUtil::showUI<HomeUI>();
    battle().removeAll();
    // After removeAll there is no battle left to pause, so this one must add no call: "remove" is
    // followed directly by the second "load".
    platform().stage.onDeactivate();
    app->run(1);
    app->startBattle();
    // The new home screen starts again with hero 1; the earlier choice of hero 2 is not kept.
    EXPECT_EQ(BattleFlags::teams[0], 1);
    EXPECT_TRUE(UiUtil::mGpuStage->started());
    EXPECT_THAT(battle().calls, ElementsAre("load", "pause", "remove", "load"));
}

// Ids run from 1 to 24, and with hero 7 given, 23 are left for the last slot. If all are equally
// likely, one of them stays out of 500 draws with a chance of (22/23)^500, about 2 in ten billion,
// so the test is random but steady.
TEST_F(HomeTest, TeamsAreSixDifferentHeroesAndAnyOtherCanBeDrawn) {
    start();
    std::set<int> lastSlot;
    for (int i = 0; i < 500; ++i) {
        const auto teams = HomeUI::randomArray(7);
        ASSERT_EQ(std::set(teams.begin(), teams.end()).size(), 6U);
        lastSlot.insert(teams.back());
    }
    EXPECT_EQ(lastSlot.size(), 23U);
    EXPECT_EQ(*lastSlot.begin(), 1);
    EXPECT_EQ(*lastSlot.rbegin(), 24);
}

// From here on the other side is our own server.

TEST_F(HomeTest, ABoughtHeroSurvivesARestartAndNoMenuLacksAFile) {
    launch();
    app->logIn();
    // Read after the login, since the amount comes from the server.
    const int gold = GameUtil::Gold;
    app->selectHero(4);
    confirm();
    openSkills(4);
    EXPECT_THAT(app->missing, ElementsAre());

    // A new launch has to get the hero and the gold back from what was stored, not from the first
    // run's memory.
    launch();
    app->logIn();
    EXPECT_FALSE(grey("image/embed/4.png"));
    EXPECT_EQ(GameUtil::Gold, gold - Common::getPrice("hero", "4"));
}

TEST_F(HomeTest, EachZoneOfOurServerKeepsItsOwnGuest) {
    const auto logInTo = [this](int zone) {
        launch();
        // The zone can only be changed once the start screen is ready, and it has to be changed
        // before the login.
        app->awaitQuickStart();
        changeZone(zone);
        app->logIn();
        return GameUtil::pid.value();
    };
    launch();
    app->logIn();
    const auto first = GameUtil::pid.value();
    EXPECT_NE(logInTo(2), first);
    EXPECT_EQ(logInTo(1), first);
}

TEST_F(HomeTest, NewTablesOnTheServerForceAnUpdateAfterWhichThePurchaseWorks) {
    const TemporaryFolder folder;
    // The test appends to a table, so it works on a copy and leaves the shipped ones as they are.
    copy(programFolder() / "package/server", folder.path());
    ServerSettings settings{.dataFolder = data.path(), .tablesFolder = folder.path()};
    std::optional<LocalServer> own(settings);
    const auto unlock = [this] {
        openSkills(1);
        app->press("image/skill/104.png");
        confirm();
    };
    launch({.webHost = own->baseUrl()});
    app->logIn();
    const std::string oldVersion = GameUtil::fver;

    std::ofstream(folder.path() / "sys_error.txt", std::ios::app) << "999\tnew\n";
    // The running game keeps its address, so the new server must listen on the port that the old
    // one had.
    settings.port = own->port();
    // emplace destroys the old server before it makes the new one, which frees the port in time.
    own.emplace(settings);
    // The first attempt meets the changed tables: it leads back to the start screen and buys
    // nothing. Only after the new login does the same purchase go through.
    unlock();
    EXPECT_TRUE(onScreen<LogoUI>());
    EXPECT_FALSE(GameUtil::checkHeroUnlockSkill(1));
    app->logIn();
    unlock();
    EXPECT_NE(GameUtil::fver, oldVersion);
    EXPECT_EQ(Common::getValue("error", "999", "cn"), "new");

    launch({.webHost = own->baseUrl()});
    app->logIn();
    EXPECT_TRUE(GameUtil::checkHeroUnlockSkill(1));
}

}  // namespace
}  // namespace vantor
