// A move file as plain values, with the motion library worked in. See docs/making-a-hero.md.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantor::bake {

enum class MoveKind { hero, bundle, clipFile };

struct ClipSpec {
    std::string steps;                // "do"
    std::vector<std::string> layers;  // "fx"
    std::vector<int> keys;            // counted from 0
    int frames = 0;                   // 0: as many as the steps need
    bool loop = false;
    bool stay = false;  // ends on its last pose, not back in the stance
    double shown = 1;   // the scale at which the game shows it
    double fps = 24;
    std::vector<double> bounds;  // x, y, width, height; or none
};

// One figure with all that it does. A hero who transforms has two.
struct Form {
    std::filesystem::path puppet, drawing;  // either may be empty
    std::string prefix, tint;
    double size = 1, reach = 1, shadow = 1;
    bool mirror = false;
    std::map<std::string, std::string> libraryPoses, poses;
    std::map<std::string, std::vector<std::string>> effects;
    std::set<std::string> ownEffects;
    std::vector<std::pair<std::string, ClipSpec>> clips;  // by action
    ClipSpec poster, bust;                                // what the pictures of a hero show
};

struct MoveFile {
    std::filesystem::path file;
    MoveKind kind = MoveKind::bundle;
    std::string id;  // the name of the file or, for "moves.json", of its folder
    std::vector<Form> forms;
    std::vector<std::pair<std::string, ClipSpec>> timelines;  // effects with no figure, by full name

    std::vector<std::string> name;  // Chinese and English
    std::filesystem::path icons;
    std::vector<double> head;  // x, y and radius of the face in the puppet's drawing; or none

    std::vector<std::filesystem::path> shapeLibraries;
    std::vector<std::filesystem::path> inputs;  // every file named here or read for this
};

std::string moveFileId(const std::filesystem::path& file);
MoveFile readMoveFile(const std::filesystem::path& assets, const std::filesystem::path& file, MoveKind kind);

}  // namespace vantor::bake
