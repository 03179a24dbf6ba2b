/*
 * Checks how a game command is signed, sent, answered and given up. Most tests go home first, so
 * that a player is logged in, then post the command "test" through exchange() and compare toasts,
 * gold and screens. The shared fields of a reply are handled before its caller sees it, and may
 * keep it from the caller altogether.
 */
#include "shell/Net.h"

#include "base/DataManager.h"
#include "shell/LoadingBar.h"
#include "shell/LogoUI.h"
#include "tests/shell/ShellTest.h"

namespace vantor {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using NetTest = ShellTest;

// The signature is the MD5 of the name=value pairs, sorted by name and joined by "&", with the key
// appended directly. The fields stand unsorted here to show that their order does not matter.
TEST(Signature, MatchesMd5sum) {
    // printf 'cver=1.0&fver=0&m=reg&name=游客&rr=1700000000000elevenchars' | md5sum
    const Form fields{
        {"m", "reg"}, {"name", "游客"}, {"rr", "1700000000000"}, {"fver", "0"}, {"cver", "1.0"}};
    EXPECT_EQ(Net::sign(fields, "elevenchars"), "cdea5da48847238ff3d65bf6a748a0ac");
}

TEST_F(NetTest, RequestsCarryThePlayerOnlyAfterTheLogin) {
    startAtHome();
    exchange("{}");
    EXPECT_THAT(server.requests("/1/gm.action?reg").at(0),
                ElementsAre(Pair("cver", "1.0"), Pair("fver", "7"), Pair("m", "reg"), Pair("name", "游客"),
                            Pair("rr", testing::SizeIs(13)), Pair("sign", _)));

    Form fields = server.requests("/1/gm.action?test").at(0);
    // The signature covers all fields but itself, so it has to be taken out before the rest is
    // signed again.
    const std::string signature = fields.extract("sign").mapped();
    EXPECT_EQ(signature, Net::sign(fields, kLocalSignKey));
    EXPECT_EQ(fields["pid"], "777");
    EXPECT_EQ(fields["token"], "secret-token");
}

TEST_F(NetTest, SharedFieldsAreHandledInOrder) {
    // A notice is shown before an error, and an error keeps the currency from being booked. Code
    // 5.0 finds row 5 of the error table, while 0 has no row and is shown as it is. A key with the
    // value null counts as absent, but false does not. In the last case "8.9" is cut to 8 and
    // overrides the 1. That case must stay last, as the others expect 500 gold.
    const struct {
        const char* body;
        bool accepted;
        std::vector<std::string> toasts;
        int gold;
    } cases[] = {
        {R"({"notice": "hi", "error_code": 5.0, "currency": [{"type": 1, "value": 9}]})",
         false,
         {"??hi", "不行"},
         500},
        {R"({"error_code": 0})", false, {"0"}, 500},
        {R"({"needupdate_app": false, "notice": "hi"})",
         false,
         {"对不起,请到AppStore更新游戏客服端，才能正常游戏哦，更多精彩内容在等你哦~"},
         500},
        {"<html>", false, {}, 500},
        {R"({"error_code": null, "needupdate_file": null})", true, {}, 500},
        {"{\"notice\": \"\xFF\"}", true, {"??\uFFFD"}, 500},
        {R"({"currency": [{"type": 1, "value": 1}, {"type": "1", "value": "8.9"}, {"type": 2, "value": 3}, 4]})",
         true,
         {},
         8},
    };
    startAtHome();
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.body);
        EXPECT_EQ(exchange(expected.body), expected.accepted);
        EXPECT_EQ(toasts(), expected.toasts);
        EXPECT_EQ(GameUtil::Gold, expected.gold);
        EXPECT_FALSE(onScreen<LoadingBar>());
        app->run(2000);
    }
}

TEST_F(NetTest, ASilentServerIsGivenUpAfterFifteenSecondsWhileFramesGoOn) {
    startAtHome();
    server.answer("/1/gm.action?test", {.manner = ScriptedServer::Manner::silent});
    platform().http.patienceMs = 50;
    const auto frames = platform().loop.frameCount();
    bool failed = false;
    Net::call(
        {{"m", "test"}}, [](const Reply&) { FAIL(); }, "gm.action", [&] { failed = true; });

    app->run(14900);
    EXPECT_TRUE(onScreen<LoadingBar>());
    // At 24 frames a second, 14 seconds make 336 frames; a call that blocked the loop would fall
    // short of that.
    EXPECT_GT(platform().loop.frameCount() - frames, 14 * 24);
    app->run(200);
    EXPECT_TRUE(failed);
    EXPECT_THAT(toasts(), ElementsAre(offlineToast));
    app->run(3500);
    EXPECT_FALSE(GameUtil::busy());
}

// The value 0 still demands the update, since the key's presence decides. FakeBattle raises the
// frame rate to 60 and never lowers it, so the 24 below has to come from the teardown.
TEST_F(NetTest, AForcedUpdateTearsTheBattleDownAndLeavesNoOldToast) {
    startAtHome();
    AlertUI::show("old", 30, 60);
    app->startBattle({1, 2, 3, 4, 5, 6});
    DataManager::addFile("stale", "x\nid\n1");

    EXPECT_FALSE(exchange(R"({"needupdate_file": 0})"));
    EXPECT_THAT(battle().calls, ElementsAre("load", "remove"));
    EXPECT_FALSE(UiUtil::mGpuStage->started());
    EXPECT_EQ(platform().stage.frameRate(), 24);
    EXPECT_EQ(DataManager::get("stale"), nullptr);
    EXPECT_TRUE(onScreen<LogoUI>());
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("需要更新一下文件")));
}

}  // namespace
}  // namespace vantor
