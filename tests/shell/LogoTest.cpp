/*
 * Drives the game from launch to the home screen: fetching the zone list, choosing a zone,
 * checking its version, then registering or logging in. The tests script the server's replies,
 * press buttons by their image paths and read the outcome from the requests, toasts, traces and
 * the key-value store. Stored data outlives a launch within one test, so a second start() plays a
 * returning player, and many tests depend on that order.
 */
#include <set>

#include "shell/ChooseServerUI.h"
#include "shell/HomeUI.h"
#include "shell/LoginUI.h"
#include "shell/LogoUI.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MyScroll.h"
#include "tests/shell/ShellTest.h"

namespace vantor {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Pair;

// printf 1_777 | md5sum, and the same for zone 2.
const std::string entry1 = "1_777_0099b5a8052dc3a89df32bd11c2b74c3";
const std::string entry2 = "2_777_b8534fc4d17e14f5c827e9cb9517bc2a";

class LogoTest : public ShellTest {
protected:
    // Cuts the server's address off the zone's URL, leaving "/1/" for zone 1. This holds while the
    // chosen zone lies on the scripted server.
    std::string zonePath() const { return GameUtil::addUrl.substr(server.baseUrl().size()); }

    // Flushes at once because the callers launch the game again afterwards, and that run has to
    // find the value. They also call start() first, since the store belongs to the running
    // platform.
    void remember(const std::string& key, const std::string& value) {
        store().set(key, value);
        store().flush();
    }

    // The account button is hidden and off the screen, so the test brings it in.
    void openAccountPanel() {
        // Relies on the account button being the last child of the screen; the assertion that it
        // is hidden catches a change in that order.
        const NodePtr button = onScreen<LogoUI>()->children().back();
        ASSERT_FALSE(button->visible);
        button->visible = true;
        button->x = 0;
        app->press("image/ui/login/3.png");
    }

    void submit(const std::string& account, const std::string& password) {
        // The account field comes first and the password second. Each is emptied, as the account
        // may be filled in already, then tapped for focus, so that the text arrives as typed
        // input.
        const auto fields = findAll<MyText>(*onScreen<LoginUI>());
        for (const auto& [field, text] : {std::pair{fields.at(0), account}, {fields.at(1), password}}) {
            field->setText("");
            app->tap(*field);
            platform().stage.focus()->type(text);
        }
        app->press("image/ui/login/j.png");
        app->run(1);
    }
};

TEST_F(LogoTest, AGuestRegistersOnceAndThenLogsIn) {
    startAtHome();
    EXPECT_EQ(store().get("list"), entry1);
    EXPECT_EQ(store().get("acct"), "4242");
    startAtHome({.os = "iPhone OS", .advertisingId = "ad-id"});
    EXPECT_EQ(server.requests("/1/gm.action?reg").size(), 1U);
    EXPECT_EQ(server.requests("/1/gm.action?login").at(0).at("pid"), "777");
    EXPECT_EQ(store().get("server2"), std::nullopt);

    // One report per run, oldest first. The default device has no advertising id and sends the
    // text "null" in its place.
    const std::vector<Form> reports{{{"code", "null"}, {"pid", "777"}, {"pf", "android"}, {"game", "vantor"}},
                                    {{"code", "ad-id"}, {"pid", "777"}, {"pf", "ios"}, {"game", "vantor"}}};
    EXPECT_EQ(server.requests("/Advertise/add.jsp"), reports);
    EXPECT_THAT(toasts(), ElementsAre());
}

// The text "forged" is not the MD5 of "1_5", so zone 1 counts as having no account and registers
// again. The new entry takes the old one's place in front, and zone 2's valid entry stays as it
// was.
TEST_F(LogoTest, AnEntryWithAWrongCheckValueIsReplacedInPlace) {
    start();
    remember("list", "1_5_forged," + entry2);
    startAtHome();
    EXPECT_EQ(server.requests("/1/gm.action?reg").size(), 1U);
    EXPECT_EQ(store().get("list"), entry1 + "," + entry2);
}

TEST_F(LogoTest, AZoneChangeFetchesThatZonesTablesAndAccount) {
    publish(2, 9, tables(222));
    startAtHome();
    start();
    changeZone(2);
    EXPECT_FALSE(onScreen<ChooseServerUI>());
    // Zone 1 sells hero 3 for 500, so 222 shows that zone 2's tables have replaced them.
    EXPECT_EQ(Common::getPrice("hero", "3"), 222);
    app->logIn();
    EXPECT_EQ(server.requests("/2/gm.action?reg").size(), 1U);
    EXPECT_EQ(store().get("list"), entry1 + "," + entry2);

    // The next launch opens in the zone last played. Going back to zone 1 then logs in rather than
    // registers, because its entry is still in the list.
    start();
    EXPECT_EQ(zonePath(), "/2/");
    changeZone(1);
    app->logIn();
    EXPECT_EQ(server.requests("/1/gm.action?login").size(), 1U);
}

TEST_F(LogoTest, TheFirstZoneIsDrawnFromThoseOpenToNewPlayers) {
    listZones(4, {2, 3});
    std::set<std::string> drawn;
    // launchGame() reads the seed, so each launch may draw differently. A set sorts its values,
    // which makes the order of the draws irrelevant.
    for (seed = 1; seed <= 10; ++seed) {
        start();
        drawn.insert(zonePath());
    }
    EXPECT_THAT(drawn, ElementsAre("/2/", "/3/"));

    // With no zone open to new players, the first row is taken.
    listZones(4, {});
    start();
    EXPECT_EQ(zonePath(), "/1/");
}

TEST_F(LogoTest, AZoneThatHasLeftTheListIsChosenAnew) {
    start();
    // Zone 9 is in neither list, so a new zone is drawn, and the "9" moves from "server1" to
    // "server2".
    remember("server1", "9");
    listZones(2, {2});
    startAtHome();
    EXPECT_EQ(zonePath(), "/2/");
    EXPECT_EQ(store().get("server2"), "9");

    start();
    app->press(zoneStrip);
    app->run(1);
    EXPECT_EQ(findAll<ServerItem>(*UiUtil::mainui).size(), 3U);  // the last zone and the list's two
    app->tap(*App::shown(quickStart));
    EXPECT_FALSE(GameUtil::busy()) << "the chooser covers the quick start";
    app->press("image/s/close");
    EXPECT_FALSE(onScreen<ChooseServerUI>());

    // Neither row is marked for new players and the last zone, 2, is gone. The first row in file
    // order wins, so 6 is chosen although 5 is the smaller id.
    server.answer(zoneList, {"x\nzone\turl\n6\t" + server.baseUrl() + "/6/\n5\thttp://localhost/"});
    start();
    EXPECT_EQ(zonePath(), "/6/");
}

TEST_F(LogoTest, EveryRowOfTheListIsAZone) {
    // Looks inside the scroll area alone, which leaves out the tile of the last zone that the
    // chooser shows elsewhere.
    const auto tiles = [] {
        std::vector<std::string> names;
        for (const auto& tile : findAll<ServerItem>(*onScreen<MyScroll>())) names.push_back(tile->zone.name);
        return names;
    };
    const std::string base = server.baseUrl();
    publish(2, 9, tables(222));
    server.answer(zoneList, {"x\nzone\tname\turl\n1\tone\t" + base + "/1/\n02\ttwo\t" + base +
                             "/2/\n3\tthree\t\n4\tfour\tftp://localhost/\n"});
    start();
    app->press(zoneStrip);
    EXPECT_THAT(tiles(), ElementsAre("one", "two", "three", "four"));
    app->press("image/s/close");
    changeZone(2);
    EXPECT_EQ(Common::getPrice("hero", "3"), 222);
    // Zone 3 has no URL and zone 4 an ftp one. Both still get a tile, and choosing them ends in
    // the offline toast.
    for (const int unusable : {3, 4}) {
        app->awaitIdle();
        changeZone(unusable);
        EXPECT_THAT(toasts(), ElementsAre(offlineToast));
        EXPECT_FALSE(App::shown(retryButton)) << "the strip is the way to retry";
    }

    // Rows without an id are stored over one another, but each one counts.
    server.answer(zoneList, {"x\nzone\tname\turl\n\tlost\t\n\tkept\t" + base + "/1/\n"});
    // The strip shows although one tile remains, because it goes by the two rows; a list of a
    // single row hides it.
    start();
    EXPECT_TRUE(App::shown(zoneStrip));
    app->press(zoneStrip);
    EXPECT_THAT(tiles(), ElementsAre("kept"));
}

TEST_F(LogoTest, TheChooserScrollsAsFarAsTheTableCountsRows) {
    // Eight rows, of which the three without an id make one tile.
    std::string list = "x\nzone\tname\turl\n\tnone\t-\n\tnone\t-\n\tnone\t-\n";
    for (const char* zone : {"1", "2", "3", "4", "5"})
        list += std::string(zone) + "\tzone " + zone + "\t" + server.baseUrl() + "/" + zone + "/\n";
    server.answer(zoneList, {list});
    start();
    app->press(zoneStrip);
    const auto scroll = onScreen<MyScroll>();
    ASSERT_EQ(findAll<ServerItem>(*scroll).size(), 6U);
    // The drag of 400 goes well past the end, and the second that follows lets the content settle
    // there.
    const Point below = scroll->localToGlobal({400, 250});
    app->drag(below, {below.x, below.y - 400});
    app->run(1000);
    // Eight rows give 300 - (8 / 2 * 80 + 50) = -70. Counting the six tiles would give 300 - 290 =
    // 10, and so nothing to scroll.
    EXPECT_EQ(scroll->content().y, 300 - (8 / 2 * 80 + 50));
}

TEST_F(LogoTest, OfflineWithoutAStoredListOffersARetry) {
    server.answer(zoneList, {.status = 503});
    start();
    EXPECT_THAT(toasts(), ElementsAre("载入服务器配置文件错误."));
    EXPECT_THAT(app->traces, Contains(AllOf(HasSubstr(server.baseUrl() + zoneList), HasSubstr("HTTP 503"))));
    listZones(2);
    // This press comes while the toast is up and must do nothing, hence the single request below.
    // The press after awaitIdle() fetches the list.
    app->press(retryButton);
    app->awaitIdle();
    EXPECT_EQ(server.requests(zoneList).size(), 1U) << "the toast holds the button";
    app->press(retryButton);
    app->awaitQuickStart();
    EXPECT_FALSE(App::shown(retryButton));
}

TEST_F(LogoTest, TheStoredListStandsInForAFailedFetchOrAPortalPage) {
    start();
    const auto before = storedFiles();
    // The sign-in page arrives with status 200, so the content alone has to give it away: its
    // second line, where a table names its columns, has no zone column.
    const std::pair<ScriptedServer::Answer, const char*> answers[] = {
        {{.status = 503}, "HTTP 503"}, {{"<html>\n<body>\nSign in\n</body>\n</html>"}, "holds no zone"}};
    for (const auto& [answer, reason] : answers) {
        server.answer(zoneList, answer);
        start();
        EXPECT_THAT(toasts(), ElementsAre());
        EXPECT_THAT(app->traces, Contains(AllOf(HasSubstr(server.baseUrl() + zoneList), HasSubstr(reason))));
        EXPECT_THAT(app->traces, Contains("using the zone list of an earlier run"));
        EXPECT_TRUE(App::shown(quickStart));
        // The bad reply must not overwrite the stored list, on which the next round depends as
        // well.
        EXPECT_EQ(storedFiles(), before);
    }
}

TEST_F(LogoTest, AFailedVersionCheckIsRetriedByStripOrByButton) {
    server.answer("/1/fver.jsp", {.status = 500});
    start();
    EXPECT_THAT(toasts(), ElementsAre(offlineToast));
    EXPECT_TRUE(App::shown(zoneStrip));
    EXPECT_FALSE(App::shown(retryButton));

    // A single zone leaves no strip to press, so the retry button appears instead.
    listZones(1);
    start();
    EXPECT_FALSE(App::shown(zoneStrip));
    publish(1, 7, tables());
    app->awaitIdle();
    app->press(retryButton);
    app->awaitQuickStart();
    const NodePtr retry = App::shown(retryButton);
    ASSERT_TRUE(retry) << "a later version check leaves it";

    // On the ready screen too, but only while nothing holds the game.
    const auto checks = [this] { return server.requests("/1/fver.jsp").size(); };
    const std::size_t before = checks();
    GameUtil::gameState = GameState::busy;
    app->tap(*retry);
    app->run(500);
    EXPECT_EQ(checks(), before);
    GameUtil::gameState = GameState::idle;
    server.answer("/1/fver.jsp", {.status = 500});
    app->tap(*retry);
    app->run(500);
    EXPECT_EQ(checks(), before + 1);
    EXPECT_THAT(toasts(), ElementsAre(offlineToast));
    const auto isRetry = [](const NodePtr& node) {
        const auto image = std::dynamic_pointer_cast<MyImage>(node);
        return image && image->src == retryButton;
    };
    // The failure above would call for a retry button again, but the one already there has to
    // serve.
    EXPECT_EQ(std::ranges::count_if(onScreen<LogoUI>()->children(), isRetry), 1) << "and no second one";
}

TEST_F(LogoTest, TheAccountPanelChecksLengthsAndLogsNoSecret) {
    startAtHome();
    start();
    openAccountPanel();
    EXPECT_FALSE(App::shown(quickStart));
    app->press("image/ui/login/f.png");
    EXPECT_FALSE(onScreen<LoginUI>());
    EXPECT_TRUE(App::shown(quickStart));
    app->press("image/ui/login/3.png");
    EXPECT_EQ(findAll<MyText>(*onScreen<LoginUI>()).at(0)->text(), "4242");

    // Three characters would be long enough, so it is the hyphen that makes this name fail.
    submit("a-b", "hunter2");
    EXPECT_THAT(toasts(), ElementsAre("请输入正确的账号名称，长度3-15个字符."));
    app->awaitIdle();
    submit("abc", "xy");
    EXPECT_THAT(toasts(), ElementsAre("请输入正确的密码，长度3-15个字符."));
    app->awaitIdle();
    server.answer("/1/gm.action?login", {R"({"pid": "secret-pid", "token": "secret-token"})"});
    server.answer("/Advertise/add.jsp", {"thank you, secret-pid"});
    // Of these 18 characters the first 15 are sent.
    submit("0123456789abcdefgh", "hunter2");
    EXPECT_TRUE(onScreen<HomeUI>());
    EXPECT_THAT(server.requests("/1/gm.action?login").at(0),
                IsSupersetOf({Pair("acct", "0123456789abcde"), Pair("pwd", "hunter2")}));

    // The prefix "secret-" covers both the pid and the token, and the advertising server's reply,
    // which repeats the pid, must stay out of the traces too.
    for (const char* secret : {"secret-", "hunter2", kLocalSignKey})
        EXPECT_THAT(app->traces, testing::Each(testing::Not(HasSubstr(secret))));
}

}  // namespace
}  // namespace vantor
