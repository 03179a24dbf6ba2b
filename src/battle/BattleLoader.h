// Loads what a battle is drawn with.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "anim/BitmapAtlasTool.h"
#include "anim/BitmapTool.h"
#include "anim/GAFTool.h"

namespace vantor {

// Brings the battle atlas and the two backgrounds into `Global::sAssets`, then loads the bundles of
// the effects, the creeps and `Global::teams`. Meanwhile it makes ready every sound that the battle can
// play, a few at a time. Destroying it abandons the work, also from a callback.
class BattleLoader : public Object {
public:
    struct Listener {
        GAFTool::Progress progress;
        Callback loaded, failed;  // exactly one is called
    };

    explicit BattleLoader(Listener listener);

    // Brings the battle atlas, then calls `then`: at once when it is there already, and then with no
    // loader to keep. Destroying the loader abandons the work.
    static std::unique_ptr<BitmapAtlasTool> loadAtlas(Callback then, Callback failed);

private:
    void loadBackground(int number);
    void loadBundles();
    void prepareSounds();
    void finishOne();

    Listener listener_;
    std::vector<std::string> sounds_;  // the files still to prepare, the last first
    int unfinished_ = 2;               // of the bundles and the sounds
    std::unique_ptr<BitmapAtlasTool> atlas_;
    std::optional<BitmapTool> background_;
    std::optional<GAFTool> bundles_;
};

}  // namespace vantor
