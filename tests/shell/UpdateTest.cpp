/*
 * Launches the game repeatedly on one device against a scripted server and checks when data tables
 * are fetched, what ends up stored and which toast a failure raises. A test sets the server's
 * answers, starts the game, and then looks at the toasts, the stored key "ver" and the requests
 * that arrived. The data folder outlives a launch, so a second start shows what the first one left
 * behind. The hero price serves as the mark of which tables are in use.
 */
#include "platform/files/Files.h"
#include "shell/FileTools.h"
#include "shell/LoadingBar.h"
#include "shell/comp/MyText.h"
#include "tests/shell/ShellTest.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::StartsWith;

class UpdateTest : public ShellTest {
protected:
    static constexpr const char* archive = "/1/update/file.zip";

    // Version 7 is stored, and the server has moved on to version 8.
    void fallBehind() {
        // The start has to come before the new version is published, or the device would fetch
        // version 8 at once and not be behind.
        start();
        publish(1, 8, tables(111));
    }
    void expectReady(const char* storedVersion, int price) {
        EXPECT_TRUE(App::shown(quickStart));
        EXPECT_FALSE(onScreen<LoadingBar>());
        EXPECT_EQ(store().get("ver"), storedVersion);
        EXPECT_EQ(Common::getPrice("hero", "3"), price);
    }
    std::filesystem::path stored(const char* name) const { return data.path() / "files" / name; }
};

TEST_F(UpdateTest, TablesAreDownloadedOnlyWhenTheVersionChanges) {
    start();
    expectReady("7", 500);
    EXPECT_EQ(Common::getConfigLen("class"), 24);
    EXPECT_EQ(findAll<MyText>(*UiUtil::mainui).front()->text(), "7--1.0");

    // The server still names version 7, so the number of archive requests stays at 1.
    start();
    expectReady("7", 500);
    EXPECT_EQ(server.requests(archive).size(), 1U);

    publish(1, 8, tables(111));
    start();
    expectReady("8", 111);
    std::vector<std::string> versionsSent;
    for (auto& fields : server.requests("/1/fver.jsp")) versionsSent.push_back(fields["fver"]);
    // The first launch has no version to send and reports "0". The third still sends "7", because
    // it learns of version 8 from the answer to that request.
    EXPECT_THAT(versionsSent, ElementsAre("0", "7", "7"));
    EXPECT_THAT(server.requests("/1/update/sys_hero.txt"), ElementsAre());
}

TEST_F(UpdateTest, AnEmptyVersionIsStoredAndKeepsTheFilesOfThatVersion) {
    server.answer("/1/fver.jsp", {R"({"ver": "", "file_list": "sys_error.txt,sys_hero.txt,sys_skill.txt"})"});
    startAtHome();
    EXPECT_EQ(store().get("ver"), "");

    start();
    expectReady("", 500);
    // The version in the answer equals the stored one, so the second launch does not ask for the
    // archive again.
    EXPECT_EQ(server.requests(archive).size(), 1U);
    EXPECT_EQ(server.requests("/1/fver.jsp").back().at("fver"), "");
}

TEST_F(UpdateTest, AnEmptyFileListNamesAFileThatCannotBeRead) {
    fallBehind();
    server.answer("/1/fver.jsp", {R"({"ver": 8, "file_list": ""})"});
    start();
    EXPECT_THAT(toasts(), ElementsAre("读取文件错误:,请稍后重试."));
    EXPECT_FALSE(App::shown(quickStart));
    EXPECT_EQ(store().get("ver"), "7");
}

TEST_F(UpdateTest, ABrokenOrBloatedArchiveFallsBackToSingleFiles) {
    int version = 7;
    for (const std::string& body :
         {std::string("PK broken"), zip({{"sys_hero.txt", std::string(17 << 20, 'x')}})}) {
        // The number is both version and price, so the passes expect 8 and then 9. A price left
        // over from the pass before would be noticed.
        ++version;
        publish(1, version, tables(version));
        // Just the archive's answer is replaced. The single files of the new version stay good and
        // supply the expected price.
        server.answer(archive, {body});
        start();
        expectReady(std::to_string(version).c_str(), version);
    }
}

TEST_F(UpdateTest, AFailedDownloadStopsWithAToastAndKeepsTheOldVersion) {
    fallBehind();
    server.answer("/1/update/sys_hero.txt", {.status = 503});
    // The archive fails by its status in one pass and by its content in the other. Both lead to
    // the single files, so the toast names the 503 of sys_hero.txt even where the archive itself
    // was delivered.
    for (const auto& answer : {ScriptedServer::Answer{.status = 503}, ScriptedServer::Answer{"broken"}}) {
        server.answer(archive, answer);
        start();
        EXPECT_THAT(toasts(), ElementsAre("读取文件错误:HTTP 503,请稍后重试."));
        EXPECT_FALSE(App::shown(quickStart));
        EXPECT_EQ(store().get("ver"), "7");
    }
    app->awaitIdle();
    changeZone(2);
    expectReady("7", 500);
}

TEST_F(UpdateTest, AnEntryThatCannotBeWrittenKeepsTheVersionFromBeingStored) {
    fallBehind();
    auto files = tables(111);
    // Put first, so that the new price 111 proves that unpacking went on after the entry that
    // failed.
    files.insert(files.begin(), {"blocked.txt", "x"});
    server.answer(archive, {zip(files)});
    // A folder that is not empty takes the place of the file, so the entry cannot be written
    // there.
    create_directories(stored("blocked.txt") / "folder");

    start();
    EXPECT_THAT(toasts(), ElementsAre(StartsWith("解压zip错误")));
    // The game runs with the new tables and holds version 8 in memory, but 7 stays stored, so the
    // next launch finds itself behind again.
    expectReady("7", 111);
    EXPECT_EQ(GameUtil::fver, "8");
}

TEST_F(UpdateTest, TheArchiveIsStoredWholeInTheTurnThatBringsIt) {
    fallBehind();
    auto files = tables(111);
    for (const char* name : {"first.txt", "second.txt", "third.txt"}) files.push_back({name, "x"});
    server.answer(archive, {zip(files)});

    launchGame();
    // The loop stops in the first turn in which first.txt exists. If entries were spread over
    // several turns, third.txt would not be there yet.
    ASSERT_TRUE(platform().loop.runUntil([&] { return exists(stored("first.txt")); }, 2000));
    EXPECT_TRUE(exists(stored("third.txt")));
    app->run(500);
    expectReady("8", 111);
}

TEST_F(UpdateTest, AMissingOrCorruptFileIsDownloadedAgainAtTheNextCheck) {
    start();
    for (const bool missing : {true, false}) {
        const auto file = stored("sys_hero.txt");
        missing ? void(remove(file)) : resize_file(file, file_size(file) - 9);
        start();
        EXPECT_THAT(toasts(), ElementsAre("读取文件错误:sys_hero.txt,请稍后重试."));
        // A table that cannot be read discards the stored version. That is what makes the
        // following start download again, and it also restores the file for the second pass.
        EXPECT_EQ(store().get("ver"), std::nullopt);
        start();
        expectReady("7", 500);
    }
}

TEST_F(UpdateTest, NamesFromTheServerNeverLeaveTheFolderOfStoredFiles) {
    const std::string absolute = data.path() / "absolute.txt";
    server.answer(archive,
                  {zip({{"../stores/moorwick.json", "x"}, {absolute, "x"}, {"a/b", "x"}, {"ok.txt", "x"}})});
    // This is a readable table, so the toast shows that the name is refused, not the content.
    replaceFile(data.path() / "outside.txt", lzmaCompress("x\nid\n1"));
    server.answer("/1/fver.jsp", {R"({"ver": 7, "file_list": "../outside.txt"})"});

    for (int attempt = 0; attempt < 2; ++attempt) {
        start();
        EXPECT_THAT(toasts(), ElementsAre("读取文件错误:../outside.txt,请稍后重试."));
        EXPECT_THAT(storedFiles(),
                    ElementsAre(Key("files/ok.txt"), Key("files/zone.txt"), Key("outside.txt")));
        // The second pass takes the way through single downloads, where the name must be refused
        // before a request is sent.
        server.answer(archive, {"broken, so that the file is asked for singly"});
    }
    EXPECT_THAT(server.requests("/1/outside.txt"), ElementsAre());
}

TEST_F(UpdateTest, ProgressIsReportedAfterEachFileButTheLast) {
    start();
    std::vector<int> reports;
    const auto loader = std::make_shared<ReadFileTool>(
        FileTool::Names{"sys_error.txt", "sys_hero.txt", "sys_skill.txt"},
        FileTool::Reports{[&] { reports.push_back(-1); }, [&](int percent) { reports.push_back(percent); }});
    app->run(1);
    EXPECT_THAT(reports, ElementsAre(33, 66, -1));
}

}  // namespace
}  // namespace vantor
