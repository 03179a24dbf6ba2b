/*
 * Turns an XML description into named cuts of one texture, and finds textures and atlases by name.
 * Parsing keeps each frame with its density; a lookup joins the two with the shared texture into a
 * region.
 */
#include "platform/scene/TextureAtlas.h"

#include <pugixml.hpp>

#include "platform/core/Numbers.h"

namespace vantor {

std::optional<TextureAtlas> TextureAtlas::parse(TexturePtr texture, std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;

    TextureAtlas atlas;
    atlas.texture_ = std::move(texture);
    for (const auto& element : document.document_element().children("SubTexture")) {
        const auto whole = [&](const char* name) -> double { return toInt(element.attribute(name).value()); };
        // A missing density counts as 1, and so does one of zero or below.
        const double density = toNumber(element.attribute("density").as_string("1"));
        atlas.cuts_[element.attribute("name").value()] = {
            {whole("x"), whole("y"), whole("width"), whole("height")}, density > 0 ? density : 1};
    }
    return atlas;
}

std::optional<Region> TextureAtlas::region(std::string_view name) const {
    if (const auto found = cuts_.find(name); found != cuts_.end())
        return Region{texture_, found->second.frame, found->second.density};
    log::missing("region", name);
    return std::nullopt;
}

TexturePtr AssetStore::texture(std::string_view name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

const TextureAtlas* AssetStore::atlas(std::string_view name) const {
    const auto found = atlases_.find(name);
    // This points into the map, whose nodes stay put while other names are added; adding under the
    // same name changes the atlas behind the pointer.
    return found == atlases_.end() ? nullptr : &found->second;
}

}  // namespace vantor
