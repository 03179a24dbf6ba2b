/*
 * Works through the atlas names in a chain of callbacks: a picture is fetched and made into a
 * texture, its description is fetched, and the two become an atlas in BundleCache::sAssets before
 * the next name starts. The texture field carries the picture between the two fetches. Atlases
 * stored before a failure stay in the store.
 */
#include "anim/BitmapAtlasTool.h"

#include "anim/BundleCache.h"
#include "platform/Platform.h"

namespace vantor {

BitmapAtlasTool::BitmapAtlasTool(Callback cb, std::vector<std::string> a, Callback failed)
    : callback(std::move(cb)), failed_(std::move(failed)), arr(std::move(a)) {
    loadImage();
}

std::string BitmapAtlasTool::path(const char* extension) const {
    return "image/ui/" + arr.at(idx) + extension;
}

void BitmapAtlasTool::loadImage() {
    image_.emplace(path(".png"), guard(&BitmapAtlasTool::loadDescription), guard(&BitmapAtlasTool::fail));
}

void BitmapAtlasTool::loadDescription(const Bitmap& bitmap) {
    try {
        texture = platform().renderer.createTexture(bitmap, {.source = Package::source(path(".png"))});
    } catch (const std::runtime_error& error) {
        log::debug(path(".png") + ": " + error.what());
        return fail();
    }
    platform().package.fetch(*this, path(".xml"),
                             [this](std::optional<std::string> text) { addAtlas(text.value_or("")); });
}

void BitmapAtlasTool::addAtlas(std::string_view description) {
    auto atlas = TextureAtlas::parse(std::move(texture), description);
    if (!atlas) {
        log::debug("cannot load " + path(".xml"));
        return fail();
    }
    BundleCache::sAssets.addAtlas(arr[idx], std::move(*atlas));

    if (++idx < arr.size()) return loadImage();
    // The callback is moved out of the member before it runs, so it survives if it destroys this
    // loader.
    std::exchange(callback, {})();
}

void BitmapAtlasTool::fail() {
    if (failed_) std::exchange(failed_, {})();
}

}  // namespace vantor
