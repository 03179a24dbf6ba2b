#include "platform/render/NullRenderer.h"

#include "platform/render/Pkm.h"

namespace vantor {

TexturePtr NullRenderer::createTexture(const Bitmap& bitmap, TextureOptions options) {
    return std::make_shared<Texture>(Size{bitmap.width, bitmap.height}, options.scale);
}

TexturePtr NullRenderer::createCompressedTexture(std::string_view pkm, TextureOptions options) {
    return std::make_shared<Texture>(Pkm::parse(pkm).size, options.scale);
}

}  // namespace vantor
