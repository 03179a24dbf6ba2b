/*
 * Keeps atlas images by name until they are asked for as textures, then caches each texture by
 * name and content-scale factor. Once the textures are disposed of, a new request needs the image
 * again.
 */
#include "platform/gaf/GAFGFXData.h"

#include "platform/Platform.h"
#include "platform/gaf/GafReader.h"

namespace vantor::gaf {

void GAFGFXData::addImage(const std::string& name, AtlasImage image, PictureSource source) {
    const auto filed = images_.find(name);
    // The index is the kind, 0 for a bitmap and 1 for compressed bytes: a bitmap replaces bytes,
    // and a second image of the same kind is dropped.
    if (filed != images_.end() && image.index() >= filed->second.index()) return;
    images_[name] = std::move(image);
    sources_[name] = std::move(source);
}

TexturePtr GAFGFXData::getTexture(const std::string& name, float contentScaleFactor) {
    // This files a null entry even when the image is missing or its upload throws. Null counts as
    // not made, so a later call tries again.
    TexturePtr& texture = textures_[{name, contentScaleFactor}];
    const auto image = images_.find(name);
    if (texture || image == images_.end()) return texture;

    Renderer& renderer = platform().renderer;
    const auto source = sources_.find(name);
    const TextureOptions options{.scale = contentScaleFactor,
                                 .restorable = platform().device.mayLoseContext(),
                                 .source = source != sources_.end() ? source->second : nullptr};
    try {
        if (const auto* bitmap = std::get_if<Bitmap>(&image->second)) {
            texture = lastBitmapTexture_ = renderer.createTexture(*bitmap, options);
        } else {
            texture = renderer.createCompressedTexture(std::get<std::string>(image->second), options);
        }
    } catch (const std::runtime_error& error) {
        throw ConversionError(name + ": " + error.what(), Fault::unreadableArchive);
    }
    return texture;
}

void GAFGFXData::disposeTextures() {
    for (const auto& [key, texture] : textures_) {
        if (texture) texture->release();
    }
    textures_.clear();
    lastBitmapTexture_.reset();
}

}  // namespace vantor::gaf
