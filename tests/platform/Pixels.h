// Looking at what real GL has drawn.
#pragma once

#include <gmock/gmock.h>

#include "platform/scene/Image.h"
#include "platform/scene/Shape.h"
#include "tools/harness/Headless.h"

namespace vantor {

constexpr std::uint32_t black = 0, white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;

// Packs a pixel as 0xRRGGBB and ignores its fourth byte. at() throws past the end of the bitmap,
// but x is not held to the width: a larger x runs on into the following rows.
inline std::uint32_t pixel(const Bitmap& bitmap, int x, int y) {
    const std::uint8_t* rgb = &bitmap.pixels.at(4 * (y * bitmap.width + x));
    return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

// Each channel is compared by itself: by default 0x808080 is like 0x838383 but not like 0x848484.
inline bool alike(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (const int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

// Around the pixels that are not black.
inline Rect inked(const Bitmap& bitmap) {
    // Stays a default Rect if the whole bitmap is black. The test for black is exact, so even the
    // faintest edge pixel widens the box.
    Rect box;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (pixel(bitmap, x, y) != black) box = box.united({1.0 * x, 1.0 * y, 1, 1});
    return box;
}

struct Probe {
    int x, y;
    std::uint32_t rgb;
};

class GlTest : public testing::Test {
protected:
    // Runs after each test body, so an error the device recorded fails a test whose pixels were
    // right.
    ~GlTest() override { EXPECT_THAT(device.errors, testing::IsEmpty()); }

    void expectPixels(std::initializer_list<Probe> probes) {
        // One screenshot serves all probes, so they judge the same frame.
        const Bitmap frame = device.screenshot();
        for (const auto& [x, y, rgb] : probes)
            EXPECT_TRUE(alike(pixel(frame, x, y), rgb))
                << x << "," << y << std::hex << " is " << pixel(frame, x, y) << ", not " << rgb;
    }

    Headless device{{.device = {.screen = {480, 240}}, .realGl = true}};
    Node& root = platform().stage.root();
};

}  // namespace vantor
