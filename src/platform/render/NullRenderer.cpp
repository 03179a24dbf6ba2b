/*
 * Stands in for a device: textures carry a size and scale but no picture, and are remembered
 * weakly so that those still held can be counted.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/render/Pkm.h"

namespace vantor {

TexturePtr NullRenderer::createTexture(const Bitmap& bitmap, TextureOptions options) {
    return keep(std::make_shared<Texture>(Size{bitmap.width, bitmap.height}, options.scale));
}

TexturePtr NullRenderer::createCompressedTexture(std::string_view pkm, TextureOptions options) {
    // The file is still parsed, so a bad one throws.
    return keep(std::make_shared<Texture>(Pkm::parse(pkm).size, options.scale));
}

std::size_t NullRenderer::texturesHeld() const {
    return std::ranges::count_if(made_, [](const auto& made) {
        const auto texture = made.lock();
        return texture && !texture->released();
    });
}

TexturePtr NullRenderer::keep(TexturePtr texture) {
    // Dropping expired entries here keeps the list from growing with every texture ever made.
    std::erase_if(made_, [](const auto& made) { return made.expired(); });
    made_.push_back(texture);
    return texture;
}

}  // namespace vantor
