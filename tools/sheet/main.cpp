// vantor-sheet: contact sheets of a bundle or clip file, through the game's own loader and renderer.
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "platform/files/Files.h"
#include "platform/gaf/Archive.h"
#include "tools/harness/Headless.h"
#include "tools/sheet/ContactSheet.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

struct Arguments {
    std::vector<std::string> bundles;
    fs::path output = "sheet.png";
    fs::path package = programFolder() / "package";
    std::vector<std::string> only;
    ContactSheet::Options layout;
};

std::vector<gaf::GAFTimeline> load(const std::string& bundle, const fs::path& package) {
    // The first folder that has the file wins. The empty path comes first, so a name is tried as
    // given, from the working directory, before the package is searched.
    for (const auto& folder : {fs::path(), package, package / "image/g", package / "image/s"}) {
        if (const auto bytes = readFile(folder / bundle)) {
            // An error passed to the callback is thrown, so the caller gets either the bundle's
            // timelines or an exception.
            return gaf::Archive(*bytes).makeTimelines([](const auto& error) { throw error; });
        }
    }
    throw std::runtime_error("there is no bundle " + bundle);
}

// An empty list wants everything. The name "walk" matches "walk" and "hero_walk" but not
// "sidewalk", because the underscore must be there.
bool isWanted(const std::string& id, const std::vector<std::string>& only) {
    return only.empty() || std::ranges::any_of(only, [&](const auto& name) {
               return id == name || id.ends_with("_" + name);
           });
}

// "out.png", "out-2.png" and so on.
fs::path pagePath(fs::path first, int number) {
    if (number == 1) return first;
    return first.replace_filename(
        fmt::format("{}-{}{}", first.stem().string(), number, first.extension().string()));
}

void save(Headless& device, const ContactSheet::Page& page, const fs::path& path) {
    platform().stage.root().addChild(page.node);
    Bitmap picture = device.screenshot();
    // Taken off again, so that the next page is not drawn together with this one.
    page.node->removeFromParent();

    // Must be worked out before the height changes. Cutting the tail of the pixels drops the
    // unused bottom of the page: at 8000 bytes a row, a page filled to 600 keeps 4800000 bytes.
    const std::size_t rowBytes = picture.pixels.size() / picture.height;
    picture.height = toInt(page.height);
    picture.pixels.resize(rowBytes * picture.height);
    replaceFile(path, picture.encodePng(), Readers::umask);
    fmt::print("{}\n", path.string());
}

void run(const Arguments& arguments) {
    // The screen has the size of a page, so one screenshot takes in a whole page. The device is
    // declared before the sheet and so outlives the sheet's nodes.
    Headless device(
        {.device = {.screen = ContactSheet::pageSize}, .realGl = true, .packageFolder = arguments.package});
    ContactSheet sheet(arguments.layout);
    for (const auto& bundle : arguments.bundles) {
        for (const auto& timeline : load(bundle, arguments.package)) {
            if (isWanted(timeline.id(), arguments.only)) sheet.add(timeline);
        }
    }
    // ContactSheet::add makes a strip even for a timeline without frames, so no pages means that
    // nothing was added.
    if (sheet.pages().empty()) throw std::runtime_error("no timeline has such a name");

    int number = 0;
    for (const auto& page : sheet.pages())
        save(device, page, pagePath(fs::absolute(arguments.output), ++number));
    // Checked after saving, so the pictures are there to look at even when the run fails.
    if (!device.errors.empty()) throw std::runtime_error(device.errors.front());
}

}  // namespace
}  // namespace vantor

// The function-level try also covers the defaults of Arguments, and turns an exception into a
// message and exit code 1.
int main(int argc, char** argv) try {
    vantor::Arguments arguments;
    CLI::App app("Draws the frames of animation bundles. Pages after the first go to NAME-2.png and so on.");
    app.add_option("bundles", arguments.bundles, "Files, or names in the package's image/g or image/s")
        ->required();
    app.add_option("-o,--output", arguments.output, "The first page")->capture_default_str();
    app.add_option("--package", arguments.package, "The baked package")->check(CLI::ExistingDirectory);
    app.add_option("--only", arguments.only, "Timeline ids, or their endings after an underscore")
        ->delimiter(',');
    app.add_option("--scale", arguments.layout.scale, "1 is the size in the game")
        ->check(CLI::Range(0.1, 8.0));
    // Zero is refused here, so the automatic choice is made by leaving the option out.
    app.add_option("--every", arguments.layout.every, "Every Nth frame; by default, what fits in two rows")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    vantor::run(arguments);
} catch (const std::exception& error) {
    fmt::print(stderr, "vantor-sheet: {}\n", error.what());
    return 1;
}
