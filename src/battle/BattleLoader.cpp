#include "battle/BattleLoader.h"

#include "g/Global.h"
#include "platform/Platform.h"
#include "shell/Common.h"

namespace vantor {
namespace {

constexpr const char* atlasName = "all";
constexpr int backgroundCount = 2;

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

}  // namespace

BattleLoader::BattleLoader(Listener listener) : listener_(std::move(listener)) {
    if (Global::sAssets.atlas(atlasName)) {
        loadBackground(1);
    } else {
        atlas_.emplace([this] { loadBackground(1); }, std::vector<std::string>{atlasName}, listener_.failed);
    }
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
    bundles_.emplace(listener_.loaded, std::move(list), listener_.progress, listener_.failed);
}

}  // namespace vantor
