/*
 * Turns marked frames of SVG sheets into the game's pictures and its one atlas. Every sheet below
 * "pictures" is a job of its own that writes a PNG or JPEG for each marked frame. All sheets below
 * "atlas" form a single job: their regions are collected by name, packed onto one page and
 * described in an XML file. Both kinds of job list the shared definition files as inputs, so a
 * change there redoes them all.
 */
#include "tools/bake/pictures/Pictures.h"

#include <fmt/core.h>

#include <map>
#include <sstream>

#include "tools/bake/Files.h"
#include "tools/bake/svg/Packer.h"
#include "tools/bake/svg/Svg.h"

namespace vantor::bake {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;
// A region is drawn `density` times larger than it is shown, to stay sharp where the game enlarges it.
struct Cut {
    // Already drawn at the density: a region shown 30 wide at density 2 is 60 pixels wide here.
    Image image;
    int density = 1;
};
using Regions = std::map<std::string, Cut>;

Paths librariesIn(const fs::path& assets) {
    return {assets / ornamentDefinitions, assets / sharedDefinitions};
}

Paths joined(Paths first, const Paths& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<pugi::xml_node> framesOf(const Svg& sheet, const std::string& mark) {
    std::vector<pugi::xml_node> frames;
    // The search covers the whole document, so frames may be nested at any depth.
    for (const auto& match : sheet.root().select_nodes(("//svg[@" + mark + "]").c_str()))
        frames.push_back(match.node());
    // A sheet without a marked frame is an error, so a misspelt mark does not go unnoticed.
    if (frames.empty()) sheet.fail(sheet.root(), "no <svg> element has " + mark);
    return frames;
}

std::vector<Output> bakePictures(const Svg& sheet) {
    std::vector<Output> outputs;
    for (const auto frame : framesOf(sheet, "data-picture")) {
        // The name is also the output's path in the package, and its ending selects the encoder.
        const std::string path = frame.attribute("data-picture").value();
        const bool jpeg = path.ends_with(".jpg");
        if (!jpeg && !path.ends_with(".png")) sheet.fail(frame, "a picture's name must end in .png or .jpg");
        const Image image = sheet.renderFrame(frame);
        outputs.push_back({path, jpeg ? encodeJpeg(image) : encodePng(image)});
    }
    return outputs;
}

// Numbers are laid out by their glyphs' widths, so a glyph is as wide as its ink. It keeps the frame's
// height, which holds all of a set on one baseline. A finer glyph is cut where the plain one is, so
// that numbers keep their size and spacing.
Image glyphOf(const Svg& sheet, pugi::xml_node frame, char character, int density) {
    for (const auto& match : frame.select_nodes(".//text"))
        match.node().text() = std::string(1, character).c_str();
    const Image plain = sheet.renderFrame(frame);
    const Image inked = plain.trimmed();
    const Image whole = density == 1 ? plain : sheet.renderFrame(frame, density);
    // The columns left of the ink, in fine pixels. If the ink starts 6 columns in and is 20 wide,
    // density 2 gives a shift of 12 and a glyph 40 wide.
    const int left = (plain.originX - inked.originX) * density;
    Image glyph = Image::blank(inked.width * density, whole.height);
    glyph.paint([&](cairo_t* context) {
        // Cancels the image's own origin and moves it left by the cut, so the ink starts at column
        // 0 while the top edge stays where it was.
        cairo_translate(context, whole.originX - left, whole.originY);
        whole.drawOn(context);
    });
    return glyph;
}

void addRegions(const Svg& sheet, Regions& regions) {
    for (const auto frame : framesOf(sheet, "data-region")) {
        // A missing attribute means 1. Text that is no number reads as 0 and is refused below.
        const int density = frame.attribute("data-density").as_int(1);
        if (density < 1) sheet.fail(frame, "data-density must be a whole number from 1");
        const auto add = [&](const std::string& name, Image image) {
            // The regions of all sheets meet in one map, so a name must be unique across the whole
            // atlas, not just within its sheet.
            if (!regions.emplace(name, Cut{std::move(image), density}).second)
                sheet.fail(frame, fmt::format("the atlas already has a region \"{}\"", name));
        };
        const std::string name = frame.attribute("data-region").value();
        const std::string_view glyphs = frame.attribute("data-glyphs").value();
        if (glyphs.empty()) add(name, sheet.renderFrame(frame, density));
        // Each character becomes a region of its own: "f_" with the glyphs "012" gives f_0, f_1
        // and f_2. The frame as a whole is then not a region.
        for (const char character : glyphs) add(name + character, glyphOf(sheet, frame, character, density));
    }
}

std::vector<Output> packAtlas(const Regions& regions) {
    std::vector<Image> images;
    for (const auto& [name, cut] : regions) images.push_back(cut.image);
    const Packing packing = pack(images);
    if (packing.pages.size() != 1) throw std::runtime_error("the atlas \"all\" does not fit on one page");

    pugi::xml_document description;
    auto root = description.append_child("TextureAtlas");
    root.append_attribute("imagePath") = "all.png";
    // Places are matched to regions by position alone. That works because the map is walked in the
    // same order here as when the images were collected, so it must not change in between.
    auto place = packing.places.begin();
    for (const auto& [name, cut] : regions) {
        auto entry = root.append_child("SubTexture");
        entry.append_attribute("name") = name.c_str();
        entry.append_attribute("x") = place->x;
        entry.append_attribute("y") = place->y;
        entry.append_attribute("width") = cut.image.width;
        entry.append_attribute("height") = cut.image.height;
        // Width and height are in atlas pixels, so a reader needs the density to find the size
        // shown. It is left out when it is 1.
        if (cut.density != 1) entry.append_attribute("density") = cut.density;
        ++place;
    }
    std::ostringstream text;
    description.save(text, "  ");
    return {{"image/ui/all.png", encodePng(packing.pages.front())}, {"image/ui/all.xml", text.str()}};
}

}  // namespace

void planPictures(const fs::path& assets, Plan& plan) {
    const Paths libraries = librariesIn(assets);
    for (const auto& file : filesBelow(assets / "pictures", ".svg"))
        plan.push_back({fs::relative(file, assets).replace_extension().generic_string(),
                        joined({file}, libraries), [=] { return bakePictures(Svg(file, libraries)); }});
}

void planAtlas(const fs::path& assets, Plan& plan) {
    const Paths libraries = librariesIn(assets);
    const Paths sheets = filesBelow(assets / "atlas", ".svg");
    // One job for all sheets, because the page is packed as a whole: a change to any sheet can
    // move every region.
    plan.push_back({"atlas", joined(sheets, libraries), [=] {
                        Regions regions;
                        for (const auto& file : sheets) addRegions(Svg(file, libraries), regions);
                        return packAtlas(regions);
                    }});
}

}  // namespace vantor::bake
