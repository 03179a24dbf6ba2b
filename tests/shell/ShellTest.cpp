/*
 * Scripts a complete small game service for the menu tests and gives them the steps they share.
 * The constructor lists two zones and publishes tables and a guest for each, so a test replaces
 * only the answers it cares about, before the launch or request that is to meet them. FakeBattle
 * stands in for the battle and records calls.
 */
#include "tests/shell/ShellTest.h"

#include <fmt/format.h>

#include "platform/files/Files.h"
#include "shell/ChooseServerUI.h"
#include "shell/Net.h"
#include "shell/comp/MyScroll.h"

namespace vantor {

void FakeBattle::init() {
    UiUtil::startGpuStage();
    initLoad();
}

void FakeBattle::initLoad() {
    calls.emplace_back("load");
    BattleFlags::inFighting = true;
    UiUtil::stage->setFrameRate(60);
}

// Leaves the frame rate at 60 and the GPU stage running, so a test can tell whether the menus
// reset them.
void FakeBattle::removeAll() {
    calls.emplace_back("remove");
    BattleFlags::inFighting = false;
}

// Registering and logging in get the same reply in both zones, so the player is 777 in each. Hero
// 1 has three skills and hero 2 four, a difference that the tests of unlocked skills use.
ShellTest::ShellTest() {
    const std::string guest = R"( {"token": "secret-token", "uid": 4242, "pid": 777,
        "currency": [{"type": "1", "value": "500"}],
        "heros": [{"type": "1", "skills": [1, 2, 3], "totalWin": "12", "totalLose": 3, "bestTime": "125"},
                  {"type": 2, "skills": [1, 2, 3, 4]}]} )";
    listZones(2);
    for (const int zone : {1, 2}) {
        publish(zone, 7, tables());
        for (const char* command : {"reg", "login"})
            server.answer(fmt::format("/{}/gm.action?{}", zone, command), {guest});
    }
}

void ShellTest::start(Device device) {
    launchGame(std::move(device));
    app->run(500);
}

void ShellTest::launchGame(Device device) {
    launch({.headless = {.device = std::move(device), .seed = seed},
            .webHost = server.baseUrl() + "/",
            .makeBattleScreen = [] { return std::make_shared<FakeBattle>(); }});
}

void ShellTest::startAtHome(Device device) {
    start(std::move(device));
    app->logIn();
}

void ShellTest::listZones(int count, const std::vector<int>& random) {
    std::string text = "zones\r\nzone\turl\tnote\tstate\trandom\tname\r\n";
    for (int zone = 1; zone <= count; ++zone) {
        // The fifth column is 1 for a zone in `random` and 0 otherwise. By default zone 2 has the
        // row "2, URL, empty, 0, 0, name".
        text += fmt::format("{0}\t{1}/{0}/\t\t{2}\t{3}\t第{0}区\r\n", zone, server.baseUrl(), zone % 2,
                            std::ranges::count(random, zone));
    }
    server.answer(zoneList, {text});
}

void ShellTest::publish(int zone, int version, const std::vector<ZipEntry>& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
        server.answer(fmt::format("/{}/update/{}", zone, name), {bytes});
    }
    server.answer(fmt::format("/{}/update/file.zip", zone), {zip(files)});
    // The version reply names exactly the files of this call. Publishing again replaces it, which
    // is how a test brings out an update.
    server.answer(fmt::format("/{}/fver.jsp", zone),
                  {fmt::format(R"({{"ver": {}, "file_list": "{}"}})", version, fmt::join(names, ","))});
}

std::vector<ZipEntry> ShellTest::tables(int price) {
    std::string heroes = "heroes\r\nid\tneed_currency\tnote\tskills\r\n";
    std::string skills = "skills\r\nid\tinfo\tneed_currency\tlevel\tname\ttype\r\n";
    for (int id = 1; id <= GameUtil::heroCount; ++id) {
        // A price of 501 is one more than the guest's gold, so by default hero 3 is the one within
        // reach.
        heroes += fmt::format("{0}\t1:{1}\t\t{0}01,{0}02,{0}03,{0}04\r\n", id, id == 3 ? price : 501);
        // The ids must match those in the hero's row: hero 3 with slot 4 gives 304.
        for (int slot = 1; slot <= GameUtil::skillCount; ++slot)
            skills += fmt::format("{0}\tabout {0}\t1:200\t1\tskill {0}\t{0}\r\n", id * 100 + slot);
    }
    return {{"sys_error.txt", "errors\r\ncode\tcn\r\n5\t不行\r\n"},
            {"sys_hero.txt", heroes},
            {"sys_skill.txt", skills}};
}

bool ShellTest::exchange(const std::string& body) {
    server.answer("/1/gm.action?test", {body});
    // Shared with the callback, which could still be held by a pending call after this method has
    // returned.
    const auto accepted = std::make_shared<bool>(false);
    Net::call({{"m", "test"}}, [accepted](const Reply&) { *accepted = true; });
    app->run(1);
    return *accepted;
}

void ShellTest::changeZone(int zone) {
    app->press(zoneStrip);
    ASSERT_TRUE(onScreen<ChooseServerUI>());
    // Picks the tile by position, so the list must hold its zones in order from 1, and at least
    // two rows for the strip to show.
    app->tap(*findAll<ServerItem>(*onScreen<MyScroll>()).at(zone - 1));
    app->run(500);
}

// Comparing two of these maps reveals added, removed and changed files alike.
std::map<std::string, std::string> ShellTest::storedFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
        if (const auto bytes = readFile(entry.path())) files[relative(entry.path(), data.path())] = *bytes;
    return files;
}

}  // namespace vantor
