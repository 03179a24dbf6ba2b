/*
 * Loads bundles one after another: load fetches the bytes, convert passes them to a
 * ZipToGAFAssetConverter, registerBundle enters the results in the timeline registry and
 * BundleCache, and next moves on. A failure does not advance idx, so the chain ends there. Bundles
 * registered earlier stay loaded.
 */
#include "anim/GAFTool.h"

#include "anim/BundleCache.h"
#include "anim/GAFTimelinesManager.h"
#include "anim/ZipToGAFAssetConverter.h"
#include "platform/Platform.h"
#include "shell/AlertUI.h"

namespace vantor {
namespace {

constexpr int toastSize = 20;
constexpr int toastSeconds = 10;

// Registers all of them or none, and gives their ids.
std::vector<std::string> registerAll(std::span<const gaf::GAFTimeline> timelines) {
    std::vector<std::string> timeArr;
    try {
        for (const auto& timeline : timelines) {
            GAFTimelinesManager::addGAFTimeline(timeline);
            timeArr.push_back(timeline.id());
        }
    } catch (...) {
        // The list holds only ids added by this call. The id that clashed was not pushed for the
        // failed attempt, so a timeline of another bundle keeps its place.
        for (const auto& id : timeArr) GAFTimelinesManager::disposeById(id);
        throw;
    }
    return timeArr;
}

}  // namespace

GAFTool::GAFTool(Callback cb, std::vector<std::string> a, Progress jd, Callback failed)
    : callback(std::move(cb)), failed_(std::move(failed)), loadingCallBack(std::move(jd)), arr(std::move(a)) {
    load();
}

void GAFTool::load() {
    ids = BundleCache::bundleId(arr.at(idx));
    if (BundleCache::gafFile.contains(ids)) {
        log::debug("have---gaf zip :" + ids);
        // Posted rather than called, so that the constructor returns before any callback runs and
        // a long row of loaded bundles does not nest calls.
        return platform().loop.post(*this, [this] { next(); });
    }
    log::debug("need load gaf zip :" + ids);
    const std::string path = "image/g/" + ids;
    platform().package.fetch(*this, path, [this, path](std::optional<std::string> bytes) {
        if (bytes) return convert(std::move(*bytes), path);
        log::debug("IOErrorEvent cannot read " + path);
        // The toast comes last, so that it outlasts whatever the owner tears down.
        const std::string name = arr[idx];
        // This may destroy the loader, which is why the name was copied first and no member is
        // used afterwards.
        fail();
        AlertUI::show("缺少文件-" + name, toastSize, toastSeconds);
    });
}

void GAFTool::convert(std::string bytes, std::string path) {
    converter_ = std::make_shared<ZipToGAFAssetConverter>();
    converter_->packagePath = std::move(path);
    converter_->onError = [](const auto& error) {
        log::debug(std::string("load gaf zip error:") + error.what());
    };
    converter_->onFailure = guard(&GAFTool::fail);
    converter_->onComplete = guard([this] {
        registerBundle();
        next();
    });
    converter_->convert(std::move(bytes));
}

void GAFTool::registerBundle() {
    // Emptying the member hands the converter to this function, which must keep it until the end
    // because the span below views its vector.
    const auto converter = std::move(converter_);
    const std::span timelines(converter->gafBundle);
    const bool isBundle = arr[idx].find("bun_") != std::string::npos;
    // A name containing "bun_" registers every timeline, any other name only the first. This comes
    // before the BundleCache changes, so an exception here leaves the cache untouched.
    auto timeArr = registerAll(isBundle ? timelines : timelines.first(1));

    BundleCache::gafTimeLine[ids] = std::move(timeArr);
    BundleCache::gafFile.insert(ids);
    BundleCache::gafGpuNUm[ids] = converter->gpuUnits;
    BundleCache::GPU_NUM += converter->gpuUnits;
    if (converter->texture) BundleCache::gafTextures[ids] = converter->texture;
}

// Either callback may destroy this loader, so neither runs in place and nothing follows it.
void GAFTool::next() {
    if (++idx == arr.size()) return std::exchange(callback, {})();
    platform().loop.post(*this, [this] { load(); });
    // The cast keeps the division from being done in integers: after the first of four bundles it
    // reports 25, not 0.
    if (const Progress report = loadingCallBack) report(static_cast<double>(idx) / arr.size() * 100);
}

void GAFTool::fail() {
    if (failed_) std::exchange(failed_, {})();
}

}  // namespace vantor
