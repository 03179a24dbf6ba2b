/*
 * Checks the small building blocks of the screens: toasts, the busy bar, dialogs, scrolling lists,
 * number pictures and loaders. Each test starts the game, places widgets on its layers, feeds it
 * drags, taps or running time, and reads back positions, child names and flags. The busy flag is
 * shared by toasts, bar and dialogs, so several tests are about who clears it and when. Time
 * passes for the widgets through app->run, so the expected values depend on how long a test lets
 * the game run.
 */
#include <cmath>

#include "platform/core/Strings.h"
#include "shell/DialogUI.h"
#include "shell/HomeUI.h"
#include "shell/LoadingBar.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MyScroll.h"
#include "shell/comp/NumImage.h"
#include "tests/shell/ShellTest.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using WidgetsTest = ShellTest;

std::vector<std::string> glyphs(const Node& row) {
    std::vector<std::string> names;
    for (const auto& glyph : row.children()) names.push_back(glyph->name);
    return names;
}

TEST_F(WidgetsTest, ToastsAreSizedByCharactersAndCentred) {
    start();
    // A line is 35 high, and a new one begins at 15 and at 30 characters. Up to 14 characters the
    // width is 32 for each, so 14 give 448; from 15 on it is 450. The huge text stops at 595,
    // which is 17 lines.
    const std::pair<int, Size> cases[] = {{0, {0, 35}},    {14, {448, 35}},  {15, {450, 70}},
                                          {29, {450, 70}}, {30, {450, 105}}, {100000, {450, 595}}};
    for (const auto& [length, box] : cases) {
        std::string text;
        for (int i = 0; i < length; ++i) text += "字";
        const auto toast = AlertUI::show(text);
        EXPECT_EQ(toast->box(), box) << length;
        EXPECT_NEAR(toast->x + box.width / 2.0, 568, 0.5);
        EXPECT_NEAR(toast->y + box.height / 2.0, 320, 0.5);
    }
}

TEST_F(WidgetsTest, ALongToastIsCutAtWholeCharactersWhereTheBoxStillFits) {
    start();
    const auto times = [](std::string_view piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += piece;
        return text;
    };
    const std::string emoji = "\U0001F600";  // two UTF-16 units
    // The limit is 250 UTF-16 units, and an emoji that would straddle it is dropped whole. "a" and
    // 125 emoji make 251 units, so 124 emoji stay and 249 units are kept. In the last case the
    // emoji would take units 250 and 251, so it goes, and the "a" after it as well.
    const std::pair<std::string, std::string> cases[] = {
        {times("a", 250), times("a", 250)},
        {times("a", 251), times("a", 250)},
        {times("字", 251), times("字", 250)},
        {times(emoji, 125), times(emoji, 125)},
        {times(emoji, 126), times(emoji, 125)},
        {times(emoji, 400), times(emoji, 125)},
        {"a" + times(emoji, 125), "a" + times(emoji, 124)},
        {times("字", 249) + emoji + "a", times("字", 249)},
    };
    for (const auto& [text, kept] : cases) {
        const auto toast = AlertUI::show(text);
        EXPECT_EQ(toast->text(), kept) << utf16Length(text);
        EXPECT_EQ(toast->box(), (Size{450, 595})) << utf16Length(text);
    }
}

TEST_F(WidgetsTest, TheFirstToastToFadeClearsTheBusyFlag) {
    start();
    AlertUI::show("short");
    AlertUI::show("long", 20, 3);
    UiUtil::showUI<HomeUI>();
    app->run(1450);
    EXPECT_TRUE(GameUtil::busy());
    // "short" fades between 1450 and 1550 and takes the flag down with it, although "long" is
    // still on the screen.
    app->run(100);
    EXPECT_FALSE(GameUtil::busy());
    EXPECT_THAT(toasts(), ElementsAre("long"));
    app->run(2000);
    EXPECT_THAT(toasts(), ElementsAre());
}

TEST_F(WidgetsTest, ThereIsOneBusyBarAndAScreenSwitchLeavesTheFlagSet) {
    start();
    UiUtil::showLoadingBar();
    UiUtil::showLoadingBar();
    EXPECT_EQ(findAll<LoadingBar>(*UiUtil::mainui).size(), 1U);
    UiUtil::showUI<HomeUI>();
    // The bar goes with the old screen but the flag does not. Closing the bar still clears the
    // flag when no bar is left to remove.
    EXPECT_FALSE(onScreen<LoadingBar>());
    EXPECT_TRUE(GameUtil::busy());
    UiUtil::closeLoadingBar();
    EXPECT_FALSE(GameUtil::busy());
}

TEST_F(WidgetsTest, InABattleToastsLieOnTheOverlayAndADenseScreenDoublesTheBusyBar) {
    startAtHome({"iPhone OS", {2048, 1536}});
    UiUtil::showLoadingBar();
    EXPECT_EQ(onScreen<LoadingBar>()->position(), (Point{974, 270}));

    app->startBattle({1, 2, 3, 4, 5, 6});
    UiUtil::showLoadingBar();
    // In the battle the position and the scale are both doubled: 974 and 270 become 1948 and 540.
    EXPECT_EQ(onScreen<LoadingBar>()->position(), (Point{1948, 540}));
    EXPECT_EQ(onScreen<LoadingBar>()->scaleX, 2);
    EXPECT_EQ(AlertUI::show("hello")->parent(), &UiUtil::mGpuStage->overlay());
}

TEST_F(WidgetsTest, ADialogClearsTheBusyFlagBeforeItsCallback) {
    start();
    DialogUI::confirm([] {
        // Were the flag cleared after the callback, the bar that the callback opens would lose its
        // busy state, and the last check of this test would fail.
        EXPECT_FALSE(GameUtil::busy());
        UiUtil::showLoadingBar();
    });
    EXPECT_TRUE(GameUtil::busy());
    app->press("image/ui/yes.png");
    EXPECT_FALSE(onScreen<DialogUI>());
    EXPECT_TRUE(GameUtil::busy());
}

TEST_F(WidgetsTest, AReleaseThrowsTheListOnAndItSettlesInsideItsBounds) {
    start();
    const struct {
        // With 800 of content in a window of 300, the list can rest between 0 and -500. While held
        // it may go 200 beyond either end, so a drag of -900 stops at -700. A release after -100
        // carries it on to -200; after -400 the throw ends at the bound, -500.
        double drag, held, settled;
    } cases[] = {{0, 0, 0}, {-100, -100, -200}, {-400, -400, -500}, {-900, -700, -500}, {350, 200, 0}};
    for (const auto& [drag, held, settled] : cases) {
        const auto list = UiUtil::topui->place<MyScroll>({10, 20}, 300, 300);
        // Each case gets a fresh list at position 0, laid over the earlier ones, so the drag
        // reaches the new one.
        list->resetScorllArean(800);
        app->drag({100, 100}, {100, 100 + drag});
        EXPECT_EQ(list->content().y, held) << drag;
        app->run(800);
        EXPECT_EQ(list->content().y, settled) << drag;
    }
}

TEST_F(WidgetsTest, AListPulledPastItsEndStillHoldsTapsOnItsWindow) {
    start();
    int fallen = 0;
    const auto below = UiUtil::topui->place<Shape>({});
    below->fillRect({0, 0, 400, 400});
    below->on().click = [&](PointerEvent&) { ++fallen; };
    const auto list = UiUtil::topui->place<MyScroll>({10, 20}, 300, 300);
    list->resetScorllArean(800);
    app->drag({100, 100}, {100, 300});
    ASSERT_EQ(list->content().y, 200);
    // The window covers y from 20 to 320, while the pulled content begins at 220. The tap at 50
    // hits the bare part of the window and is held by the list; the one at 380 lies below the
    // window and falls through to the shape.
    app->tap({100, 50});
    app->tap({100, 380});
    EXPECT_EQ(fallen, 1);
}

TEST_F(WidgetsTest, ADragEndsInAClickOnAndroidOnly) {
    for (const char* os : {"Linux", "iPhone OS"}) {
        start({os});
        int clicks = 0;
        const auto list = UiUtil::topui->place<MyScroll>({}, 300, 300);
        list->content().place<MyImage>({}, "image/ui/db.png", [&](PointerEvent&) { ++clicks; });
        app->drag({50, 50}, {50, 80});
        app->tap({50, 80});
        // The tap gives one click on either system. On Android the release of the drag adds
        // another.
        EXPECT_EQ(clicks, GameUtil::isAndroid ? 2 : 1);
    }
}

TEST_F(WidgetsTest, DigitsStandSideBySide) {
    start();
    const NumImage number(-305, "f_");
    // The minus sign gets no picture, so -305 looks like 305.
    ASSERT_THAT(glyphs(number), ElementsAre("f_3", "f_0", "f_5"));
    EXPECT_EQ(number.children()[1]->x, number.children()[0]->width());
    EXPECT_EQ(number.w, number.width());
    // The third argument is the gap between digits: three digits have two gaps, so -2 narrows the
    // number by 4.
    EXPECT_EQ(NumImage(305, "f_", -2).width(), number.width() - 4);

    const NumTimeImage time(125, "h_");
    // 125 seconds are 2 minutes and 5 seconds, and both parts are filled up to two digits.
    ASSERT_THAT(glyphs(time), ElementsAre("h_0", "h_2", "h_m", "h_0", "h_5"));
    EXPECT_EQ(time.children()[2]->y, 5);

    EXPECT_THAT(glyphs(WinAndLoseImage("12w/3l")),
                ElementsAre("g_1", "g_2", "e_win", "e_e", "g_3", "e_lose"));
    EXPECT_EQ(NumImage(7, "none_").w, 0);
}

TEST_F(WidgetsTest, ABodyStandsOnTheMiddleOfItsBottomEdgeToTheHalfPixel) {
    start();
    const ButtomCenterImg body(ButtomCenterImg::bodyOf(1));
    ASSERT_EQ(body.children().size(), 1U);
    const Node& picture = *body.children()[0];
    // Half of an odd width ends in .5, so only such a picture tells an exact middle from a rounded
    // one.
    ASSERT_EQ(std::fmod(picture.width(), 2), 1) << "a picture of odd width shows the fault";
    EXPECT_EQ(picture.x, -picture.width() / 2);
    EXPECT_EQ(picture.y + picture.height(), 0);
}

TEST_F(WidgetsTest, ALoaderReportsLaterAndOnlyAPictureThatExists) {
    start();
    std::vector<std::string> loaded;
    // The path is captured by value because the callback runs after the loop variable is gone.
    for (const char* path : {"image/ui/db.png", "image/ui/none.png"})
        UiUtil::topui->place<MyLoader>({}, path, [&, path] { loaded.emplace_back(path); });
    // Placing a loader reports nothing yet; the callback comes once the game runs, and for the
    // missing picture it does not come at all.
    EXPECT_THAT(loaded, ElementsAre());
    app->run(1);
    EXPECT_THAT(loaded, ElementsAre("image/ui/db.png"));
}

}  // namespace
}  // namespace vantor
