/*
 * Reads a move file and the motion library into plain structs. readMoveFile first merges the
 * library's JSON files into one object, then readInto builds one or two forms and the timelines
 * from the file and that library. Clips are made by laying JSON over a ClipSpec, the library's
 * first and the file's own on top. Along the way each step adds the files it uses to `inputs`.
 * Problems are thrown as exceptions, and `within` puts the place in front of the message.
 */
#include "tools/bake/puppet/MoveFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/bake/Files.h"
#include "tools/bake/puppet/Phrase.h"
#include "tools/bake/svg/Svg.h"

namespace vantor::bake {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int mostFrames = 2000;
constexpr const char* heroClips[] = {"wait", "walk", "hurt", "fk", "ice", "dead"};

Json readJson(const fs::path& file) {
    return Json::parse(readFile(file), nullptr, true, /*ignore_comments=*/true);
}

// Members are mostly read with a default for when they are missing, so without this check a
// misspelt name would go unnoticed.
void allowOnly(const Json& object, const std::string& names) {
    if (!object.is_object()) reject("expected {{...}} with some of: {}", names);
    const auto allowed = wordsOf(names);
    for (const auto& [name, value] : object.items())
        if (std::ranges::find(allowed, name) == allowed.end()) reject("\"{}\" is none of: {}", name, names);
}

Json section(const Json& object, const char* name) {
    // A missing section becomes an empty object, so callers can loop over it without a check.
    return object.value(name, Json::object());
}

// One text, or a list of them.
std::vector<std::string> texts(const Json& value) {
    return value.is_string() ? std::vector{value.get<std::string>()} : value.get<std::vector<std::string>>();
}

std::string joined(const Json& value) {
    std::string text;
    // The space keeps the last word of one piece apart from the first word of the next.
    for (const auto& piece : texts(value)) text += piece + ' ';
    return text;
}

std::vector<double> fixedNumbers(const Json& object, const char* name, std::size_t count) {
    auto numbers = object.value(name, std::vector<double>{});
    // An empty list counts as none. Otherwise the count must match, since startFilm reads four
    // bounds by index after checking only that there are some.
    if (!numbers.empty() && numbers.size() != count) reject("\"{}\" needs {} numbers", name, count);
    return numbers;
}

// Lays `json` over `clip`: layers are added, anything else is replaced.
ClipSpec overlay(ClipSpec clip, const Json& json) {
    // Each value falls back on what `clip` already has. Over a clip with 20 frames and the layer
    // "a", JSON with only "fx": "b" gives 20 frames and the layers "a" and "b". An empty "bounds"
    // list removes those inherited.
    allowOnly(json, "like do fx keys frames loop stay shown fps bounds");
    if (json.contains("do")) clip.steps = joined(json["do"]);
    for (const auto& layer : texts(json.value("fx", Json::array()))) clip.layers.push_back(layer);
    clip.keys = json.value("keys", clip.keys);
    clip.frames = json.value("frames", clip.frames);
    clip.loop = json.value("loop", clip.loop);
    clip.stay = json.value("stay", clip.stay);
    clip.shown = json.value("shown", clip.shown);
    clip.fps = json.value("fps", clip.fps);
    if (json.contains("bounds")) clip.bounds = fixedNumbers(json, "bounds", 4);
    // Checked after merging, so inherited values are covered too. 0 passes here, as it leaves the
    // count to the steps.
    if (clip.frames < 0 || clip.frames > mostFrames) reject("\"frames\" is at most {}", mostFrames);
    if (clip.shown <= 0) reject("\"shown\" must be above 0");
    return clip;
}

// A clip builds on the library's clip that "like" names, or else on the one of its own name.
ClipSpec readClip(const std::string& name, const Json& json, const Json& library) {
    return within("clip \"" + name + "\"", [&] {
        // A clip written as one text is short for an object with only "do".
        const Json own = json.is_string() ? Json{{"do", json}} : json;
        const std::string model = own.value("like", name);
        // The library's clip goes over the defaults and the own one over that. This is one level
        // deep: a "like" inside the library's clip is not followed. An empty "like" normally
        // matches nothing, and so keeps out the library's clip of the same name.
        if (library.contains(model)) return overlay(overlay({}, library[model]), own);
        if (own.contains("like") && !model.empty()) reject("the library has no clip \"{}\"", model);
        return overlay({}, own);
    });
}

// The file that `key` names, or else the usual one if it is there.
fs::path sourceFile(const Json& json, const char* key, const char* usual, MoveFile& moves) {
    fs::path file = (moves.file.parent_path() / json.value(key, usual)).lexically_normal();
    // Only the usual file may be absent, which gives an empty path. A file named by `key` is
    // returned and listed in `inputs` without looking whether it exists.
    if (!json.contains(key) && !fs::exists(file)) return {};
    moves.inputs.push_back(file);
    return file;
}

Form readForm(const Json& json, const Json& library, MoveFile& moves) {
    Form form{.puppet = sourceFile(json, "puppet", "puppet.svg", moves),
              .drawing = sourceFile(json, "drawing", "effects.svg", moves),
              .prefix = json.value("prefix", ""),
              .tint = json.value("tint", "#ffc83d"),
              .size = json.value("size", 1.0),
              .reach = json.value("reach", 1.0),
              .shadow = json.value("shadow", 1.0),
              .mirror = json.value("mirror", false)};
    // Kept in variables because items() only refers to its object, and a temporary would be gone
    // before the loop ran.
    const Json poses = section(json, "poses"), effects = section(json, "effects");
    for (const auto& [name, pose] : library["poses"].items()) form.libraryPoses[name] = joined(pose);
    for (const auto& [name, pose] : poses.items()) form.poses[name] = joined(pose);
    // Poses of the library and of the form stay in separate maps. Effects share one, so an own
    // effect replaces the library's of the same name, and `ownEffects` remembers which names the
    // form defined itself.
    for (const auto& [name, layers] : library["effects"].items()) form.effects[name] = texts(layers);
    for (const auto& [name, layers] : effects.items()) {
        form.effects[name] = texts(layers);
        form.ownEffects.insert(name);
    }

    Json clips = Json::object();
    if (moves.kind == MoveKind::hero) {
        // Empty entries make readClip take the library's clip of that name, so a hero has these
        // clips even if its file leaves them out. Those in the file replace the entries below.
        for (const char* name : heroClips) clips[name] = Json::object();
        form.poster = readClip("poster", section(json, "poster"), library["clips"]);
        form.bust = readClip("bust", section(json, "bust"), library["clips"]);
    }
    clips.update(section(json, "clips"));
    for (const auto& [name, clip] : clips.items())
        form.clips.emplace_back(name, readClip(name, clip, library["clips"]));
    if (!form.clips.empty() && form.puppet.empty()) reject("\"clips\" need a puppet.svg");
    return form;
}

Json readLibrary(const fs::path& assets, MoveFile& moves) {
    Json library{{"poses", Json::object()}, {"clips", Json::object()}, {"effects", Json::object()}};
    for (const auto& file : filesBelow(assets / "motions", ".json")) {
        // Later files win. Objects merge member by member, so two files can each give part of one
        // clip, but a list is replaced whole.
        library.merge_patch(within(file.string(), [&] { return readJson(file); }));
        moves.inputs.push_back(file);
    }
    moves.shapeLibraries = filesBelow(assets / "motions", ".svg");
    if (moves.kind == MoveKind::clipFile)
        moves.shapeLibraries.insert(moves.shapeLibraries.begin(), assets / ornamentDefinitions);
    moves.shapeLibraries.push_back(assets / sharedDefinitions);
    moves.inputs.insert(moves.inputs.end(), moves.shapeLibraries.begin(), moves.shapeLibraries.end());
    return library;
}

void readInto(MoveFile& moves, const Json& library) {
    const Json json = readJson(moves.file);
    const std::string ofForm = "prefix puppet drawing tint size reach shadow mirror poses effects clips";
    allowOnly(json, ofForm + " timelines second name icons head poster bust");
    moves.forms.push_back(readForm(json, library, moves));
    if (json.contains("second")) {
        allowOnly(json["second"], ofForm);
        // The second form starts as a copy of the whole file, and "second" changes only what it
        // names: with "size": 1.2 above and only a "tint" in "second", it keeps the size 1.2. A
        // null there removes a member.
        Json second = json;
        second.merge_patch(json["second"]);
        moves.forms.push_back(within("second", [&] { return readForm(second, library, moves); }));
    }
    const Json timelines = section(json, "timelines");
    for (const auto& item : timelines.items()) {
        const Json& timeline = item.value();
        // Timelines skip readClip, so they take nothing from the library's clips. In a clip file
        // they loop unless "loop" says otherwise.
        moves.timelines.emplace_back(item.key(), within("timeline \"" + item.key() + "\"", [&] {
                                         return overlay({.loop = moves.kind == MoveKind::clipFile}, timeline);
                                     }));
    }
    if (moves.kind != MoveKind::hero) return;
    moves.name = texts(json.value("name", Json::array()));
    if (moves.name.size() != 2) reject("a hero needs \"name\": [Chinese, English]");
    moves.icons = sourceFile(json, "icons", "icons.svg", moves);
    if (moves.icons.empty()) reject("a hero needs an icons.svg");
    moves.head = fixedNumbers(json, "head", 3);
}

}  // namespace

std::string moveFileId(const fs::path& file) {
    // "fox/moves.json" gives "fox", and "fox/rain.json" gives "rain".
    return (file.stem() == "moves" ? file.parent_path().filename() : file.stem()).string();
}

MoveFile readMoveFile(const fs::path& assets, const fs::path& file, MoveKind kind) {
    MoveFile moves{.file = file, .kind = kind, .id = moveFileId(file), .inputs = {file}};
    // Stays outside `within`, since a library file that fails to parse is already named in its own
    // message.
    const Json library = readLibrary(assets, moves);
    within(file.string(), [&] { readInto(moves, library); });
    return moves;
}

}  // namespace vantor::bake
