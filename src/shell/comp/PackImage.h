// The menu atlas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/TextureAtlas.h"

namespace vantor {

// Holds the one atlas from which the menus and the HUD cut their digits.
class PackImage {
public:
    // From a picture of the package and its XML description. After a failure there are no regions.
    static void load(std::string_view picture, std::string_view description);
    // A new image of a region; null when there is none of that name.
    static std::shared_ptr<Image> getImageFrom(std::string_view name);

    static void reset() { atlas_.reset(); }

private:
    static inline std::optional<TextureAtlas> atlas_;
};

}  // namespace vantor
