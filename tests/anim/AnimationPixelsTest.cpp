/*
 * Draws clips through the real GL renderer and compares single pixels of screenshots with the
 * colours expected there. Most tests put the showcase bundle on the stage, run the device by whole
 * frames and read spots from the latest screenshot. That screenshot is shared state: a change on
 * the stage is seen only after a new one has been taken.
 */
#include "platform/render/GlRenderer.h"
#include "platform/scene/Shape.h"
#include "tests/anim/Bundles.h"

namespace vantor {
namespace {

constexpr int black = 0, red = 0xff0000, green = 0x00ff00, blue = 0x0000ff;

class AnimationPixelsTest : public AnimationTest {
protected:
    // The very first frame comes at once, and carries no time.
    AnimationPixelsTest() : AnimationTest(true) { device.runFrames(1); }

    ClipPtr show(const ZipEntry& configuration) {
        Node& root = platform().stage.root();
        root.removeChildren();
        // A black sheet under the clip, so that a spot which the clip leaves bare reads as black.
        root.place<Shape>({})->fillRect({0, 0, 400, 400});
        auto clip = clipOf({{"0.png", showcasePng()}, configuration});
        root.addChild(clip);
        shot = device.screenshot();
        return clip;
    }
    ClipPtr show(const gaf::Config& config) { return show({"a.gaf", writeBinary(config)}); }

    int at(int x, int y) const {
        // Four bytes a pixel, row after row. The fourth is left out, so 255, 0, 0 reads as
        // 0xff0000.
        const auto* pixel = &shot.pixels[(y * shot.width + x) * 4];
        return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    }
    int afterFrames(int count, int x, int y) {
        // A count of 0 runs no frame and just takes a new picture of the stage as it stands.
        device.runFrames(count);
        shot = device.screenshot();
        return at(x, y);
    }

    Bitmap shot;
};

TEST_F(AnimationPixelsTest, AFrameShowsItsInstances) {
    show(showcase());
    // The spots follow from the transforms in showcase(). The green picture is 10 wide with its
    // pivot at 5, so at (10, 10) it covers 5 to 15: it hides the red at 7 and is absent at 17. The
    // nine-slice covers 40 to 80 at four times its size; a border stretched with it would reach
    // 52, but one that stays 3 wide leaves 48 green.
    const struct {
        const char* what;
        int x, y, colour;
    } spots[] = {
        {"a picture", 2, 2, red},
        {"a later one on top, around its pivot", 7, 7, green},
        {"at half the size of its texels", 17, 7, black},
        {"a colour matrix", 45, 5, blue},
        {"turned and stretched", 105, 17, red},
        {"inside the mask", 7, 35, green},
        {"outside the mask", 15, 35, black},
        {"the mask itself", 2, 35, black},
        {"a nine-slice border", 41, 50, blue},
        {"which keeps its width", 48, 38, green},
        {"on the far side too", 71, 61, green},
        {"up to the corner", 78, 68, blue},
        {"a nested timeline", 105, 45, red},
    };
    for (const auto& spot : spots) EXPECT_EQ(at(spot.x, spot.y), spot.colour) << spot.what;
    EXPECT_NEAR(at(25, 5) >> 16, 128, 2) << "half transparent";
    // The blurred picture starts at x 70, so red at 68 can come only from the blur.
    EXPECT_THAT(at(68, 15) >> 16, testing::AllOf(testing::Gt(20), testing::Lt(128))) << "blurred outward";

    int lit = 0;
    // Counts lit pixels along one row through the letters, which does not depend on their exact
    // shapes.
    for (int x = 0; x < 60; ++x) lit += at(x, 90) != black;
    EXPECT_GT(lit, 4) << "text";
    EXPECT_EQ(at(5, 90), black) << "centred";
}

TEST_F(AnimationPixelsTest, AllFormsDrawTheSamePixels) {
    show(showcase());
    const auto expected = shot.pixels;
    // The same configuration in its other two forms has to match the binary one in every pixel of
    // the screenshot.
    show({"a.gaf", writeCompressed(showcase())});
    EXPECT_TRUE(shot.pixels == expected);
    show({"a.json", writeJson(showcase())});
    EXPECT_TRUE(shot.pixels == expected);
}

TEST_F(AnimationPixelsTest, ANestedClipPlaysByItselfAndThenFollowsItsParent) {
    const auto clip = show(showcase());
    EXPECT_EQ(afterFrames(1, 105, 45), green);
    clip->gotoAndStop(2);
    // The nested clip's third frame is empty, so green here shows that it has stopped along with
    // its parent.
    EXPECT_EQ(afterFrames(1, 105, 45), green);
    EXPECT_EQ(at(2, 2), black);
    // The second frame holds nothing but the nested clip, whose 10 by 10 box is placed at (100,
    // 40).
    EXPECT_EQ(clip->localBounds(), (Rect{100, 40, 10, 10}));

    clip->setReverse(true);
    clip->play();
    EXPECT_EQ(afterFrames(1, 105, 45), red);
    clip->dispose();
    EXPECT_EQ(afterFrames(0, 105, 45), black);
}

TEST_F(AnimationPixelsTest, TheAtlasScaleMovesPartsAndCullingSparesWhatReachesTheScreen) {
    auto config = showcase();
    config.atlases[0].scale = 2;
    config.timelines[0].bounds = gaf::Box{0, 0, 5, 5};
    const auto clip = show(config);
    // The scale doubles the blue picture's place from 40 to 80, and the declared width from 5 to
    // 10.
    EXPECT_EQ(at(85, 5), blue);
    EXPECT_EQ(clip->width(), 10);

    // The nested clip's place doubles to (200, 80), so this shift brings it to the left edge of
    // the screen. The declared bounds then lie wholly outside, and culling by them alone would
    // lose it.
    clip->x = -200;
    EXPECT_EQ(afterFrames(0, 5, 85), red);
}

TEST_F(AnimationPixelsTest, ACompressedAtlasDraws) {
    using namespace std::string_literals;
    gaf::Config config = plainConfig(1, {"0.png"});
    config.atlases[0].elements = {{.box = {0, 0, 4, 4}}};
    config.timelines[0] = {.parts = {{}}, .frames = {{{}}}};
    // One block of ETC2 RGB, red all over but for the smallest step of brightness.
    const auto pkm = "PKM 20\0\1\0\4\0\4\0\4\0\4"s + "\xff\0\0\0\0\0\0\0"s;
    // The configuration names 0.png while the bundle holds atlas/0.PKM, so the source must be
    // found despite another folder and extension.
    platform().stage.root().addChild(clipOf({{"atlas/0.PKM", pkm}, {"a.gaf", writeBinary(config)}}));
    EXPECT_EQ(afterFrames(0, 2, 2), 0xff0202);
}

TEST_F(AnimationPixelsTest, AClipFileLoopsTakesTapsAndIsDecodedOnce) {
    Node& root = platform().stage.root();
    const auto load = [&](const char* path) {
        platform().clipFiles.load(root, path, [&](NodePtr clip) { root.addChild(clip); });
        device.run(1);
    };
    addFile("image/s/bar", zip({{"0.png", showcasePng()}, {"bar.gaf", writeBinary(showcase())}}));
    addFile("image/s/broken", "PK");
    load("image/s/broken");
    load("image/s/absent");
    // Neither the broken file nor the absent one may call back with a clip.
    EXPECT_TRUE(root.children().empty());

    load("image/s/bar");
    int clicks = 0;
    root.on().click = [&](auto&) { ++clicks; };
    device.tap({5, 5});
    // Nothing is drawn at x 500, so this tap must not count.
    device.tap({500, 5});
    EXPECT_EQ(clicks, 1);
    // Only the first of the two frames has red at (2, 2), so it goes and comes back as the clip
    // loops.
    EXPECT_NE(afterFrames(1, 2, 2), red);
    EXPECT_EQ(afterFrames(1, 2, 2), red);

    // With the file now empty, a second clip can come only from what was decoded before.
    addFile("image/s/bar", "");
    load("image/s/bar");
    EXPECT_EQ(root.children().size(), 2U);
}

// The atlas is not kept as a picture beside its texture: it comes back from the bundle's file.
TEST_F(AnimationPixelsTest, AnAtlasIsReadAgainAfterALostContext) {
    Node& root = platform().stage.root();
    addFile("image/s/bar", zip({{"0.png", showcasePng()}, {"bar.gaf", writeBinary(showcase())}}));
    platform().clipFiles.load(root, "image/s/bar", [&](NodePtr clip) { root.addChild(clip); });
    device.run(1);
    ASSERT_EQ(afterFrames(2, 2, 2), red);

    const int reads = platform().package.readCount();
    dynamic_cast<GlRenderer&>(platform().renderer).rebuild();
    EXPECT_EQ(afterFrames(0, 2, 2), red);
    // The second picture must draw from the restored texture: one read has to serve both.
    EXPECT_EQ(afterFrames(0, 2, 2), red);
    EXPECT_EQ(platform().package.readCount() - reads, 1);
}

}  // namespace
}  // namespace vantor
