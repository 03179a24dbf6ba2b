/*
 * Bakes small SVG sheets written to a scratch directory and examines the images and the atlas
 * description that come out. A planner fills a plan with jobs, and running these yields each
 * output as a path with its bytes, so the checks look things up in a map from path to contents.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <map>
#include <pugixml.hpp>

#include "tests/bake/Scratch.h"
#include "tools/bake/pictures/Pictures.h"

namespace vantor::bake {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Sheets : public testing::Test {
protected:
    // Other sheets refer to #tile, so the ornaments have to be there before a planner runs.
    void SetUp() override {
        draw("shared.svg", "");
        draw("ornaments.svg", R"(<rect id="tile" width="4" height="4"/>)");
    }

    void draw(const std::string& file, const std::string& content) const {
        assets_.write(file, "<svg>" + content + "</svg>");
    }

    std::map<std::string, std::string> bake(void (*planner)(const fs::path&, Plan&)) const {
        Plan plan;
        planner(assets_.path, plan);
        std::map<std::string, std::string> files;
        for (const auto& job : plan)
            for (const auto& output : job.run()) files[output.path] = output.bytes;
        return files;
    }

private:
    Scratch assets_;
};

TEST_F(Sheets, APictureKeepsItsFramesSizeAndTakesItsFormatFromItsName) {
    draw("pictures/menu.svg", R"(
        <svg data-picture="a.png" x="500" width="30" height="20"><use href="#tile"/></svg>
        <svg data-picture="b.jpg" width="8" height="8"><use href="#tile"/></svg>)");
    const auto files = bake(planPictures);

    // A PNG begins with 8 bytes of signature, 4 of length and 4 of chunk type; width and height
    // follow as four bytes each, the highest first.
    constexpr std::size_t sizeInPngHeader = 16;
    EXPECT_EQ(files.at("a.png").substr(sizeInPngHeader, 8), std::string({0, 0, 0, 30, 0, 0, 0, 20}));
    EXPECT_TRUE(files.at("b.jpg").starts_with("\xff\xd8"));
}

TEST_F(Sheets, GlyphsAreAsWideAsTheirInkAndAsHighAsTheirFrame) {
    // The # is a placeholder that each character of data-glyphs replaces, which gives the regions
    // "f_." and "f_0" from one frame.
    draw("atlas/digits.svg", R"(<svg data-region="f_" data-glyphs=".0" width="60" height="40">
        <text x="20" y="30" font-size="24">#</text></svg>)");
    draw("atlas/marks.svg", R"(<svg data-region="foot" width="12" height="9"><use href="#tile"/></svg>)");
    pugi::xml_document atlas;
    ASSERT_TRUE(atlas.load_string(bake(planAtlas).at("image/ui/all.xml").c_str()));
    const auto length = [&](const char* region, const char* side) {
        return atlas.document_element().find_child_by_attribute("name", region).attribute(side).as_int();
    };

    EXPECT_EQ(length("foot", "width"), 12);
    EXPECT_LT(length("f_.", "width"), length("f_0", "width"));
    EXPECT_LT(length("f_0", "width"), 24);
    // This also proves that the region exists: for a missing one pugixml gives a length of 0,
    // which would pass the width comparison above.
    EXPECT_EQ(length("f_.", "height"), 40);
}

TEST_F(Sheets, ADenseRegionIsDrawnLargerAndShownAtItsFramesSize) {
    const auto glyphs = [](const char* name, const char* density) {
        return fmt::format(R"(<svg data-region="{}" data-glyphs="1" data-density="{}" width="60" height="40">
            <text x="20" y="30" font-size="24">#</text></svg>)",
                           name, density);
    };
    draw("atlas/digits.svg", glyphs("f_", "1") + glyphs("b_", "4") +
                                 R"(<svg data-region="foot" data-density="4" width="12" height="9"/>)");
    pugi::xml_document atlas;
    ASSERT_TRUE(atlas.load_string(bake(planAtlas).at("image/ui/all.xml").c_str()));
    const auto region = [&](const char* name) {
        return atlas.document_element().find_child_by_attribute("name", name);
    };

    // The sizes in the atlas count drawn pixels: 12 x 4 = 48 and 9 x 4 = 36. A density of 1 is
    // left out of the description.
    EXPECT_EQ(region("foot").attribute("width").as_int(), 48);
    EXPECT_EQ(region("foot").attribute("height").as_int(), 36);
    EXPECT_EQ(region("foot").attribute("density").as_int(), 4);
    EXPECT_FALSE(region("f_1").attribute("density"));
    const int sharp = region("b_1").attribute("width").as_int(),
              plain = region("f_1").attribute("width").as_int();
    // A width divisible by the density is shown at a whole number of units. Ink is measured at two
    // resolutions, so the shown widths may differ by 1.
    EXPECT_EQ(sharp % 4, 0);
    EXPECT_NEAR(sharp / 4, plain, 1);
    EXPECT_EQ(region("b_1").attribute("height").as_int(), 160);

    draw("atlas/digits.svg", R"(<svg data-region="foot" data-density="0" width="4" height="4"/>)");
    EXPECT_THAT([&] { bake(planAtlas); }, ThrowsMessage<std::runtime_error>(HasSubstr("data-density")));
}

TEST_F(Sheets, TwoSheetsMayNotNameTheSameRegion) {
    for (const char* file : {"atlas/a.svg", "atlas/b.svg"})
        draw(file, R"(<svg data-region="foot" width="4" height="4"/>)");
    EXPECT_THAT([&] { bake(planAtlas); }, ThrowsMessage<std::runtime_error>(HasSubstr("b.svg:1")));
}

}  // namespace
}  // namespace vantor::bake
