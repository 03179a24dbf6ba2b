// The texture store of one bundle.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/render/Renderer.h"

namespace vantor::gaf {

// Holds a bundle's atlas images by file name, and the textures made from them. All timelines of the
// bundle share it, so each texture is made once.
class GAFGFXData {
public:
    // A decoded picture, or the bytes of a ".pkm" file.
    using AtlasImage = std::variant<Bitmap, std::string>;

    // The first image filed under a name stays, except that a bitmap goes before compressed data.
    // `source` gives a bitmap again, so that its texture need not keep a copy.
    void addImage(const std::string& name, AtlasImage image, PictureSource source = {});
    bool hasImage(const std::string& name) const { return images_.contains(name); }
    // Frees the images; the textures stay.
    void removeImages() {
        images_.clear();
        sources_.clear();
    }

    // Made on first use; null when there is no such image. Throws ConversionError.
    TexturePtr getTexture(const std::string& name, float contentScaleFactor);
    // The last one made from a bitmap, if any.
    const TexturePtr& lastBitmapTexture() const { return lastBitmapTexture_; }
    void disposeTextures();

private:
    std::map<std::string, AtlasImage> images_;
    std::map<std::string, PictureSource> sources_;
    std::map<std::pair<std::string, float>, TexturePtr> textures_;
    TexturePtr lastBitmapTexture_;
};

}  // namespace vantor::gaf
