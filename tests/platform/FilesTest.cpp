// Numbers, text, codecs and the folders that names must not leave.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/core/Strings.h"
#include "platform/files/Codecs.h"
#include "platform/files/Files.h"
#include "tools/harness/Headless.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Fractions are cut towards zero, spaces around the number are allowed, and text that is not a
// number as a whole, such as 3:5, gives 0. 1e999 is too large even for a double and counts as
// infinite, hence 0, while 99999999999 is finite and is held at the largest int.
TEST(Numbers, AnyCellGivesAnInt) {
    const std::pair<const char*, int> cases[] = {
        {"-7.9", -7}, {" 12 ", 12}, {"+3", 3},  {"1e3", 1000}, {"", 0},
        {"3:5", 0},   {"nan", 0},   {"inf", 0}, {"1e999", 0},  {"99999999999", 2147483647},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(toInt(text), value) << text;
    EXPECT_EQ(toInt(std::numeric_limits<double>::infinity()), 0);
}

TEST(Strings, MalformedUtf8IsReplacedAndLengthsCountSurrogatePairs) {
    EXPECT_EQ(encodeUtf8(decodeUtf8("aé枫🍁")), "aé枫🍁");
    // The first three characters take one UTF-16 unit each and the last, beyond U+FFFF, takes two:
    // 3 + 2 = 5.
    EXPECT_EQ(utf16Length("aé枫🍁"), 5);
    // The sequence that breaks off before z costs one replacement and leaves the z itself alone.
    // The overlong C0 80 becomes one more, and the stray FF another.
    EXPECT_EQ(decodeUtf8("\xE6\x9Ez\xC0\x80\xFF"), U"\uFFFDz\uFFFD\uFFFD");
}

TEST(Codecs, PackedDataComesBackWholeOrNotAtAll) {
    using Unpack = std::function<std::optional<std::string>(std::string_view, std::size_t)>;
    const std::string data(100'000, 'v');
    const Unpack firstEntry = [](std::string_view bytes, std::size_t limit) {
        const auto entries = unzip(bytes, limit);
        return entries ? std::optional(entries->at(0).bytes) : std::nullopt;
    };
    const std::pair<std::string, Unpack> codecs[] = {{lzmaCompress(data), lzmaDecompress},
                                                     {zlibCompress(data), zlibDecompress},
                                                     {zip({{"a", data}}), firstEntry}};
    for (const auto& [packed, unpack] : codecs) {
        EXPECT_EQ(unpack(packed, data.size()), data);
        // The limit is exact: the full size passes and one byte less is refused, so packed input
        // cannot swell beyond what the caller allows.
        EXPECT_FALSE(unpack(packed, data.size() - 1));
        // Cuts the packed data at each possible length, the empty one included. A cut must give
        // nothing at all, not the part that could still be unpacked.
        for (std::size_t cut = 0; cut < packed.size(); ++cut)
            EXPECT_FALSE(unpack(packed.substr(0, cut), 1 << 20));
    }
    // The limit holds for the entries together: each of these would fit alone, but the two need
    // twice as much.
    EXPECT_FALSE(unzip(zip({{"a", data}, {"b", data}}), data.size()));
    EXPECT_TRUE(unzip(zip({}), 0).value().empty());
    EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Bitmap, APngKeepsItsPixelsAndOneThatClaimsAHugeSizeIsRefused) {
    const Bitmap bitmap{2, 1, {1, 2, 3, 4, 250, 251, 252, 255}};
    std::string png = bitmap.encodePng();
    EXPECT_EQ(Bitmap::decode(png).value().pixels, bitmap.pixels);
    // In a PNG the width fills bytes 16 to 19, high byte first, so a 1 at 17 turns the width of 2
    // into 65538 with data for two pixels behind it.
    png[17] = 1;
    EXPECT_FALSE(Bitmap::decode(png));
}

TEST(Files, NoNameLeavesThePackageOrThePrivateFolder) {
    const TemporaryFolder outside;
    fs::create_directories(outside.path() / "package/sound");
    replaceFile(outside.path() / "secret", "secret");
    // The secret lies one level above both the package and the storage's files folder, so a name
    // that did get out would find a real file and the test would notice.
    Headless device({.packageFolder = outside.path() / "package", .dataFolder = outside.path()});

    const std::string names[] = {"../secret", "sound/../../secret", outside.path() / "secret", "", ".."};
    for (const auto& name : names) {
        EXPECT_FALSE(platform().package.read(name)) << name;
        EXPECT_FALSE(platform().storage.read(name)) << name;
        EXPECT_THROW(platform().storage.write(name, "x"), std::runtime_error) << name;
    }
    EXPECT_EQ(readFile(outside.path() / "secret"), "secret");
}

TEST(Files, WhatIsStoredIsPrivateAndAnUnreadableStoreIsSetAside) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "stores/saved.json";
    {
        Headless device({.dataFolder = folder.path()});
        platform().storage.write("table.txt", "rows");
        platform().storage.store("saved").set("key", "值");
        platform().storage.store("saved").flush();
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        // Masks off the owner's bits; whatever is left would let others in. Folders are checked
        // along with the files.
        EXPECT_EQ(entry.status().permissions() & ~fs::perms::owner_all, fs::perms::none) << entry;
    }
    EXPECT_EQ(KeyValueStore(file).get("key"), "值");

    replaceFile(file, "{\"key\": ");
    const KeyValueStore fresh(file);
    // Writing the new, empty store must not destroy the damaged text, which has to be found under
    // the other name afterwards.
    fresh.flush();
    EXPECT_FALSE(fresh.get("key"));
    EXPECT_EQ(readFile(file.string() + ".unreadable-1"), "{\"key\": ");
}

// A reader that opened the old file goes on reading it whole, and no temporary file is left.
TEST(Files, AFileIsReplacedInOneStep) {
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "saved";
    replaceFile(file, "old");
    std::ifstream reader(file);
    replaceFile(file, "new");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old");
    EXPECT_EQ(readFile(file), "new");
    // A missing folder is an error and is not created on the way.
    EXPECT_THROW(replaceFile(folder.path() / "none/saved", "x"), std::system_error);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

// A picture that a tool saves is for others to see; the game's own files stay the player's.
TEST(Files, WhatAToolSavesFollowsTheUmaskAndWhatTheGameStoresDoesNot) {
    const TemporaryFolder folder;
    const auto mode = [&](const fs::path& name) {
        return fmt::format("{:o}", static_cast<unsigned>(fs::status(folder.path() / name).permissions()));
    };
    // The umask belongs to the whole process, so the old one is kept and put back at the end for
    // the tests that follow.
    const mode_t before = ::umask(022);
    {
        Headless device(
            {.device = {.screen = {240, 240}}, .realGl = true, .dataFolder = folder.path() / "data"});
        device.saveScreenshot(folder.path() / "shot.png");
        platform().storage.write("table.txt", "rows");
    }
    replaceFile(folder.path() / "kept", "private");
    replaceFile(folder.path() / "made", "private");
    // The umask takes its bits from 666: 022 leaves 644 and 077 leaves 600. The file was private
    // before, so its old mode must not carry over.
    replaceFile(folder.path() / "made", "shared", Readers::umask);
    ::umask(077);
    replaceFile(folder.path() / "strict", "shared", Readers::umask);
    ::umask(before);

    EXPECT_EQ(mode("shot.png"), "644");
    EXPECT_EQ(mode("data/files/table.txt"), "600");
    EXPECT_EQ(mode("kept"), "600");
    EXPECT_EQ(mode("made"), "644") << "a private file that a tool writes over";
    EXPECT_EQ(mode("strict"), "600");
    EXPECT_EQ(readFile(folder.path() / "made"), "shared");
}

TEST(Http, OnlyWebAddressesAreFetchedAndNeverInsideTheCall) {
    Headless device;
    std::vector<bool> results;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "http://127.0.0.1:1/"}) {
        platform().http.send(Owner::app(), {url},
                             [&](const HttpResponse& reply) { results.push_back(reply.ok); });
    }
    // Even an address refused outright is answered later, from the loop, so a caller need not
    // expect its callback before send() returns.
    EXPECT_TRUE(results.empty());
    device.run(100);
    EXPECT_THAT(results, testing::ElementsAre(false, false, false));
}

}  // namespace
}  // namespace vantor
