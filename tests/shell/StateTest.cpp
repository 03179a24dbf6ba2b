/*
 * Checks the state behind the menus: table queries, hero records, dice, durations, sound and
 * logical size. Tests that need a running platform launch the game first, then add small tables
 * under names of their own or hand in records directly. The rest call plain functions.
 */
#include <set>

#include "base/DataManager.h"
#include "shell/GameSound.h"
#include "shell/Reply.h"
#include "tests/shell/ShellTest.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using StateTest = ShellTest;

TEST_F(StateTest, QueriesGiveNothingForWhatIsMissing) {
    start();
    // The first line is a title and the second names the columns. Rows 2 and 3 both have level 1,
    // so a query for one row returns the first match, id 2, and the list has two.
    DataManager::addFile("t", "x\nid\ttype\tlevel\tneed_currency\n1\t9\t2\t\n2\t9\t1\t7\n3\t8\t1\t2:35");
    EXPECT_EQ(Common::getObject("t", "type", "9", "level", "1")->get("id"), "2");
    EXPECT_EQ(Common::getValueO("t", "level", "1")->get("id"), "2");
    EXPECT_EQ(Common::getColList("t", "level", "1").size(), 2U);
    EXPECT_EQ(Common::getPrice("t", "3"), 35);

    // A price is the number behind the colon, 35 in "2:35"; the bare "7" has none and gives 0.
    EXPECT_EQ(Common::getPrice("t", "2"), 0);
    // Row 1 does have an empty cell here, yet an empty value matches nothing.
    EXPECT_EQ(Common::getValueO("t", "need_currency", ""), nullptr);
    // A row past the end, an unknown column and an unknown table; the sum is empty only if all
    // three are.
    EXPECT_EQ(
        Common::getValue("t", 4, "type") + Common::getValue("t", 1, "hp") + Common::getValue("u", 1, "id"),
        "");
    EXPECT_EQ(Common::getValueO("u", "id", "1"), nullptr);
    EXPECT_EQ(Common::getConfigLen("u"), 0);
}

TEST_F(StateTest, HeroRecordsAreReadByValueAndUpdatedInPlace) {
    startAtHome();
    const auto record = [](const char* json) { return Reply::parse(json).value(); };
    EXPECT_EQ(GameUtil::getHeroWin(1), 12);
    // Three skills give false, four give true, and the fifth added below gives false again.
    EXPECT_FALSE(GameUtil::checkHeroUnlockSkill(1));
    EXPECT_TRUE(GameUtil::checkHeroUnlockSkill(2));

    GameUtil::heroUpdate(record(R"({"type": 2.0, "skills": [1, 2, 3, 4, 5], "totalLose": "8"})"));
    EXPECT_EQ(GameUtil::getHeroLose(2), 8);
    EXPECT_FALSE(GameUtil::checkHeroUnlockSkill(2));

    // An update for a hero the player does not own is dropped rather than added.
    GameUtil::heroUpdate(record(R"({"type": 9, "bestTime": 5})"));
    EXPECT_FALSE(GameUtil::checkHeroUnlock(9));
    EXPECT_EQ(GameUtil::getHeroTime(9), 0);
}

TEST_F(StateTest, DiceIncludeBothEnds) {
    start();
    std::set<int> drawn;
    for (int i = 0; i < 1000; ++i) {
        drawn.insert(GameUtil::randRange(-1, 2));
        // A reversed range yields its first bound.
        ASSERT_EQ(GameUtil::randRange(0, -1), 0);
        ASSERT_FALSE(GameUtil::rate(0));
        ASSERT_TRUE(GameUtil::rate(100));
    }
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1, 2));
}

TEST(Durations, ShowHoursOnlyWhenThereAreAny) {
    // 36125 seconds are 10 * 3600 + 2 * 60 + 5. Hours take a third digit when they need it.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {3599, "59:59"}, {3600, "01:00:00"}, {36125, "10:02:05"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameUtil::getToTime(seconds), text);
}

TEST_F(StateTest, SoundsComeByNameOrFromTablesAndZeroIsSilence) {
    start();
    DataManager::addFile("sound", "x\nid\tatk_1\tatk_2\n4\tslash\t0");
    DataManager::addFile("m_sound", "x\nid\tatk_1\n4\tbite");
    GameSound::playAtk(4, "atk_1");
    // The cell holds "0", and the next call asks for id 5, which has no row; both stay silent.
    GameSound::playAtk(4, "atk_2");
    GameSound::playAtk(5, "atk_1");
    GameSound::playMonAtk(4, "atk_1");
    for (const char* name : {"", "0", "hello"}) GameSound::talk(name);
    EXPECT_THAT(app->audio.effects,
                ElementsAre("sound/eff/slash.mp3", "sound/eff/bite.mp3", "sound/hero/hello.mp3"));
}

TEST_F(StateTest, MusicResumesWhereItStoppedUnlessTheSwitchIsOff) {
    start();
    const auto& music = app->audio.music;
    EXPECT_EQ(music.path, "sound/select.mp3");
    EXPECT_EQ(music.volume, 0.7);
    platform().stage.onDeactivate();
    EXPECT_FALSE(music.playing);
    app->run(2000);
    platform().stage.onActivate();
    EXPECT_TRUE(music.playing);
    // Music had played for the 500 ms of start() when the game was deactivated, and the 2000 ms
    // spent paused do not count.
    EXPECT_EQ(music.fromMs, 500);

    GameSound::stopAllSound();
    GameSound::isOpen = false;
    GameSound::playBackGroudSound("hy9");
    GameSound::playEffSound("win");
    GameSound::talk("1_skill1");
    // Coming back to the front must respect the switch as well, or the music would start again
    // here.
    platform().stage.onActivate();
    EXPECT_FALSE(music.playing);
    EXPECT_THAT(app->audio.effects, ElementsAre());
}

TEST_F(StateTest, LogicalSizeFollowsTheDevice) {
    // Systems whose name begins with "Linux" get an adjusted size, such as 960 by 480 for a screen
    // of 800 by 480. The others keep their own, as Windows and Android do at the same 800 by 480.
    const std::pair<Device, Size> cases[] = {
        {{"Linux 6.1", {800, 480}}, {960, 480}}, {{"Linux", {960, 540}}, {1136, 540}},
        {{"Linux", {1280, 720}}, {1136, 640}},   {{"iPhone OS", {2048, 1536}}, {2048, 1536}},
        {{"Windows", {800, 480}}, {800, 480}},   {{"Android", {800, 480}}, {800, 480}},
    };
    for (const auto& [device, size] : cases) {
        start(device);
        EXPECT_EQ((Size{GameUtil::gameWidth, GameUtil::gameHeight}), size) << device.os;
        // The handler that pauses the game is likewise set just for names that begin with "Linux".
        EXPECT_EQ(bool(platform().stage.onDeactivate), device.os.starts_with("Linux"));
    }
}

}  // namespace
}  // namespace vantor
