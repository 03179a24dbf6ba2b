/*
 * Sets one malformed, mistyped, oversized or broken-off reply after another on a single route and
 * checks that the game neither hangs nor changes its stored files. The fixture's endure() first
 * brings a player home so that there are files to spoil, then runs the test's steps once per
 * reply. Two tests script replies of their own.
 */
#include "shell/HomeUI.h"
#include "shell/LoadingBar.h"
#include "tests/shell/ShellTest.h"

namespace vantor {
namespace {

using Answer = ScriptedServer::Answer;

// An object that gives the value to every field that some caller reads, but the two that name a
// version or a player: with those it would be a good reply.
Answer everyField(const std::string& value) {
    std::string body;
    for (const char* field : {"file_list", "token", "uid", "heros", "hero", "currency", "notice"})
        body += (body.empty() ? "{\"" : ",\"") + std::string(field) + "\":" + value;
    return {body + "}"};
}

// The byte string is given its length, 10, because the NUL inside would otherwise end it early. A
// list of 1000 commas means 1001 empty names. The last two bodies offer version 8 over the stored
// 7, so the status 500 or the missing end must get them refused.
std::vector<Answer> hostileAnswers() {
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    return {
        {""},
        {"null"},
        {"[1]"},
        {"{}"},
        {R"({"ver": 8, "pid": )"},
        {R"({"ver": {}, "file_list": 3, "pid": [], "error_code": {"a": 1}})"},
        {R"({"ver": null, "file_list": "a", "pid": "", "value": 1e999})"},
        {std::string("\xFF\xFE\0\x01\n\x80\t\n\xC3\t", 10)},
        {std::string(3 << 20, '[')},
        {R"({"ver": 8, "file_list": ")" + std::string(1000, ',') + "\"}"},
        everyField("true"),
        everyField("-1e300"),
        everyField("\"\xC3\x28\\u0000\""),
        everyField('"' + std::string(100000, 'x') + '"'),
        everyField(R"({"type": [], "skills": "four", "bestTime": {}})"),
        everyField(R"([null, 1, [], {"type": 1, "value": -1e300, "skills": 4, "bestTime": -1e300}])"),
        everyField(deep),
        {.body = R"({"ver": 8, "file_list": "a", "pid": 5})", .status = 500},
        {.body = R"({"ver": 8, "file_list": "a", "pid": 5})", .manner = ScriptedServer::Manner::cutShort},
    };
}

class HostileServerTest : public ShellTest {
protected:
    // Plays `steps` against each hostile answer on the route, as a returning player.
    void endure(const std::string& route, const Callback& steps) {
        startAtHome();
        const auto before = storedFiles();
        for (const Answer& answer : hostileAnswers()) {
            SCOPED_TRACE(answer.body.substr(0, 80));
            // Requests of earlier rounds stay counted, so the number has to rise in this one;
            // otherwise the steps never reached the route and the checks below prove nothing.
            const auto asked = server.requests(route).size();
            server.answer(route, answer);
            steps();
            app->run(4000);
            EXPECT_GT(server.requests(route).size(), asked);
            EXPECT_FALSE(GameUtil::busy());
            EXPECT_FALSE(onScreen<LoadingBar>());
            EXPECT_EQ(storedFiles(), before);
            quit();
        }
    }
};

TEST_F(HostileServerTest, ZoneList) {
    endure(zoneList, [this] { startAtHome(); });
}

TEST_F(HostileServerTest, VersionCheck) {
    endure("/1/fver.jsp", [this] {
        start();
        EXPECT_FALSE(App::shown(quickStart));
    });
}

// Checks at about 0, 1, 2 and 3 seconds make four requests within the 500 ms of start() and the
// 3000 ms after it.
TEST_F(HostileServerTest, AnUpdateDemandedOfEveryVersionCheckIsRetriedOnceASecond) {
    server.answer("/1/fver.jsp", {R"({"needupdate_file": 1})"});
    start();
    app->run(3000);
    EXPECT_EQ(server.requests("/1/fver.jsp").size(), 4U);
    publish(1, 7, tables());
    app->logIn();
}

TEST_F(HostileServerTest, Login) {
    endure("/1/gm.action?login", [this] {
        start();
        app->press(quickStart);
        app->run(1);
        EXPECT_FALSE(onScreen<HomeUI>());
    });
}

TEST_F(HostileServerTest, Purchase) {
    endure("/1/gm.action?show", [this] {
        startAtHome();
        // Hero 3 costs 500, exactly the guest's gold; the others cost 501.
        app->selectHero(3);
        app->press("image/ui/yes.png");
        app->run(4000);
        app->selectHero(1);
        app->press("image/s/skill_btn");
    });
}

TEST_F(HostileServerTest, NonsenseTablesAndRecordsStillGiveAHomeScreen) {
    publish(1, 7,
            {{"sys_hero.txt", "x\nid\tskills\tneed_currency\n1\t../../x,,1e99\t:1e99"},
             {"sys_skill.txt", "\xFF"}});
    // The stored list separates entries by commas and their parts by underscores. After the prefix
    // "1_" this pid would split into "1_1" and "2_5_forged", a made-up entry for zone 2, so
    // nothing may be stored.
    server.answer("/1/gm.action?reg",
                  {R"({"pid": "1,2_5_forged", "heros": [7, {"type": 1, "bestTime": -1e30}]})"});
    startAtHome();
    EXPECT_EQ(store().get("list"), std::nullopt);
    app->press("image/s/skill_btn");
    app->press("image/skill/0.png");
    app->run(500);
}

}  // namespace
}  // namespace vantor
