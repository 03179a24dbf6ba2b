/*
 * Loads the shared menu atlas and cuts images from it by region name.
 */
#include "shell/comp/PackImage.h"

#include "platform/Platform.h"

namespace vantor {

void PackImage::load(std::string_view picture, std::string_view description) {
    const auto texture = platform().package.picture(picture);
    const auto xml = platform().package.read(description);
    // The assignment replaces the former atlas even when a file is missing, so no regions of an
    // earlier load linger.
    atlas_ = texture && xml ? TextureAtlas::parse(texture, *xml) : std::nullopt;
}

std::shared_ptr<Image> PackImage::getImageFrom(std::string_view name) {
    const auto region = atlas_ ? atlas_->region(name) : std::nullopt;
    return region ? std::make_shared<Image>(*region) : nullptr;
}

}  // namespace vantor
