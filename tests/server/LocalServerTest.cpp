#include <SQLiteCpp/Database.h>
#include <httplib.h>

#include <sqlite3.h>

#include <future>
#include <set>

#include "platform/files/Codecs.h"
#include "platform/files/Files.h"
#include "server/WebSite.h"
#include "tests/server/ServerFixture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

class LocalServerTest : public ServerFixture {
protected:
    LocalServerTest() { restart(); }

    void restart() {
        server.reset();
        server.emplace(settings);
        settings.port = server->port();
        client.url = server->baseUrl();
    }

    fs::path database() const { return settings.dataFolder / ".server" / "accounts.db"; }

    std::optional<LocalServer> server;
    TestClient client;
};

TEST_F(LocalServerTest, ListsZonesUnderTheAddressThatTheClientUsed) {
    const std::string path = "/Vantor/vantor_zone.txt";
    EXPECT_THAT(client.get(path), HasSubstr("\t" + client.url + "/zone1/\t"));

    httplib::Client http(client.url);
    EXPECT_THAT(http.Get(path, {{"Host", "den.test:81"}})->body, HasSubstr("\thttp://den.test:81/zone2/\t"));
    EXPECT_EQ(http.Get(path, {{"Host", "den\t1\t1"}})->status, 400);
    EXPECT_EQ(client.post("/Advertise/add.jsp", {{"code", "null"}}), "ok");
}

TEST_F(LocalServerTest, HandsOutTheTablesAndNothingElse) {
    EXPECT_EQ(client.checkVersion()["file_list"], "sys_hero.txt,sys_skill.txt");
    const auto entries = unzip(client.get("/zone2/update/file.zip"), 1 << 20).value();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.bytes, readFile(settings.tablesFolder / entry.name));
        EXPECT_EQ(entry.bytes, client.get("/zone1/update/" + entry.name));
    }
    for (const char* path : {"/zone1/update/../../data/.server/accounts.db", "/zone1/update/",
                             "/zone3/update/file.zip", "/zone1/gm.action"})
        EXPECT_EQ(client.get(path), "") << path;
}

TEST_F(LocalServerTest, AGuestBuysUnlocksAndFightsAndFindsItAllAfterARestart) {
    const auto guest = client.registerGuest();
    for (const char* secret : {"pid", "token"})
        EXPECT_THAT(client.common[secret], testing::MatchesRegex("[0-9a-f]{48}"));
    EXPECT_EQ(guest["heros"].size(), 3u);
    EXPECT_EQ(goldOf(guest), 1500);

    EXPECT_EQ(goldOf(client.call(purchase(4))), 500);
    EXPECT_EQ(goldOf(client.call(unlock(4, 404))), 300);
    client.call(result(4, true, 700, 400));
    client.call(result(4, true, 500, 300));
    client.call(result(4, true, 500, 350));
    const auto last = client.call(result(4, false, 0, 60));
    EXPECT_EQ(last["hero"], R"({"type": 4, "skills": [401, 402, 403, 404],
                                "totalWin": 3, "totalLose": 1, "bestTime": 300})"_json);

    restart();
    const auto back = client.login();
    EXPECT_EQ(back["name"], "游客");
    EXPECT_EQ(back["heros"][0]["skills"], json({101, 102, 103}));
    EXPECT_EQ(back["heros"][3], last["hero"]);
    EXPECT_EQ(goldOf(back), 2000);
}

TEST_F(LocalServerTest, RefusalsChangeNothing) {
    auto stranger = client;
    stranger.registerGuest();
    client.registerGuest();
    const auto oldToken = client.common["token"];
    client.login();
    client.call(purchase(5));
    ASSERT_EQ(goldOf(client.call(unlock(1, 104))), 50);

    using enum ErrorCode;
    const auto win = result(1, true, 500, 60);
    const std::vector<std::pair<Fields, ErrorCode>> cases{
        {purchase(1), heroOwned},
        {purchase(4), tooLittleGold},
        {purchase(6), unknownHero},
        {unlock(1, 104), superOwned},
        {unlock(2, 204), tooLittleGold},
        {unlock(2, 203), unknownSkill},
        {unlock(2, 304), unknownSkill},
        {unlock(4, 404), heroNotOwned},
        {result(4, true, 500, 60), heroNotOwned},
        {result(1, true, 400, 60), badReward},
        {result(1, true, 550, 60), badReward},
        {result(1, false, 75, 60), badReward},
        {result(1, true, 2'000'000'000, 60), badReward},
        {result(1, false, -50, 60), malformed},
        {with(win, {{"gold", "4294967796"}}), malformed},
        {with(win, {{"win", "2"}}), malformed},
        {with(win, {{"time", "1.5"}}), malformed},
        {with(win, {{"time", "0"}}), malformed},
        {result(1, false, 0, 0), malformed},
        {with(win, {{"order", ""}}), malformed},
        {with(win, {{"htype", "1 OR 1=1"}}), malformed},
        {with(win, {{"sid", "4"}}), malformed},
        {with(win, {{"rr", "now"}}), malformed},
        {with(win, {{"m", "drop"}}), malformed},
        {with(win, {{"token", ""}}), badToken},
        {with(win, {{"token", oldToken}}), badToken},
        {with(win, {{"token", stranger.common["token"]}}), badToken},
        {{{"m", "login"}, {"pid", "' OR ''='"}}, unknownPlayer},
        {{{"m", "login"}, {"acct", "guest1"}, {"pwd", "secret"}}, guestsOnly},
        {{{"m", "reg"}}, malformed},
        {{{"m", "reg"}, {"name", "a\xff"}}, malformed},
    };
    const auto before = readFile(database()).value();
    for (const auto& [fields, code] : cases) {
        SCOPED_TRACE(testing::PrintToString(fields));
        EXPECT_EQ(client.call(fields), refusal(code));
        EXPECT_TRUE(readFile(database()) == before);
    }

    // The signature covers one of the two.
    const auto form = client.sign(purchase(2));
    httplib::Params twice(form.begin(), form.end());
    twice.emplace("htype", "3");
    EXPECT_EQ(json::parse(httplib::Client(client.url).Post("/zone1/gm.action", twice)->body),
              refusal(ErrorCode::malformed));
    EXPECT_TRUE(readFile(database()) == before);
}

TEST_F(LocalServerTest, RepeatedRequestsPayAndChargeOnceEvenSideBySide) {
    client.registerGuest();
    std::vector<std::future<void>> devices;
    for (int i = 0; i < 4; ++i)
        devices.push_back(std::async(std::launch::async, [device = client]() mutable {
            EXPECT_EQ(device.call(result(1, true, 700, 90))["hero"]["totalWin"], 1);
            device.call(purchase(4));
        }));
    for (auto& device : devices) device.get();
    EXPECT_EQ(goldOf(client.login()), 1500 + 700 - 1000);

    // Another battle may well bear the same order.
    EXPECT_EQ(client.call(result(1, true, 500, 120))["hero"]["totalWin"], 2);
}

TEST_F(LocalServerTest, TheBestTimeIsTheQuickestWinEvenOverAStoredZero) {
    client.registerGuest();
    EXPECT_EQ(client.call(result(1, false, 0, 30))["hero"]["bestTime"], 0);
    EXPECT_EQ(client.call(result(1, true, 500, 300))["hero"]["bestTime"], 300);
    // What a win of no time used to leave.
    SQLite::Database(database().string(), SQLite::OPEN_READWRITE).exec("UPDATE hero SET best_time = 0");
    EXPECT_EQ(client.call(result(1, true, 500, 400))["hero"]["bestTime"], 400);
    EXPECT_EQ(client.call(result(1, true, 500, 350))["hero"]["bestTime"], 350);
    EXPECT_EQ(client.call(result(1, true, 500, 360))["hero"]["bestTime"], 350);
}

TEST_F(LocalServerTest, AFailedWriteIsReportedAndTakesNoGold) {
    client.registerGuest();
    SQLite::Database(database().string(), SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER full BEFORE INSERT ON hero BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(client.call(purchase(4)), refusal(ErrorCode::storageFailed));
    EXPECT_EQ(goldOf(client.login()), 1500);
}

TEST_F(LocalServerTest, PostsStoredWithOneSyncFailOneByOneUnlessTheSyncFails) {
    client.registerGuest();
    // Beside the server, as a second copy of the game would be.
    WebSite site(settings);
    const auto post = [&](const Fields& fields) {
        const auto form = client.sign(fields);
        return WebSite::Post{"/zone1/gm.action", FormFields(form.begin(), form.end())};
    };
    const auto together = [&](const std::vector<Fields>& commands) {
        std::vector<WebSite::Post> posts;
        for (const auto& fields : commands) posts.push_back(post(fields));
        std::vector<json> replies;
        for (const auto& reply : site.postTogether(posts)) replies.push_back(json::parse(reply.body));
        return replies;
    };
    const auto wins = [](const json& reply) { return reply.at("hero").at("totalWin"); };
    SQLite::Database db(database().string(), SQLite::OPEN_READWRITE);

    // Once its battle and its gold are written.
    db.exec(
        "CREATE TRIGGER full BEFORE INSERT ON hero WHEN NEW.best_time = 13 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto replies =
        together({result(1, true, 500, 60), result(1, true, 500, 13), result(1, true, 400, 60),
                  result(1, true, 500, 60), result(1, true, 600, 70), purchase(4)});
    EXPECT_EQ(wins(replies[0]), 1);
    EXPECT_EQ(replies[1], refusal(ErrorCode::storageFailed));
    EXPECT_EQ(replies[2], refusal(ErrorCode::badReward));
    EXPECT_EQ(wins(replies[3]), 1);  // the first again
    EXPECT_EQ(wins(replies[4]), 2);
    EXPECT_EQ(goldOf(replies[5]), 1500 + 500 + 600 - 1000);

    // A failure that undoes the whole transaction takes all of it, and what comes after is not kept alone.
    db.exec(
        "DROP TRIGGER full; CREATE TRIGGER lost BEFORE INSERT ON battle WHEN NEW.seconds = 13 "
        "BEGIN SELECT RAISE(ROLLBACK, 'disk lost'); END");
    const auto lost =
        together({result(1, true, 500, 80), result(1, true, 500, 13), result(1, true, 500, 90)});
    EXPECT_THAT(lost, testing::Each(refusal(ErrorCode::storageFailed)));

    // Yet what changed nothing stays as true as it was: a refusal, a demand to update, a forged signature.
    std::vector<WebSite::Post> mixed{
        post(purchase(1)), post(result(1, true, 500, 80)), post(result(1, true, 500, 13)),
        post(with(result(1, true, 500, 95), {{"fver", "old"}})), post(result(1, true, 500, 96))};
    mixed.back().form.find("sign")->second = "forged";
    std::vector<json> truths;
    for (const auto& reply : site.postTogether(mixed)) truths.push_back(json::parse(reply.body));
    EXPECT_EQ(truths, (std::vector<json>{refusal(ErrorCode::heroOwned),
                                         refusal(ErrorCode::storageFailed),
                                         refusal(ErrorCode::storageFailed),
                                         {{"needupdate_file", 1}},
                                         refusal(ErrorCode::badSignature)}));

    const auto back = client.login();
    EXPECT_EQ(goldOf(back), 1600);
    EXPECT_EQ(back["heros"][0]["totalWin"], 2);
}

TEST_F(LocalServerTest, ACommandThatCannotBeUndoneAloneFailsItsWholeBatch) {
    Accounts accounts(settings.dataFolder / "beside");
    // No SQL makes an undo fail while the transaction stays open, so the connection is forbidden it.
    sqlite3_set_authorizer(
        accounts.database().getHandle(),
        [](void*, int action, const char* verb, const char*, const char*, const char*) {
            return action == SQLITE_SAVEPOINT && verb && std::string_view(verb) == "ROLLBACK" ? SQLITE_DENY
                                                                                              : SQLITE_OK;
        },
        nullptr);
    const auto make = [&](const char* pid) { accounts.create(1, pid, {.name = pid, .gold = 1}); };
    EXPECT_THROW(accounts.commitTogether([&] {
        accounts.transact([&] { make("kept"); });
        EXPECT_THROW(accounts.transact([&] {
            make("undone");
            throw Refusal{ErrorCode::malformed};
        }),
                     std::exception);
        EXPECT_THROW(accounts.transact([&] { make("after"); }), std::runtime_error);
    }),
                 std::runtime_error);

    sqlite3_set_authorizer(accounts.database().getHandle(), nullptr, nullptr);
    accounts.transact([&] {
        for (const char* pid : {"kept", "undone", "after"}) EXPECT_FALSE(accounts.find(1, pid)) << pid;
    });
}

TEST_F(LocalServerTest, ALockHeldByAnotherProgramLeavesEveryAnswerTrue) {
    using namespace std::chrono_literals;
    // A backup that takes the whole database, and a long read, which lets commands run but not commit.
    for (const char* hold : {"BEGIN EXCLUSIVE", "BEGIN; SELECT count(*) FROM player"}) {
        SCOPED_TRACE(hold);
        TestClient player = client;
        const auto account = player.registerGuest().at("code").get<std::string>();
        const auto firstToken = player.common.at("token");

        std::promise<void> held;
        std::thread other([&] {
            SQLite::Database db(database().string(), SQLite::OPEN_READWRITE);
            db.exec(hold);
            held.set_value();
            std::this_thread::sleep_for(8s);
            db.exec("ROLLBACK");
        });
        held.get_future().wait();
        // Six results over four seconds, each on a connection of its own, and a login among them.
        std::vector<std::future<json>> replies;
        for (int i = 0; i < 6; ++i) {
            const auto order = std::to_string(2'000'000 + i);
            replies.push_back(std::async(std::launch::async, [player, order] {
                return json::parse(
                    player.post(player.zone + "gm.action", player.sign(result(1, true, 500, 60, order))),
                    nullptr, false);
            }));
            if (i == 3)
                replies.push_back(
                    std::async(std::launch::async, [player]() mutable { return player.login(); }));
            std::this_thread::sleep_for(700ms);
        }
        std::set<std::string> answeredStored;
        bool loggedIn = false;
        for (std::size_t i = 0; i < replies.size(); ++i) {
            const auto reply = replies[i].get();
            EXPECT_TRUE(reply.is_object()) << "unanswered: " << i;
            if (reply == refusal(ErrorCode::storageFailed)) continue;
            if (reply.contains("token")) {
                loggedIn = true;
                player.common["token"] = reply["token"];
            }
            if (reply.contains("hero")) answeredStored.insert(std::to_string(2'000'000 + i - (i > 4)));
        }
        other.join();

        std::set<std::string> stored;
        SQLite::Database db(database().string(), SQLite::OPEN_READONLY);
        SQLite::Statement rows(db, "SELECT order_text FROM battle WHERE account = ?");
        rows.bind(1, static_cast<std::int64_t>(std::stoll(account)));
        while (rows.executeStep()) stored.insert(rows.getColumn(0).getString());
        EXPECT_EQ(stored, answeredStored);
        // A login answered that nothing was stored left the old token in place.
        EXPECT_EQ(player.common.at("token") != firstToken, loggedIn);
        EXPECT_TRUE(player.call(purchase(4)).contains("hero"));
    }
}

TEST_F(LocalServerTest, ChecksEverySignature) {
    // printf 'cver=1.0&fver=0&rr=1700000000000maple-lane7' | md5sum
    const auto form = with(client.common, {{"sign", "f95f49408d2db3ab42714f0800381123"}});
    const auto reply = [&](const Fields& fields) {
        return json::parse(client.post("/zone1/fver.jsp", fields));
    };
    EXPECT_TRUE(reply(form).contains("ver"));
    EXPECT_EQ(reply(with(form, {{"fver", "1"}})), refusal(ErrorCode::badSignature));
    EXPECT_EQ(reply(client.common), refusal(ErrorCode::badSignature));

    client.checkVersion();
    EXPECT_EQ(client.call({{"m", "reg"}, {"name", "a b+c&d=%"}})["name"], "a b+c&d=%");
    client.key = "another-key";
    EXPECT_EQ(client.call(purchase(4)), refusal(ErrorCode::badSignature));
}

TEST_F(LocalServerTest, ChangedTablesForceAnUpdateAndSetThePrices) {
    client.registerGuest();
    auto skills = readFile(settings.tablesFolder / "sys_skill.txt").value();
    replaceFile(settings.tablesFolder / "sys_skill.txt", skills.replace(skills.find("200"), 3, "300"));
    restart();

    EXPECT_EQ(client.call(unlock(1, 104)), json({{"needupdate_file", 1}}));
    client.checkVersion();
    EXPECT_EQ(goldOf(client.call(unlock(1, 104))), 1200);
}

TEST_F(LocalServerTest, ZonesKeepSeparateAccounts) {
    client.registerGuest();
    client.call(purchase(4));
    const auto firstPid = client.common["pid"];

    client.zone = "/zone2/";
    EXPECT_TRUE(client.checkVersion().contains("ver"));
    EXPECT_EQ(client.login(), refusal(ErrorCode::unknownPlayer));
    EXPECT_EQ(goldOf(client.registerGuest()), 1500);

    // The way back is taken with the second zone's token.
    client.zone = "/zone1/";
    client.common["pid"] = firstPid;
    EXPECT_EQ(goldOf(client.login()), 500);
}

TEST_F(LocalServerTest, TheDatabaseIsPrivateAndHoldsNoSecret) {
    client.registerGuest();
    for (const auto& path : {database(), database().parent_path()})
        EXPECT_EQ(fs::status(path).permissions() & ~fs::perms::owner_all, fs::perms::none) << path;
    for (const char* secret : {"pid", "token"})
        EXPECT_THAT(readFile(database()).value(), Not(HasSubstr(client.common[secret])));
}

TEST_F(LocalServerTest, DoesNotStartOnATakenPortOrWithBrokenTables) {
    EXPECT_THROW(LocalServer{settings}, std::runtime_error);
    settings.port = 0;
    replaceFile(settings.tablesFolder / "sys_skill.txt", "skills\nid\tneed_currency\n104\tfree\n");
    EXPECT_THROW(LocalServer{settings}, std::runtime_error);
    settings.tablesFolder = folder / "nowhere";
    EXPECT_THROW(LocalServer{settings}, std::runtime_error);
}

}  // namespace
}  // namespace vantor
