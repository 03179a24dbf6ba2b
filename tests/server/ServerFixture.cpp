/*
 * Supplies the server tests with their scratch folder, small price tables and HTTP clients. A
 * request is built as a map of fields, completed and signed by TestClient, posted, and parsed;
 * what the reply says about version and identity goes into the client's next request.
 * PostingGuests runs many such clients on threads and later compares what they saw answered with
 * the database and the server. Its threads must be joined before their records are read.
 */
#include "tests/server/ServerFixture.h"

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <httplib.h>

#include <set>

#include "platform/files/Files.h"
#include "tools/loadtest/Load.h"

namespace vantor {

using nlohmann::json;

// Takes `base` by value, so the caller's map stays as it was.
Fields with(Fields base, const Fields& changes) {
    for (const auto& [name, value] : changes) base[name] = value;
    return base;
}

namespace {

// As patient as the game.
httplib::Client http(const std::string& url) {
    httplib::Client client(url);
    client.set_read_timeout(std::chrono::seconds(15));
    return client;
}

}  // namespace

std::string TestClient::get(const std::string& path) const {
    const auto reply = http(url).Get(path);
    // A reply that never came also gives the empty string, so callers can't tell it from an error
    // status.
    return reply && reply->status == 200 ? reply->body : "";
}

std::string TestClient::post(const std::string& path, const Fields& fields) const {
    const auto reply = http(url).Post(path, httplib::Params(fields.begin(), fields.end()));
    return reply && reply->status == 200 ? reply->body : "";
}

Fields TestClient::sign(const Fields& fields) const {
    // The given fields win over the common ones, so a test can send a wrong version or token for
    // one call without changing the client.
    return load::signedForm(with(common, fields), key);
}

json TestClient::call(const Fields& fields, const std::string& action) {
    // An empty body is not JSON and makes parse throw, so a call without an answer fails the test
    // at once.
    auto reply = json::parse(post(zone + action, sign(fields)));
    if (reply.contains("ver")) common["fver"] = reply["ver"];
    for (const char* name : {"pid", "token"})
        if (reply.contains(name)) common[name] = reply[name];
    return reply;
}

json TestClient::registerGuest() {
    // Brings the server's version first, so that the registration no longer carries the initial
    // "0".
    checkVersion();
    return call({{"m", "reg"}, {"name", "游客"}});
}

Fields purchase(int hero) {
    return {{"m", "show"}, {"sid", "1"}, {"htype", std::to_string(hero)}};
}

Fields unlock(int hero, int skill) {
    // Builds on the purchase and replaces its sid: unlock(1, 104) sends htype 1, stype 104 and sid
    // 2.
    return with(purchase(hero), {{"sid", "2"}, {"stype", std::to_string(skill)}});
}

Fields result(int hero, bool won, int gold, int seconds, const std::string& order) {
    return with(purchase(hero), {{"sid", "3"},
                                 {"win", won ? "1" : "0"},
                                 {"gold", std::to_string(gold)},
                                 {"time", std::to_string(seconds)},
                                 {"order", order}});
}

json refusal(ErrorCode code) {
    return {{"error_code", static_cast<int>(code)}};
}

int goldOf(const json& reply) {
    return reply.at("currency").at(0).at("value");
}

PostingGuests::PostingGuests(const std::string& url, const std::string& key, int count, int most) {
    // The vector gets its full size before any thread starts. The threads hold references to its
    // elements, which a later resize could leave dangling.
    guests_.resize(static_cast<std::size_t>(count), {.client = {.url = url, .key = key}});
    for (auto& guest : guests_)
        guest.account = std::stoll(guest.client.registerGuest().at("code").get<std::string>());
    for (auto& guest : guests_)
        threads_.emplace_back([this, &guest, most] {
            for (int i = 0; i < most; ++i) {
                // Every guest uses the same orders, from 1000000 up, so a stored battle is told
                // apart by account and order together.
                const auto order = std::to_string(1'000'000 + i);
                // Counted before sending, so that a result which was stored but whose answer got
                // lost is still within the count.
                ++guest.posted;
                const auto body = guest.client.post(guest.client.zone + "gm.action",
                                                    guest.client.sign(result(1, true, 500, 60, order)));
                // Parses without exceptions, since one that left the thread would end the whole
                // test program. A missing answer gives a value that is no object and ends the
                // loop.
                const auto reply = json::parse(body, nullptr, false);
                if (!reply.is_object() || !reply.contains("hero")) break;
                guest.answered.push_back(order);
                ++answered_;
            }
            ++stopped_;
        });
}

void PostingGuests::awaitAnswered(std::size_t count) const {
    // The second condition ends the wait when the guests give up before `count` is reached.
    while (answered_ < count && stopped_ < guests_.size())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PostingGuests::join() {
    for (auto& thread : threads_)
        if (thread.joinable()) thread.join();
}

std::size_t PostingGuests::expectEachAnsweredStoredOnce(const std::filesystem::path& database,
                                                        const std::string& url) {
    // The guests' lists and counts are plain members, so they may be read only when no thread
    // writes them.
    join();
    std::size_t total = 0;
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    for (auto& guest : guests_) {
        SCOPED_TRACE(guest.account);
        std::set<std::string> stored;
        SQLite::Statement rows(db, "SELECT order_text FROM battle WHERE account = ?");
        rows.bind(1, guest.account);
        while (rows.executeStep()) stored.insert(rows.getColumn(0).getString());
        for (const auto& order : guest.answered) EXPECT_TRUE(stored.contains(order)) << order;
        // There may be more stored than answered, as the kill can fall between the two, but not
        // more than were posted.
        EXPECT_LE(stored.size(), guest.posted);
        total += stored.size();

        guest.client.url = url;
        const auto back = guest.client.login();
        // The set above hides a repeated order, so a result counted twice shows here and in the
        // gold. Three stored results mean 3 wins and 1500 + 3 * 500 = 3000 gold.
        EXPECT_EQ(back["heros"][0]["totalWin"], stored.size());
        EXPECT_EQ(goldOf(back), 1500 + 500 * static_cast<int>(stored.size()));
    }
    return total;
}

ServerFixture::ServerFixture() {
    // mkdtemp writes the final name over the six X's, so it needs a string that can be changed.
    auto name = testing::TempDir() + "vantor-server-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("no scratch folder");
    folder = name;
    settings = {.dataFolder = folder / "data", .tablesFolder = folder / "package" / "server"};

    std::string heroes = "heroes\nid\tskills\tneed_currency\n";
    std::string skills = "skills\nid\tneed_currency\n";
    for (int id = 1; id <= 5; ++id) {
        // Hero 3 gets the skills 301 to 304 and the price "1:750".
        heroes += fmt::format("{0}\t{0}01,{0}02,{0}03,{0}04\t1:{1}\n", id, 250 * id);
        skills += fmt::format("{}04\t1:200\n", id);
    }
    makePrivateFolder(settings.tablesFolder);
    replaceFile(settings.tablesFolder / "sys_hero.txt", heroes);
    replaceFile(settings.tablesFolder / "sys_skill.txt", skills);
}

ServerFixture::~ServerFixture() {
    std::filesystem::remove_all(folder);
}

}  // namespace vantor
