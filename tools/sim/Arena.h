// The battle screen without the menus or a server.
#pragma once

#include "shell/BattleScreen.h"
#include "tools/harness/Headless.h"

namespace vantor {

// A fresh game on a headless platform, with its tables read straight from a folder. Battles run
// through the real battle screen and the real bundles.
class Arena : public Headless {
public:
    // `tablesFolder` defaults to the package's. Throws std::runtime_error when it holds no table.
    explicit Arena(HeadlessOptions options = {}, std::filesystem::path tablesFolder = {});
    ~Arena();

    // Starts loading a battle, with or without the super skill of the player's hero.
    void loadBattle(const BattleFlags::Teams& teams, bool superUnlocked = true);
    // The same, up to the start of the fight. False when the battle could not be set up.
    bool startBattle(const BattleFlags::Teams& teams, bool superUnlocked = true);
};

// The front-most widget of a type on the battle's overlay, or null.
template <class T>
std::shared_ptr<T> findInHud() {
    return find<T>(platform().stage.gpuStage()->overlay());
}

}  // namespace vantor
