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
using Regions = std::map<std::string, Image>;

Paths librariesIn(const fs::path& assets) {
    return {assets / ornamentDefinitions, assets / sharedDefinitions};
}

Paths joined(Paths first, const Paths& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<pugi::xml_node> framesOf(const Svg& sheet, const std::string& mark) {
    std::vector<pugi::xml_node> frames;
    for (const auto& match : sheet.root().select_nodes(("//svg[@" + mark + "]").c_str()))
        frames.push_back(match.node());
    if (frames.empty()) sheet.fail(sheet.root(), "no <svg> element has " + mark);
    return frames;
}

std::vector<Output> bakePictures(const Svg& sheet) {
    std::vector<Output> outputs;
    for (const auto frame : framesOf(sheet, "data-picture")) {
        const std::string path = frame.attribute("data-picture").value();
        const bool jpeg = path.ends_with(".jpg");
        if (!jpeg && !path.ends_with(".png")) sheet.fail(frame, "a picture's name must end in .png or .jpg");
        const Image image = sheet.renderFrame(frame);
        outputs.push_back({path, jpeg ? encodeJpeg(image) : encodePng(image)});
    }
    return outputs;
}

// Numbers are laid out by their glyphs' widths, so a glyph is as wide as its ink. It keeps the frame's
// height, which holds all of a set on one baseline.
Image glyphOf(const Svg& sheet, pugi::xml_node frame, char character) {
    for (const auto& match : frame.select_nodes(".//text"))
        match.node().text() = std::string(1, character).c_str();
    const Image whole = sheet.renderFrame(frame);
    const Image inked = whole.trimmed();
    Image glyph = Image::blank(inked.width, whole.height);
    glyph.paste(inked, 0, whole.originY - inked.originY);
    return glyph;
}

void addRegions(const Svg& sheet, Regions& regions) {
    for (const auto frame : framesOf(sheet, "data-region")) {
        const auto add = [&](const std::string& name, Image image) {
            if (!regions.emplace(name, std::move(image)).second)
                sheet.fail(frame, fmt::format("the atlas already has a region \"{}\"", name));
        };
        const std::string name = frame.attribute("data-region").value();
        const std::string_view glyphs = frame.attribute("data-glyphs").value();
        if (glyphs.empty()) add(name, sheet.renderFrame(frame));
        for (const char character : glyphs) add(name + character, glyphOf(sheet, frame, character));
    }
}

std::vector<Output> packAtlas(const Regions& regions) {
    std::vector<Image> images;
    for (const auto& [name, image] : regions) images.push_back(image);
    const Packing packing = pack(images);
    if (packing.pages.size() != 1) throw std::runtime_error("the atlas \"all\" does not fit on one page");

    pugi::xml_document description;
    auto root = description.append_child("TextureAtlas");
    root.append_attribute("imagePath") = "all.png";
    auto place = packing.places.begin();
    for (const auto& [name, image] : regions) {
        auto entry = root.append_child("SubTexture");
        entry.append_attribute("name") = name.c_str();
        entry.append_attribute("x") = place->x;
        entry.append_attribute("y") = place->y;
        entry.append_attribute("width") = image.width;
        entry.append_attribute("height") = image.height;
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
    plan.push_back({"atlas", joined(sheets, libraries), [=] {
                        Regions regions;
                        for (const auto& file : sheets) addRegions(Svg(file, libraries), regions);
                        return packAtlas(regions);
                    }});
}

}  // namespace vantor::bake
