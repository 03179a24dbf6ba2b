/*
 * Evicts bundles that the next list does not need, and resets the whole layer. A bundle's state is
 * spread over several containers under one id, so eviction must take the id out of each and its
 * cost off the total.
 */
#include "anim/BundleCache.h"

#include "anim/GAFTimelinesManager.h"
#include "platform/core/Strings.h"

namespace vantor {

void BundleCache::checkAndDisposeGaf(const std::vector<std::string>& list) {
    // Walks a copy, because the loop erases from gafFile.
    for (const auto& id : std::vector(gafFile.begin(), gafFile.end())) {
        if (checkGaf(id, list)) continue;
        if (const auto cost = gafGpuNUm.extract(id)) GPU_NUM -= cost.mapped();
        if (const auto timelines = gafTimeLine.extract(id)) {
            for (const auto& timeline : timelines.mapped()) GAFTimelinesManager::disposeById(timeline);
        }
        gafFile.erase(id);
        if (const auto texture = gafTextures.extract(id)) texture.mapped()->release();
    }
}

bool BundleCache::checkGaf(const std::string& id, const std::vector<std::string>& list) {
    // The projection strips each listed name before comparing, so "cloud.zip" matches the id
    // "cloud".
    return std::ranges::find(list, id, bundleId) != list.end();
}

std::string BundleCache::bundleId(std::string_view fileName) {
    return withoutFirst(fileName, ".zip");
}

void resetAnim() {
    BundleCache::GPU_NUM = 0;
    BundleCache::gafFile.clear();
    BundleCache::gafTimeLine.clear();
    BundleCache::gafGpuNUm.clear();
    BundleCache::gafTextures.clear();
    BundleCache::sAssets = {};
    GAFTimelinesManager::_timelinesCollection.clear();
}

}  // namespace vantor
