// vantor-bake: turns the sources in assets/ into the package that the game loads.
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "tools/bake/Copies.h"
#include "tools/bake/Files.h"
#include "tools/bake/Runner.h"
#include "tools/bake/pictures/Pictures.h"
#include "tools/bake/puppet/Animations.h"
#include "tools/bake/sound/Sounds.h"

namespace {

using namespace vantor::bake;

// Slow jobs come first, so that the cores finish together.
Plan planPackage(const std::filesystem::path& assets) {
    Plan plan;
    planSounds(assets, plan);
    planAnimations(assets, plan);
    planPictures(assets, plan);
    planAtlas(assets, plan);
    planCopies(assets, plan);
    return plan;
}

int bake(const std::filesystem::path& assets, const RunOptions& options) {
    const RunReport report = runPlan(planPackage(assets), options);
    for (const auto& error : report.errors) fmt::print(stderr, "error: {}\n", error);
    // Every reported error counts as failed here, including a job name that is used twice, and a
    // single one makes the exit status 1.
    fmt::print("{} baked, {} up to date, {} failed\n", report.baked.size(), report.upToDate,
               report.errors.size());
    return report.errors.empty() ? 0 : 1;
}

void preview(const std::filesystem::path& assets, const std::string& name,
             const std::vector<std::string>& clips, const std::filesystem::path& folder) {
    // Drawn directly, without plan or stamps, so the sheets are made anew each time.
    const Preview result = previewAnimation(assets, name, clips);
    for (const Output& sheet : result.sheets) {
        writeFile(folder / sheet.path, sheet.bytes);
        fmt::print("{}\n", (folder / sheet.path).string());
    }
    fmt::print("GPU cost of {}: {:.1f} units\n", name, result.gpuCost);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = "assets";
    // On Linux this link leads to the running program. Its path serves twice: a rebuilt program
    // redoes every job, and the default folders lie beside it.
    RunOptions options{.tool = std::filesystem::read_symlink("/proc/self/exe")};
    // Set before the options are parsed, so that it stands unless --out replaces it.
    options.package = options.tool.parent_path() / "package";

    CLI::App app("Bakes the game's package from its sources.");
    app.add_option("--assets", assets, "The folder of sources")->check(CLI::ExistingDirectory);
    // The option is kept because the value of options.package cannot tell whether --out was given:
    // it has a default already.
    const CLI::Option* out = app.add_option("--out", options.package,
                                            "The package folder, or with --preview the sheets' (default: "
                                            "package or preview, beside this program)");
    app.add_option("--only", options.only, "Do just the jobs whose name contains this");
    app.add_option("--jobs", options.threads, "Threads to use (default: one for each core)");
    std::vector<std::string> previews, clips;
    app.add_option("--preview", previews,
                   "Bake nothing, but draw sheets of these heroes, bundles or clip files");
    app.add_option("--clip", clips, "In a preview, show every frame of these clips and nothing else");
    // Leaves main from inside the macro after a wrong argument or --help, with the matching exit
    // status.
    CLI11_PARSE(app, argc, argv);

    try {
        // Without --out the sheets go to "preview", so they do not mix with the files of the
        // package.
        const auto sheets = out->count() != 0 ? options.package : options.tool.parent_path() / "preview";
        for (const auto& name : previews) preview(assets, name, clips, sheets);
        // A single preview name is enough to leave the package untouched. Without one, --clip has
        // no effect and the package is baked.
        return previews.empty() ? bake(assets, options) : 0;
    } catch (const std::exception& error) {
        // Failures outside the jobs arrive here, such as a sheet that cannot be written; a job's
        // own errors come back in the report.
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
