/*
 * Makes the bundles that the animation tests draw, and the fixture that serves them from a
 * temporary package. The showcase configuration and its picture belong together: the element boxes
 * of one are cut from the squares painted by the other. Clips are built straight from zipped
 * entries, and errors of the device or the archive fail the test.
 */
#include "tests/anim/Bundles.h"

#include "platform/files/Files.h"
#include "platform/gaf/Archive.h"

namespace vantor {

std::string whitePng(int width, int height) {
    return Bitmap{width, height, std::vector<std::uint8_t>(width * height * 4, 255)}.encodePng();
}

gaf::Config plainConfig(int frames, std::vector<std::string> sources) {
    return {.fps = 24,
            .atlases = {{.sources = std::move(sources)}},
            .timelines = {{.frames = std::vector<gaf::Frame>(frames)}}};
}

gaf::Config showcase() {
    using namespace gaf;
    // These are indices into the parts and, below, the filters of the main timeline. A change of
    // order there needs the same change here.
    enum { red, green, framed, mask, text, blinker };
    enum { redToBlue, blur };
    const auto at = [](float x, float y, float scale = 1) { return Transform{scale, 0, 0, scale, x, y}; };

    // Boxes are in units of two texels. The first, from 1 to 11, takes texels 2 to 22 of a
    // 24-texel square, which leaves a margin against the neighbouring colour.
    const Atlas atlas{.contentScaleFactor = 2,
                      .sources = {"0.png"},
                      .elements = {{.box = {1, 1, 10, 10}},
                                   {.box = {13, 1, 10, 10}, .pivotX = 5, .pivotY = 5},
                                   {.box = {25, 1, 10, 10}, .grid = Box{3, 3, 4, 4}}}};
    // Later instances of a frame lie on top of earlier ones. The first filter's matrix drops red
    // from the red row and feeds it into the blue one, so a red picture turns blue. The second
    // frame keeps just the nested timeline, by which the tests tell the two apart.
    const Timeline main{
        .parts = {{.index = red},
                  {.index = green},
                  {.index = framed},
                  {.index = red, .isMask = true},
                  {.kind = PartKind::text},
                  {.kind = PartKind::timeline, .index = 1}},
        .texts = {{"HH", 60, 30, 20, 0xffffff, true, Align::center}},
        .filters = {{.colorMatrix = {{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}}},
                    {.blurX = 8, .blurY = 8}},
        .frames = {{{red, at(0, 0)},
                    {green, at(10, 10)},
                    {.part = red, .transform = at(20, 0), .alpha = 0.5},
                    {.part = red, .transform = at(40, 0), .filter = redToBlue},
                    {.part = red, .transform = at(70, 10), .filter = blur},
                    {red, {0, 2, -1, 0, 110, 0}},
                    {mask, at(0, 30)},
                    {.part = green, .transform = at(15, 35, 2), .mask = mask},
                    {framed, at(40, 30, 4)},
                    {blinker, at(100, 40)},
                    {text, at(0, 80)}},
                   {{blinker, at(100, 40)}}},
        .sequences = {{"key", 2, 2}}};
    // Green sits at (5, 5) because its pivot is its centre, so it covers the same 10 by 10 box as
    // red. The empty third frame shows whether the clip has run on.
    const Timeline nested{.bounds = Box{0, 0, 10, 10},
                          .parts = {{.index = red}, {.index = green}},
                          .frames = {{{red}}, {{green, at(5, 5)}}, {}}};
    return {24, {atlas}, {main, nested}};
}

std::string showcasePng() {
    // Three squares of 24 texels: red, green, and a blue frame around green.
    constexpr int side = 24;
    Bitmap image{3 * side, side};
    // Pixels are appended, so rows must be the outer loop.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < 3 * side; ++x) {
            const bool middle = x % side >= 8 && x % side < 16 && y >= 8 && y < 16;
            // The channel is the number of the square: 0 red, 1 green, 2 blue. At x 60, y 10 the
            // square is 2 and the column within it 12, which is in the middle, so green is taken
            // instead.
            const int channel = x / side == 2 && middle ? 1 : x / side;
            for (int c = 0; c < 4; ++c) image.pixels.push_back(c == channel || c == 3 ? 255 : 0);
        }
    }
    return image.encodePng();
}

// The package folder is declared before the device, so it exists by the time its path is passed
// on.
AnimationTest::AnimationTest(bool realGl) : device({.realGl = realGl, .packageFolder = package.path()}) {
    std::filesystem::create_directory_symlink(programFolder() / "package/fonts", package.path() / "fonts");
}

AnimationTest::~AnimationTest() {
    // An error reported at any time during a test fails it here, even if its own checks passed.
    EXPECT_THAT(device.errors, testing::IsEmpty());
    resetAnim();
}

void AnimationTest::addFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories((package.path() / path).parent_path());
    replaceFile(package.path() / path, bytes);
}

ClipPtr AnimationTest::clipOf(const std::vector<ZipEntry>& entries) {
    const auto fail = [](const auto& error) { ADD_FAILURE() << error.what(); };
    // Takes the first timeline, so the entries must yield at least one.
    return std::make_shared<GAFMovieClip>(gaf::Archive(zip(entries)).makeTimelines(fail).front());
}

}  // namespace vantor
