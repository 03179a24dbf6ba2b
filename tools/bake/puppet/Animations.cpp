/*
 * Bakes every move file in the heroes, bundles and clips folders into the game's ZIP archives,
 * with portraits as PNGs for heroes. Planning reads each move file at once to learn its inputs,
 * but leaves the costly baking to a function inside the job. A bake builds one Troupe, takes its
 * films and packs them with the sprites they use. The preview finds its file by the same search,
 * but returns sheets and a texture cost instead of archives.
 */
#include "tools/bake/puppet/Animations.h"

#include <algorithm>

#include "tools/bake/Files.h"
#include "tools/bake/puppet/Bundle.h"
#include "tools/bake/puppet/Preview.h"

namespace vantor::bake {
namespace {

namespace fs = std::filesystem;

struct Source {
    std::string name;
    fs::path file;
    MoveKind kind;
};

// The name is folder, slash and id, as in "heroes/4"; previewAnimation matches against this same
// form.
std::vector<Source> findSources(const fs::path& assets) {
    std::vector<Source> sources;
    for (const auto& [folder, kind] :
         {std::pair("heroes", MoveKind::hero), {"bundles", MoveKind::bundle}, {"clips", MoveKind::clipFile}})
        for (const auto& file : filesBelow(assets / folder, ".json"))
            sources.push_back({folder + ('/' + moveFileId(file)), file, kind});
    return sources;
}

// The loading screen's runner is the walk alone.
Bundle runnerOf(Troupe& troupe) {
    const auto& clips = troupe.moves().forms.front().clips;
    const auto walk = std::ranges::find(clips, "walk", [](const auto& clip) { return clip.first; });
    // makeBundle packs only what its films show, so this atlas holds the walk's sprites and no
    // others.
    return makeBundle({troupe.lead().perform("runner", walk->second)}, troupe.sprites(), false);
}

std::vector<Output> bakeMoves(const fs::path& assets, const MoveFile& moves) {
    Troupe troupe(moves);
    const std::string archive =
        makeBundle(troupe.films(), troupe.sprites(), moves.kind == MoveKind::clipFile).archive();
    if (moves.kind == MoveKind::clipFile) return {{"image/s/" + moves.id, archive}};
    if (moves.kind == MoveKind::bundle) return {{"image/g/" + moves.id, archive}};
    std::vector<Output> outputs{{"image/g/bun_" + moves.id, archive},
                                {"image/s/" + moves.id, runnerOf(troupe).archive()}};
    for (const Picture& picture : heroPictures(assets, troupe))
        outputs.push_back({picture.path, encodePng(picture.image)});
    return outputs;
}

Job jobOf(const fs::path& assets, const Source& source) {
    try {
        const MoveFile moves = readMoveFile(assets, source.file, source.kind);
        // The job runs after this function has returned, so the lambda must hold copies of the
        // folder and the parsed moves.
        Job job{source.name, moves.inputs, [=] { return bakeMoves(assets, moves); }};
        // Only a hero's bake also draws pictures, so only its job depends on the portrait files.
        if (source.kind == MoveKind::hero)
            for (const auto& input : portraitInputs(assets)) job.inputs.push_back(input);
        return job;
    } catch (const std::exception&) {
        // A broken move file fails its own job and no other.
        return {source.name, {}, [error = std::current_exception()]() -> std::vector<Output> {
                    std::rethrow_exception(error);
                }};
    }
}

}  // namespace

void planAnimations(const fs::path& assets, Plan& plan) {
    for (const Source& source : findSources(assets)) plan.push_back(jobOf(assets, source));
}

Preview previewAnimation(const fs::path& assets, const std::string& name,
                         const std::vector<std::string>& clips) {
    for (const Source& source : findSources(assets)) {
        // The slash keeps "4" from matching "heroes/14". The first match wins, with heroes
        // searched before bundles and clips.
        if (source.name != name && !source.name.ends_with('/' + name)) continue;
        Troupe troupe(readMoveFile(assets, source.file, source.kind));
        const auto films = troupe.films();
        const bool withPictures = source.kind == MoveKind::hero && clips.empty();
        const auto pictures = withPictures ? heroPictures(assets, troupe) : std::vector<Picture>{};
        // The cost covers all films of the file, even when `clips` names only a few.
        Preview preview{.gpuCost =
                            makeBundle(films, troupe.sprites(), source.kind == MoveKind::clipFile).gpuCost()};
        for (const Image& sheet : previewSheets(troupe, films, pictures, clips))
            preview.sheets.push_back(
                {fmt::format("{}-{}.png", troupe.moves().id, preview.sheets.size() + 1), encodePng(sheet)});
        return preview;
    }
    reject("there is no move file \"{}\"", name);
}

}  // namespace vantor::bake
