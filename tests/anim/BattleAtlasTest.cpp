/*
 * Checks the loader of the battle atlases and the pictures cut from them. A helper writes small
 * atlases into the test's package; the loader then puts them into the shared BundleCache, where
 * the tests and GameImg look them up by name.
 */
#include "anim/BitmapAtlasTool.h"
#include "anim/GameImg.h"
#include "tests/anim/Bundles.h"

namespace vantor {
namespace {

class BattleAtlasTest : public AnimationTest {
protected:
    void addAtlas(const std::string& name) {
        addFile("image/ui/" + name + ".png", whitePng(64, 64));
        addFile("image/ui/" + name + ".xml",
                R"(<TextureAtlas><SubTexture name="gui" x="2" y="2" width="20" height="30"/>
                 <SubTexture name="sharp" x="0" y="0" width="40" height="60" density="2"/>
                 <SubTexture name="odd" x="0" y="0" width="20" height="30" density="0"/></TextureAtlas>)");
    }
    // How often the loader calls back.
    int load(std::vector<std::string> names) {
        int calls = 0;
        // The loader has to stay alive while the device runs, since its work is done there.
        const BitmapAtlasTool tool([&] { ++calls; }, std::move(names));
        device.run(10);
        return calls;
    }
};

TEST_F(BattleAtlasTest, LoadsInTurnAndStopsAtAFileThatIsMissingOrBroken) {
    addAtlas("all");
    addAtlas("more");
    for (const char* extension : {".png", ".xml"}) {
        const auto path = std::string("image/ui/bad") + extension;
        // Writes both files afresh, so that just one of them is bad in each round, first broken
        // and then removed.
        addAtlas("bad");
        addFile(path, "<");
        EXPECT_EQ(load({"all", "bad", "more"}), 0);
        std::filesystem::remove(package.path() / path);
        EXPECT_EQ(load({"all", "bad", "more"}), 0);
    }
    EXPECT_FALSE(BundleCache::sAssets.atlas("bad"));
    // It comes after the bad one in the list, so it must not have been reached.
    EXPECT_FALSE(BundleCache::sAssets.atlas("more"));

    EXPECT_EQ(load({"all", "more"}), 1);
    EXPECT_TRUE(BundleCache::sAssets.atlas("more"));
}

TEST_F(BattleAtlasTest, AGameImgTakesItsFlagsWhenItIsAdded) {
    addAtlas("all");
    load({"all"});
    // The plain region is 20 by 30, so centring moves it by -10 and -15, while buttom moves it up
    // by the full 30 and leaves x to the other flag. The sharp region's 40 by 60 texels at density
    // 2 give the same size, and a density of 0 has to count as 1.
    const struct {
        const char* region;
        bool center, buttom;
        Rect bounds;
    } cases[] = {
        {"gui", true, false, {-10, -15, 20, 30}},
        {"gui", true, true, {-10, -30, 20, 30}},
        {"gui", false, true, {0, -30, 20, 30}},
        {"gui", false, false, {0, 0, 20, 30}},
        {"sharp", true, true, {-10, -30, 20, 30}},
        {"odd", false, false, {0, 0, 20, 30}},
        {"unknown", true, false, {}},
    };
    for (const auto& each : cases) {
        const auto picture = std::make_shared<GameImg>(each.region);
        // Set after construction but before addChild, which is when they take effect.
        picture->center = each.center;
        picture->buttom = each.buttom;
        platform().stage.root().addChild(picture);
        EXPECT_EQ(picture->localBounds(), each.bounds);
    }
}

}  // namespace
}  // namespace vantor
