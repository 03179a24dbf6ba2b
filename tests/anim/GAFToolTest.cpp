/*
 * Loads small zip bundles on a simulated device and checks what is left behind: the static tables
 * of BundleCache, the timeline registry, the traces and the textures held by the renderer. A tool
 * starts on construction and finishes as the device's loop turns, so the tests start one, let
 * simulated time pass and then look. After a failed or abandoned load, nothing of the unfinished
 * bundle may remain.
 */
#include "anim/GAFTool.h"

#include "platform/render/NullRenderer.h"
#include "shell/AlertUI.h"
#include "shell/Reset.h"
#include "shell/UiUtil.h"
#include "tests/anim/Bundles.h"
#include "tests/support/Timelines.h"

namespace vantor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

ZipEntry timeline(const std::string& name, std::vector<std::string> sources = {}) {
    const auto config = plainConfig(2, std::move(sources));
    return {name, name.ends_with(".json") ? writeJson(config) : writeBinary(config)};
}

bool isRegistered(const std::string& id) {
    return GAFTimelinesManager::getGAFMovieClip(id) != nullptr;
}

class GAFToolTest : public AnimationTest {
protected:
    ~GAFToolTest() override { resetShell(); }

    void start(std::vector<std::string> names) {
        progress.clear();
        completions = 0;
        tool.emplace([this] { ++completions; }, std::move(names),
                     [this](double p) { progress.push_back(p); });
    }
    // True only if the completion came exactly once within 500 simulated milliseconds. A chain
    // that stops gives false, just as one that completes twice would.
    bool load(std::vector<std::string> names) {
        start(std::move(names));
        device.run(500);
        return completions == 1;
    }
    static void expectNothingLoaded() {
        EXPECT_EQ(BundleCache::GPU_NUM, 0);
        EXPECT_THAT(BundleCache::gafFile, IsEmpty());
        EXPECT_THAT(BundleCache::gafGpuNUm, IsEmpty());
        EXPECT_THAT(BundleCache::gafTimeLine, IsEmpty());
        EXPECT_THAT(BundleCache::gafTextures, IsEmpty());
        EXPECT_FALSE(isRegistered("good"));
        EXPECT_EQ(dynamic_cast<NullRenderer&>(platform().renderer).texturesHeld(), 0U);
    }

    std::optional<GAFTool> tool;
    std::vector<double> progress;
    int completions = 0;
};

TEST_F(GAFToolTest, LoadsWhatIsMissingAndReportsProgressBetweenBundles) {
    for (const std::string id : {"a", "b", "c", "d"}) addBundle(id, {timeline(id + ".gaf")});
    ASSERT_TRUE(load({"b.zip"}));
    EXPECT_THAT(progress, IsEmpty());

    // Bundle b now holds bytes that are no zip, so reading it again would break the chain. It
    // still counts as one step of four: 25, 50 and 75 come after the first three bundles, and the
    // last is left to the completion.
    addFile("image/g/b", "not read again");
    ASSERT_TRUE(load({"a.zip", "b.zip", "c.zip", "d.zip"}));
    EXPECT_THAT(progress, ElementsAre(25, 50, 75));
    EXPECT_THAT(BundleCache::gafFile, ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(device.traces, testing::IsSupersetOf({"have---gaf zip :b", "need load gaf zip :c"}));

    // With the bundle cached, the completion still waits for the loop. Called from within the
    // constructor, it would run before `tool` holds its value.
    start({"a.zip"});
    EXPECT_EQ(completions, 0);
}

TEST_F(GAFToolTest, RegistersByNameWithConfigurations40MsApart) {
    addBundle("one", {timeline("z.gaf"), timeline("y.gaf")});
    // From "one" just the first configuration is taken, from "bun_all" several. The id is the file
    // name without its directory and last extension, so "x/run.v2.json" gives "run.v2". LOUD.GAF
    // gives no id, and 0.PNG, which holds no picture, breaks nothing.
    addBundle("bun_all", {timeline("x/run.v2.json"),
                          timeline("LOUD.GAF"),
                          {"notes.txt", "?"},
                          {"0.PNG", "?"},
                          timeline("wait.gaf"),
                          timeline("dead.gaf")});
    start({"one.zip", "bun_all.zip"});
    ASSERT_TRUE(device.runUntil([&] { return completions > 0; }));
    EXPECT_EQ(platform().loop.now(), 3 * 40);
    EXPECT_THAT(BundleCache::gafTimeLine["one"], ElementsAre("z"));
    EXPECT_THAT(BundleCache::gafTimeLine["bun_all"], ElementsAre("run.v2", "wait", "dead"));
    EXPECT_TRUE(isRegistered("dead"));
    EXPECT_FALSE(isRegistered("y"));
}

TEST_F(GAFToolTest, CountsBitmapsAndEvictionGivesTheirCostBack) {
    // A cost of 1 stands for 512 x 512 texels, so this bundle costs 1 + 0.5 and the 256 x 256
    // image of "unused" 0.25. The packed image adds nothing, which leaves 1.75.
    addBundle("big", {{"0.png", whitePng(512, 512)},
                      {"art/1.png", whitePng(512, 256)},
                      timeline("big.gaf", {"0.png", "1.png", gaf::noAtlas})});
    addBundle("unused", {{"0.png", whitePng(256, 256)}, timeline("unused.gaf")});
    addBundle("packed", {{"0.Pkm", std::string("PKM 20\0\1\0\4\0\4\0\4\0\4________", 24)},
                         timeline("packed.gaf", {"0.png"})});
    ASSERT_TRUE(load({"big.zip", "unused.zip", "packed.zip"}));
    EXPECT_THAT(device.traces, testing::Not(Contains(HasSubstr("error"))));
    EXPECT_EQ(BundleCache::GPU_NUM, 1.75);
    EXPECT_EQ(BundleCache::gafGpuNUm["big"], 1.5);
    ASSERT_THAT(BundleCache::gafTextures, ElementsAre(testing::Key("big")));
    const TexturePtr last = BundleCache::gafTextures["big"];
    EXPECT_EQ(last->texels(), (Size{512, 256}));

    // The list names what to keep, and a name that was never loaded changes nothing. "big" gives
    // back its 1.5, and its texture is released although `last` still holds a pointer to it.
    BundleCache::checkAndDisposeGaf({"unused.zip", "other.zip"});
    EXPECT_EQ(BundleCache::GPU_NUM, 0.25);
    EXPECT_THAT(BundleCache::gafFile, ElementsAre("unused"));
    EXPECT_TRUE(last->released());
    EXPECT_FALSE(isRegistered("big"));

    ASSERT_TRUE(load({"big.zip"}));
    EXPECT_EQ(BundleCache::GPU_NUM, 1.75);
    BundleCache::checkAndDisposeGaf({});
    expectNothingLoaded();
}

TEST_F(GAFToolTest, AMissingBundleShowsAToastAndIsTriedAgainLater) {
    addBundle("good", {timeline("good.gaf")});
    UiUtil::topui = &platform().stage.root();
    EXPECT_FALSE(load({"late.zip", "good.zip"}));
    const auto toast = find<AlertUI>(platform().stage.root());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), "缺少文件-late.zip");
    EXPECT_THAT(device.traces, Contains(HasSubstr("IOErrorEvent")));
    expectNothingLoaded();

    addBundle("late", {timeline("late.gaf")});
    EXPECT_TRUE(load({"late.zip", "good.zip"}));
}

TEST_F(GAFToolTest, AMissingAtlasIsLoggedAndTheChainGoesOn) {
    addBundle("a", {timeline("a.gaf", {"gone.png"})});
    EXPECT_TRUE(load({"a.zip"}));
    EXPECT_THAT(device.traces,
                Contains("load gaf zip error:There is no texture atlas file 'gone.png' in zip"));
    EXPECT_TRUE(isRegistered("a"));
}

TEST_F(GAFToolTest, ABrokenBundleStopsTheChainAndLeavesNothing) {
    const ZipEntry png{"0.png", whitePng(64, 64)}, good = timeline("good.gaf", {"0.png"});
    // `thrown` marks the failures that also arrive in device.errors; the others appear in the
    // traces alone. In several cases a sound image and timeline precede the fault, so a partly
    // loaded bundle has to be undone.
    const struct {
        std::string bytes;
        const char* line;
        bool thrown = false;
    } cases[] = {
        {zip({png, good}).substr(0, 100), "load gaf zip error:onParseError"},
        {zip({png, good, {"1.png", "text"}}), "load gaf zip error:onParseError"},
        {"PK\5\6" + std::string(18, '\0'), "load gaf zip error:zero file count in zip"},
        {zip({png, good, {"bad.gaf", "FAG"}}), "load gaf zip error:bad:"},
        {zip({png, good, {"1.pkm", "PKM"}, timeline("b.gaf", {"1.png"})}), "load gaf zip error:1.png:"},
        {zip({png}), "No animations found.", true},
        {zip({png, good, timeline("good.json")}), "More then one timeline use id: 'good::0'", true},
        {zip({png, good, timeline("taken.gaf")}), "already exist in collection. Timeline ID: taken", true},
    };
    // This id is taken before any bundle loads. The last case collides with it, and undoing that
    // bundle must leave the earlier timeline with its 7 frames.
    registerTimeline("taken", 7);
    addBundle("next", {timeline("next.gaf")});
    for (const auto& each : cases) {
        SCOPED_TRACE(each.line);
        addFile("image/g/bun_bad", each.bytes);
        device.traces.clear();
        EXPECT_FALSE(load({"bun_bad.zip", "next.zip"}));
        EXPECT_THAT(progress, IsEmpty());
        EXPECT_THAT(device.traces, Contains(HasSubstr(each.line)));
        EXPECT_EQ(std::exchange(device.errors, {}).size(), each.thrown ? 1U : 0U);
        expectNothingLoaded();
    }
    EXPECT_EQ(GAFTimelinesManager::getGAFMovieClip("taken")->totalFrames(), 7);
}

TEST_F(GAFToolTest, MayBeAbandonedAtAnyTime) {
    addBundle("bun_a", {{"0.png", whitePng(64, 64)}, timeline("good.gaf", {"0.png"}), timeline("b.gaf")});
    // At 0 ms the tool goes before the loop has turned, at 20 ms between two configurations, which
    // are 40 ms apart.
    for (const double ms : {0, 20}) {
        start({"bun_a.zip"});
        if (ms > 0) device.run(ms);
        tool.reset();
        device.run(500);
        EXPECT_EQ(completions, 0);
        expectNothingLoaded();
    }

    addBundle("c", {timeline("c.gaf")});
    const auto abandon = [this](auto...) { tool.reset(); };
    // Here the tool is destroyed from its own progress callback. The finished bundle stays, and
    // "c" is not loaded. Below, the same happens in the completion callback.
    tool.emplace(Callback(), std::vector<std::string>{"bun_a.zip", "c.zip"}, abandon);
    device.run(500);
    EXPECT_THAT(BundleCache::gafFile, ElementsAre("bun_a"));
    tool.emplace(abandon, std::vector<std::string>{"c.zip"});
    device.run(500);
    EXPECT_FALSE(tool);
}

}  // namespace
}  // namespace vantor
