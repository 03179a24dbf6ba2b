/*
 * Draws small scenes through the stage and compares single pixels of the frame with values worked
 * out by hand. Nodes go under root, expectPixels() takes points with their colours, and what
 * nothing covers is black. The counters for batches and clears are read after a frame has been
 * drawn, since they tell how it was drawn and not just what it shows. Many scenes use a picture
 * with two differently coloured halves, so that a shift, a cut or a mirrored texture shows in a
 * pixel or two.
 */
#include "platform/render/GlRenderer.h"

#include <numbers>

#include "tests/platform/Pixels.h"

namespace vantor {
namespace {

using namespace std::string_literals;

// Each row of five gives one output channel from red, green, blue, alpha and a constant. Here the
// three colours get the same weighted sum and alpha passes through.
constexpr ColorMatrix grey{.3f, .59f, .11f, 0, 0, .3f, .59f, .11f, 0, 0,
                           .3f, .59f, .11f, 0, 0, 0,   0,    0,    1, 0};
// The constant is in units of 0 to 255, so each colour becomes 255 minus itself.
constexpr ColorMatrix inverted{-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0};

class Drawing : public GlTest {
protected:
    static std::shared_ptr<Shape> box(Node& parent, Rect rect, Color color = {white}) {
        auto shape = parent.place<Shape>({});
        shape->fillRect(rect, color);
        return shape;
    }

    // 20 x 20, with a left and a right half in 0xRRGGBBAA.
    Region halves(std::uint32_t left, std::uint32_t right, TextureOptions options = {}) {
        Bitmap bitmap{20, 20};
        // The four shifts write red, green, blue and alpha in that order; storing into a byte
        // keeps just the lowest eight bits.
        for (int i = 0; i < 20 * 20; ++i)
            for (const int shift : {24, 16, 8, 0})
                bitmap.pixels.push_back((i % 20 < 10 ? left : right) >> shift);
        return Region::whole(gl.createTexture(bitmap, options));
    }

    // A cast to a reference throws if the stage runs on another renderer, so no test goes on
    // without the real one.
    GlRenderer& gl = dynamic_cast<GlRenderer&>(platform().renderer);
};

// Alpha 0x80 is 128 of 255: red over blue gives 128 red and 127 blue, and over black 128 red
// alone. A clear texel leaves blue as it was, whatever colour it holds. At a texture scale of 2
// the 20 texels take 10 units, so 98 is still green and 101 is past the edge.
TEST_F(Drawing, BlendsTexturesAndFillsByTheirAlpha) {
    box(root, {0, 0, 200, 10}, {blue});
    root.place<Image>({0, 0}, halves(0xFF000080, 0x00FF0000));
    root.place<Image>({30, 0}, halves(0xFF0000FF, 0x00FF00FF))->alpha = 0.5;
    box(root, {60, 0, 20, 20}, {white, 0.5});
    root.place<Image>({90, 0}, halves(0xFF0000FF, 0x00FF00FF, {.scale = 2}));
    expectPixels({{5, 5, 0x80007F},
                  {5, 15, 0x800000},
                  {15, 5, blue},
                  {45, 5, 0x008080},
                  {65, 5, 0x8080FF},
                  {92, 5, red},
                  {98, 5, green},
                  {101, 5, blue}});
}

TEST_F(Drawing, MagnifiedEdgesDoNotPickUpTheColourOfClearTexels) {
    root.place<Image>({}, halves(0xFF0000FF, 0x00FF0000))->setScale(10);
    // The centre of pixel 100 falls at texel 10.05, which takes 0.45 of the red texel and 0.55 of
    // the clear one: 0.45 x 255 = 115 or 0x73. Any green would mean that colours were mixed before
    // being weighted by alpha.
    expectPixels({{100, 50, 0x730000}});
}

TEST_F(Drawing, ASmallRegionDrawnTexelForPixelLandsOnWholePixels) {
    // A strip of columns, each another colour, cut into regions four texels wide.
    Bitmap bitmap{20, 4};
    for (int i = 0; i < 20 * 4; ++i) {
        const int column = i % 20;
        bitmap.pixels.insert(bitmap.pixels.end(), {static_cast<std::uint8_t>(column * 12),
                                                   static_cast<std::uint8_t>(255 - column * 12),
                                                   static_cast<std::uint8_t>(column % 2 * 255), 255});
    }
    const auto atlas = gl.createTexture(bitmap, {});
    // Columns 5 to 8 lie between others in the atlas, so sampling that is off by part of a texel
    // brings in a neighbour. Blue jumps between 0 and 255 from column to column to make that
    // plain.
    const Region digit{atlas, {5, 0, 4, 4}};
    const auto texel = [&](int column) { return pixel(bitmap, column, 0); };
    struct Case {
        const char* what;
        Point at;
        double scaleX;
        Point topLeft;  // the pixel where it lands
    };
    // Halves round up: 10.5 goes to 11. Mirrored, the picture runs left from 50.5 to 46.5, so it
    // starts at 47 and shows column 8 first.
    for (const auto& [what, at, scaleX, topLeft] :
         {Case{"half a pixel off", {10.5, 20.5}, 1, {11, 21}},
          Case{"a quarter off", {30.25, 20.75}, 1, {30, 21}}, Case{"mirrored", {50.5, 20.5}, -1, {47, 21}}}) {
        root.removeChildren();
        root.place<Image>(at, digit)->scaleX = scaleX;
        // Smoothed beside it, from the same atlas: one batch for both.
        root.place<Image>({100.3, 100.3}, digit)->setScale(2.5);
        const Bitmap frame = device.screenshot();
        const int left = toInt(topLeft.x), top = toInt(topLeft.y);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(pixel(frame, left + k, top + 1), texel(scaleX > 0 ? 5 + k : 8 - k))
                << what << ", " << k;
        // The four pixels just outside must be black, or the picture has been smeared over a fifth
        // column or row.
        EXPECT_EQ(pixel(frame, left - 1, top + 1), black) << what;
        EXPECT_EQ(pixel(frame, left + 4, top + 1), black) << what;
        EXPECT_EQ(pixel(frame, left, top - 1), black) << what;
        EXPECT_EQ(pixel(frame, left, top + 4), black) << what;
        EXPECT_EQ(gl.batchCount(), 1) << what;
    }
}

TEST_F(Drawing, MasksNestAndLeaveNothingBehind) {
    const auto outer = root.place({});
    const auto inner = box(*outer, {0, 0, 480, 240}, {red});
    box(*outer, {0, 80, 480, 10}, {green});
    const auto rounded = root.place<Shape>({});
    // Its fill has alpha 0 and still masks: a shape counts by its outline. The image further down
    // counts by its alpha, and there 0x20 is too faint to let anything through.
    rounded->fillRoundRect({0, 0, 100, 100}, 60, {white, 0});
    outer->setMask(rounded);
    // The inner mask spans x 50 to 150 and the outer ends at 100, so red shows at 70 but neither
    // at 30 nor at 120. The green box has only the outer one and does show at 30.
    inner->setMask(box(root, {50, 0, 100, 50}));
    // A later mask over the same ground must not see the earlier ones.
    const auto holed = root.place<Image>({40, 55}, halves(0xFFFFFFFF, 0xFFFFFF20));
    box(root, {0, 0, 480, 240}, {blue})->setMask(holed);
    expectPixels({{70, 30, red},
                  {30, 30, black},
                  {120, 30, black},
                  {98, 1, black},
                  {30, 85, green},
                  {120, 85, black},
                  {45, 60, blue},
                  {55, 60, black}});
}

TEST_F(Drawing, ClipsNestAndTurn) {
    const auto outer = root.place({10, 10});
    outer->setClipRect(Rect{0, 0, 50, 50});
    box(*outer, {-99, -99, 300, 300}, {red})->setClipRect(Rect{20, -5, 100, 30});
    // The outer clip covers 10 to 60 on both axes, the inner one 30 to 130 across and 5 to 35
    // down. Both together leave 30 to 60 and 10 to 35.
    EXPECT_EQ(inked(device.screenshot()), (Rect{30, 10, 30, 25}));

    const auto turned = box(root, {-99, -99, 200, 200}, {green});
    turned->moveTo({200, 100});
    turned->rotation = std::numbers::pi / 4;
    turned->setClipRect(Rect{-20, -20, 40, 40});
    // Turned by an eighth, the square of half side 20 reaches 28.3 along the axes, so 25 to the
    // right is inside. 18 right and 18 down is outside, though the square before turning would
    // hold it.
    expectPixels({{225, 100, green}, {218, 118, black}});
}

// Draws each scene twice, without and with the clip. Inside the clip the frames must agree pixel
// for pixel, outside there must be black. The edges are rounded to whole pixels: 100.3 + 20.4 =
// 120.7 starts at 121.
TEST_F(Drawing, AClipShowsThePictureAsDrawnWithinItsWholePixelsAndNothingElse) {
    // Eight by eight texels, each another colour, so that smooth sampling varies across a cut.
    Bitmap bitmap{8, 8};
    for (int i = 0; i < 8 * 8; ++i)
        bitmap.pixels.insert(bitmap.pixels.end(),
                             {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(255 - i * 3),
                              static_cast<std::uint8_t>(i % 8 * 30), 255});
    const Region pattern = Region::whole(gl.createTexture(bitmap, {}));
    struct Case {
        const char* what;
        Point scale;
        double rotation;
        Rect clip;  // around the picture's corner at (100.3, 50.6)
    };
    for (const auto& [what, scale, rotation, clip] :
         {Case{"cut on the left and the top", {9.3, 7.1}, 0, {20.4, 10.2, 200, 100}},
          Case{"cut on the right and the bottom", {9.3, 7.1}, 0, {-10, -10, 40.7, 30.5}},
          Case{"cut on all sides", {9.3, 7.1}, 0, {5.5, 5.5, 50, 40}},
          Case{"mirrored", {-9.3, -7.1}, 0, {-60.2, -30.8, 40, 20}},
          Case{"turned, so scissored", {9.3, 7.1}, 0.3, {0, 10, 60, 40}}}) {
        root.removeChildren();
        const auto holder = root.place({100.3, 50.6});
        const auto picture = holder->place<Image>({}, pattern);
        // Scale and rotation go on the picture and not on the holder, so the clip stays upright
        // and in screen units.
        picture->scaleX = scale.x, picture->scaleY = scale.y, picture->rotation = rotation;
        const Bitmap whole = device.screenshot();
        holder->setClipRect(clip);
        const Bitmap cut = device.screenshot();

        const Rect kept{std::round(100.3 + clip.x), std::round(50.6 + clip.y), 0, 0};
        const Point end{std::round(100.3 + clip.right()), std::round(50.6 + clip.bottom())};
        int wrong = 0, shown = 0;
        for (int y = 0; y < cut.height; ++y)
            for (int x = 0; x < cut.width; ++x) {
                const bool within = x >= kept.x && x < end.x && y >= kept.y && y < end.y;
                wrong += pixel(cut, x, y) != (within ? pixel(whole, x, y) : black);
                shown += within && pixel(cut, x, y) != black;
            }
        EXPECT_EQ(wrong, 0) << what;
        // Without this, a clip that hid everything could pass if the uncut picture were black
        // there too.
        EXPECT_GT(shown, 100) << what;
    }
}

TEST_F(Drawing, ClippedPicturesBatchWithTheirNeighbours) {
    const Region bars = halves(0xFF0000FF, 0x00FF00FF);
    for (int i = 0; i < 10; ++i) {
        const auto whole = root.place<Image>({0, i * 20.0}, bars);
        const auto fill = root.place({60.5, i * 20.0});
        const auto cut = fill->place<Image>({}, bars);
        for (const auto& bar : {whole, cut}) bar->scaleX = 2.5, bar->scaleY = 0.5;
        // In the first row the clip has no width, which must draw nothing and still not break the
        // batch.
        fill->setClipRect(Rect{0.5, 0, i * 5.0, 9});
    }
    expectPixels({{70, 128, red},
                  {88, 125, green},
                  {91, 125, black},
                  {60, 125, black},
                  {70, 129, black},
                  {40, 129, green}});
    EXPECT_EQ(gl.batchCount(), 1);
}

TEST_F(Drawing, ClearsOnlyWhatTheFrameNeeds) {
    const Region solid = halves(0xFF0000FF, 0x0000FFFF);
    // 20 x 24 = 480 and 20 x 12 = 240, so at the origin the picture fills the screen exactly.
    const auto cover = [&](Point at, double alpha = 1) {
        const auto picture = root.place<Image>(at, solid);
        picture->scaleX = 24, picture->scaleY = 12, picture->alpha = alpha;
    };
    const auto mask = [&](Node& parent) {
        box(parent, {0, 0, 40, 40}, {green})->setMask(box(parent, {10, 10, 10, 10}));
    };
    struct Case {
        const char* what;
        std::function<void()> draw;
        GlRenderer::Clears clears;
        Probe probe;  // after a frame that covered the screen in red and blue
    };
    // The colour clear may be left out only when the first thing drawn is opaque and covers the
    // whole screen. Two masks share a single stencil clear.
    for (const auto& [what, draw, clears, probe] : {
             Case{"an opaque picture over the whole screen", [&] { cover({}); }, {0, 0}, {0, 0, red}},
             Case{"one a pixel short",
                  [&] {
                      cover({1, 0});
                  },
                  {1, 0},
                  {0, 0, black}},
             Case{"one faded", [&] { cover({}, 0.99); }, {1, 0}, {0, 0, 0xFC0000}},
             Case{"one over another picture",
                  [&] {
                      box(root, {0, 0, 1, 1}), cover({});
                  },
                  {1, 0},
                  {0, 0, red}},
             Case{"nothing", [] {}, {1, 0}, {0, 0, black}},
             Case{"two masks",
                  [&] {
                      mask(root), mask(*root.place({50, 0}));
                  },
                  {1, 1},
                  {65, 15, green}},
             Case{"a mask under a blur",
                  [&] {
                      const auto blurred = root.place({100, 0});
                      mask(*blurred);
                      blurred->setFilter(Filter{.blurX = 2});
                  },
                  {1, 1},
                  {115, 15, green}},
         }) {
        root.removeChildren();
        // Leaves red and blue behind from an earlier frame. Were a needed clear skipped, the faded
        // case would give a full FF instead of 0.99 x 255 = 252 or 0xFC, and the bare column would
        // be red, not black.
        cover({});
        device.screenshot();
        root.removeChildren();
        draw();
        expectPixels({probe});
        EXPECT_EQ(gl.clears().colour, clears.colour) << what;
        EXPECT_EQ(gl.clears().stencil, clears.stencil) << what;
    }
}

TEST_F(Drawing, ColourMatricesApplyToTheirNodeAloneInnerFirst) {
    const auto greyed = root.place({});
    greyed->setFilter(Filter{grey});
    greyed->place<Image>({}, halves(0xFF0000FF, 0x00FF0080));
    box(*greyed, {30, 0, 20, 20}, {green});
    // The inner matrix puts red into the green channel, and grey then gives 0.59 x 255 = 150 or
    // 0x96. With the outer one first, the pixel would be 0x004C00.
    box(*greyed, {60, 0, 20, 20}, {red})->setFilter(Filter{ColorMatrix{0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                                                                       0, 0, 0, 0, 0, 0, 0, 0, 1, 0}});
    // The right half is clear, and inverting its colour must not make it visible.
    root.place<Image>({90, 0}, halves(0xFF0000FF, 0x00000000))->setFilter(Filter{inverted});
    box(root, {120, 0, 20, 20}, {red});
    expectPixels({{5, 5, 0x4C4C4C},
                  {15, 5, 0x4B4B4B},
                  {35, 5, 0x969696},
                  {65, 5, 0x969696},
                  {95, 5, 0x00FFFF},
                  {105, 5, black},
                  {125, 5, red}});
}

// A blur of 20 averages over 20 pixels, 10 to each side. The centre of pixel 35 is 4.5 outside the
// edge, so (10 - 4.5) / 20 x 255 = 70 or 0x46, and pixel 28 is out of reach. With blurX alone the
// row just above stays black.
TEST_F(Drawing, BlurSpreadsAlongItsAxesAndStaysInsideAMask) {
    const auto wide = box(root, {40, 40, 40, 40});
    wide->setFilter(Filter{.blurX = 20});
    const auto holder = root.place({});
    box(*holder, {140, 40, 40, 40}, {red})->setFilter(Filter{.blurX = 8, .blurY = 20});
    holder->setMask(box(root, {0, 0, 160, 240}));
    expectPixels({{60, 40, white},
                  {60, 39, black},
                  {28, 60, black},
                  {35, 60, 0x464646},
                  {84, 60, 0x464646},
                  {150, 60, red},
                  {150, 35, 0x460000},
                  {161, 60, black}});
}

TEST_F(Drawing, DrawsCompressedTextures) {
    // One block of one colour, and before it, for the second, a block of alpha 128.
    const auto size = "\0\4\0\4\0\4\0\4"s, redBlock = "\xFF\0\0\0\0\0\0\0"s;
    // The s suffix keeps the zero bytes; a plain literal would end at the first of them.
    const auto opaque = gl.createCompressedTexture("PKM 20\0\1"s + size + redBlock, {});
    const auto clear =
        gl.createCompressedTexture("PKM 20\0\3"s + size + "\x80\0\0\0\0\0\0\0"s + redBlock, {});
    root.place<Image>({0, 0}, Region::whole(opaque));
    root.place<Image>({10, 0}, Region::whole(clear));
    expectPixels({{1, 1, red}, {11, 1, 0x800000}});
    EXPECT_THROW(gl.createTexture({}, {}), std::runtime_error);
}

// The pictures differ in alpha and position but share a texture, so one batch can hold them. The
// hidden ones lie between them with another texture; unless they are dropped before batching, they
// would force a switch each time.
TEST_F(Drawing, OneTextureIsOneBatchWhateverLiesOutOfView) {
    const Region shown = halves(0xFF0000FF, 0), hidden = halves(0x00FF00FF, 0);
    for (double i = 0; i < 50; ++i) {
        root.place<Image>({i, i}, Region{shown.texture, {0, 0, 5, 5}})->alpha = 1 - i / 100;
        root.place<Image>({480 + i, 0}, hidden);
    }
    device.screenshot();
    EXPECT_EQ(gl.batchCount(), 1);
}

TEST_F(Drawing, RestorableTexturesOutliveTheirContext) {
    root.place<Image>({0, 0}, halves(0xFF0000FF, 0));
    const auto lost = root.place<Image>({20, 0}, halves(0x00FF00FF, 0, {.restorable = false}));
    const Region released = halves(0x0000FFFF, 0);
    root.place<Image>({40, 0}, released);
    box(root, {60, 0, 40, 40})->setFilter(Filter{.blurX = 4});
    // From a source rather than a copy: what the source gives now is what comes back.
    int reloads = 0;
    const auto fromSource = [&](std::uint32_t rgba) {
        return TextureOptions{.source = [&reloads, rgba]() -> std::optional<Bitmap> {
            ++reloads;
            if (!rgba) return std::nullopt;
            Bitmap again{20, 20};
            for (int i = 0; i < 20 * 20; ++i)
                for (const int shift : {24, 16, 8, 0}) again.pixels.push_back(rgba >> shift);
            return again;
        }};
    };
    root.place<Image>({100, 0}, halves(0xFF0000FF, 0xFF0000FF, fromSource(0xFFFF00FF)));
    root.place<Image>({120, 0}, halves(0xFF0000FF, 0xFF0000FF, fromSource(0)));
    expectPixels({{5, 5, red}, {25, 5, green}, {45, 5, blue}, {80, 5, white}, {105, 5, red}, {125, 5, red}});
    // While the context lives, the bitmap given at creation is used and the source is not asked.
    EXPECT_EQ(reloads, 0);

    // A released texture stays gone: the region still refers to it, but rebuild() must not bring
    // it back.
    released.texture->release();
    gl.rebuild();
    expectPixels(
        {{5, 5, red}, {25, 5, black}, {45, 5, black}, {80, 5, white}, {105, 5, 0xFFFF00}, {125, 5, black}});
    // A second frame shows that the results last, and that a source which gave nothing is not
    // asked again on each draw.
    expectPixels({{105, 5, 0xFFFF00}, {125, 5, black}});
    EXPECT_EQ(reloads, 2) << "once each, whether or not the source gives a picture";
    // The name that it had may be another texture's by now.
    root.place<Image>({20, 0}, halves(0xFFFFFFFF, 0));
    // Drops the picture's hold on the dead texture. If that deleted the old name, the white
    // picture made since could lose its own texture; a frame is drawn in between before the pixels
    // are checked.
    lost->setRegion({});
    device.screenshot();
    expectPixels({{5, 5, red}, {25, 5, white}});
}

}  // namespace
}  // namespace vantor
