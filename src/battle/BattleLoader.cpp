#include "battle/BattleLoader.h"

#include "g/Fighter.h"
#include "g/Global.h"
#include "g/Rules.h"
#include "platform/Platform.h"
#include "shell/Common.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

constexpr const char* atlasName = "all";
constexpr int backgroundCount = 2;
// A sound takes about a millisecond to decode: a few at a time, with a pause between, keep the loading
// screen moving and are done long before the bundles of a first battle.
constexpr int soundsAtATime = 4;
constexpr double msBetweenSounds = 10;

// Effects that the rules play by name, the buttons' among them, and the columns of a hero's voices.
constexpr std::array namedEffects{"click_yes", "hp",        "task",           "win",
                                  "lose",      "axe_hit_1", "magic_fire_die", "magic_ice_die"};
constexpr std::array voiceColumns{"atk",  "skill1", "skill2", "skill3", "skill4",
                                  "die1", "die2",   "kill",   "rune"};
constexpr std::array creepColumns{"atk_1", "atk_2"};

std::vector<std::string> bundleList() {
    std::vector<std::string> list{"cloud.zip",        "bomb_eff.zip",     "zj_eff.zip",    "big_eff.zip",
                                  "hp.zip",           "shanguang.zip",    "hit_blood.zip", "mutong.zip",
                                  "bun_fire_ice.zip", "bun_star_yun.zip", "bun_base.zip"};
    for (const int kind : Global::monsterTypes) {
        const std::string& file = Common::getValue("monster", kind, "file");
        if (file.empty()) log::missing("row", "monster " + std::to_string(kind));
        list.push_back("bun_" + file + ".zip");
    }
    for (const int hero : Global::teams) list.push_back("bun_" + std::to_string(hero) + ".zip");
    return list;
}

// The files of what the battle can play. Heroes look their sounds and voices up by their kind and by
// their id, creeps by their kind.
std::set<std::string> battleSounds() {
    std::set<std::string> files;
    const auto add = [&](const std::optional<std::string>& file) {
        if (file) files.insert(*file);
    };
    for (const char* name : namedEffects) add(GameSound::effectFile(name));
    for (const int hero : Global::teams) {
        for (const int row : {hero, rowById("hero", hero).integer("type")}) {
            for (const std::string& column : Fighter::soundColumns()) add(GameSound::atkFile(row, column));
            for (const char* column : voiceColumns)
                add(GameSound::voiceFile(Common::getValue("dubbing", row, column)));
        }
    }
    for (const int creep : Global::monsterTypes) {
        const int kind = rowById("monster", creep).integer("type");
        for (const char* column : creepColumns) add(GameSound::monAtkFile(kind, column));
    }
    return files;
}

}  // namespace

BattleLoader::BattleLoader(Listener listener) : listener_(std::move(listener)) {
    const std::set<std::string> sounds = battleSounds();
    // Those of earlier battles go, or over many battles every sound of the game would stay decoded.
    GameSound::keepOnly(sounds);
    sounds_.assign(sounds.begin(), sounds.end());
    prepareSounds();
    atlas_ = loadAtlas([this] { loadBackground(1); }, listener_.failed);
}

std::unique_ptr<BitmapAtlasTool> BattleLoader::loadAtlas(Callback then, Callback failed) {
    if (Global::sAssets.atlas(atlasName)) {
        then();
        return nullptr;
    }
    return std::make_unique<BitmapAtlasTool>(std::move(then), std::vector<std::string>{atlasName},
                                             std::move(failed));
}

void BattleLoader::loadBackground(int number) {
    const std::string path = "image/atf/" + std::to_string(number) + ".jpg";
    const auto keep = [this, number, path](const Bitmap& picture) {
        try {
            Global::sAssets.addTexture(
                "back" + std::to_string(number),
                platform().renderer.createTexture(picture, {.source = Package::source(path)}));
        } catch (const std::runtime_error& error) {
            log::debug(error.what());
            return std::exchange(listener_.failed, {})();
        }
        number < backgroundCount ? loadBackground(number + 1) : loadBundles();
    };
    background_.emplace(path, keep, listener_.failed);
}

void BattleLoader::loadBundles() {
    auto list = bundleList();
    if (Global::GPU_NUM >= Global::GPU_Max) Global::checkAndDisposeGaf(list);
    bundles_.emplace(guard(&BattleLoader::finishOne), std::move(list), listener_.progress, listener_.failed);
}

// Those that were ready already take no share of a turn.
void BattleLoader::prepareSounds() {
    for (int prepared = 0; !sounds_.empty();) {
        prepared += GameSound::prepare(sounds_.back()) ? 1 : 0;
        sounds_.pop_back();
        if (prepared == soundsAtATime && !sounds_.empty())
            return platform().loop.after(*this, msBetweenSounds, guard(&BattleLoader::prepareSounds));
    }
    finishOne();
}

// The listener may destroy this loader, so nothing follows its call.
void BattleLoader::finishOne() {
    if (--unfinished_ == 0) std::exchange(listener_.loaded, {})();
}

}  // namespace vantor
