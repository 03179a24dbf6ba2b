/*
 * Plans one job for each file that is taken over unchanged, with that file as the job's sole
 * input, so an edit redoes just its own copy.
 */
#include "tools/bake/Copies.h"

#include "tools/bake/Files.h"

namespace vantor::bake {
namespace {

namespace fs = std::filesystem;

Job copyJob(const fs::path& source, const std::string& target) {
    // Both names are captured by value because the job runs after this function has returned. The
    // source is read then, so a missing file fails its job and not the planning.
    return {"copy/" + target, {source}, [=] { return std::vector<Output>{{target, readFile(source)}}; }};
}

void copyFolder(const fs::path& folder, const fs::path& target, Plan& plan) {
    // The layout below the folder is kept: data/a/b.txt becomes the target data/a/b.txt.
    for (const auto& file : filesBelow(folder))
        plan.push_back(copyJob(file, (target / file.lexically_relative(folder)).generic_string()));
}

}  // namespace

void planCopies(const fs::path& assets, Plan& plan) {
    const fs::path share = VANTOR_SHARE_DIR;
    plan.push_back(copyJob(VANTOR_TEXT_FONT, "fonts/text.ttc"));
    for (const std::string name : {"fonts-wqy-microhei", "fonts-smiley-sans", "fluidr3mono-gm-soundfont"})
        plan.push_back(copyJob(share / "doc" / name / "copyright", "licenses/" + name + ".txt"));
    // The text font's notice refers to this licence without quoting it.
    plan.push_back(copyJob(share / "common-licenses/Apache-2.0", "licenses/Apache-2.0.txt"));
    copyFolder(assets / "data", "data", plan);
    copyFolder(assets / "tables", "server", plan);
}

}  // namespace vantor::bake
