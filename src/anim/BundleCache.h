// What stays loaded from one battle to the next.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/TextureAtlas.h"

namespace vantor {

// The loaded animation bundles and what they cost; `Global` inherits it. A bundle's id is its file
// name without ".zip", and a unit of cost is one texture of 512 x 512.
struct BundleCache {
    static constexpr int GPU_Max = 60;  // from this cost on, a battle evicts what it does not need
    static inline double GPU_NUM = 0;   // the cost of all loaded bundles

    static inline std::set<std::string> gafFile;                                // the loaded bundles
    static inline std::map<std::string, std::vector<std::string>> gafTimeLine;  // each one's timeline ids
    static inline std::map<std::string, double> gafGpuNUm;                      // each one's cost
    static inline std::map<std::string, TexturePtr> gafTextures;                // each one's last texture

    static inline AssetStore sAssets;  // atlas "all" and the backdrops; empty until the first battle

    // Evicts every loaded bundle that `list`, of file names, does not name.
    static void checkAndDisposeGaf(const std::vector<std::string>& list);
    static bool checkGaf(const std::string& id, const std::vector<std::string>& list);
    static std::string bundleId(std::string_view fileName);
};

// Puts this layer's static state back as it is in a fresh app.
void resetAnim();

}  // namespace vantor
