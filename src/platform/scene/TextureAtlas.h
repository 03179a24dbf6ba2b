// Atlases, and the named store of textures and atlases.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/scene/Image.h"

namespace vantor {

// Named regions of one texture.
class TextureAtlas {
public:
    // From a description whose root holds <SubTexture name x y width height> elements; of two with
    // one name the later counts. A region with density="4" is shown at a quarter of its size in the
    // image. None when it is not XML.
    static std::optional<TextureAtlas> parse(TexturePtr texture, std::string_view xml);

    // None, and a line in the log, for a name that it lacks.
    std::optional<Region> region(std::string_view name) const;

private:
    struct Cut {
        Rect frame;
        double density;
    };

    TexturePtr texture_;
    std::map<std::string, Cut, std::less<>> cuts_;
};

// Adding under a taken name replaces what was there.
class AssetStore {
public:
    void addTexture(const std::string& name, TexturePtr texture) { textures_[name] = std::move(texture); }
    void addAtlas(const std::string& name, TextureAtlas atlas) { atlases_[name] = std::move(atlas); }

    // Null when absent.
    TexturePtr texture(std::string_view name) const;
    const TextureAtlas* atlas(std::string_view name) const;

private:
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, TextureAtlas, std::less<>> atlases_;
};

}  // namespace vantor
