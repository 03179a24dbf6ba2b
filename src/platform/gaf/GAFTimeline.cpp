/*
 * Joins a configuration with the bundle's textures and measures what its timelines can show.
 * `makeAll` puts both into one shared block, and each handle is that block plus a timeline number.
 * Measuring goes from frames to instances to parts and descends into nested timelines, so it ends
 * only because `validate` has ruled out cycles.
 */
#include "platform/gaf/GAFTimeline.h"

namespace vantor::gaf {

struct GAFTimeline::Shared {
    std::string id;
    Config config;
    std::shared_ptr<GAFGFXData> store;
    std::vector<TexturePtr> textures;          // by source of the default atlas
    std::vector<std::optional<Rect>> extents;  // by timeline
};

std::vector<GAFTimeline> GAFTimeline::makeAll(std::string id, Config config,
                                              std::shared_ptr<GAFGFXData> store) {
    // A configuration without pictures may have no atlas. The default one, with scale 1 and no
    // sources, lets `atlas` take the first without a check.
    if (config.atlases.empty()) config.atlases.emplace_back();
    const auto shared = std::make_shared<Shared>(Shared{std::move(id), std::move(config), std::move(store)});
    const Atlas& atlas = shared->config.atlases.front();
    for (const auto& source : atlas.sources) {
        // A missing image is kept as null, so that this list stays parallel to the sources.
        shared->textures.push_back(shared->store->getTexture(source, atlas.contentScaleFactor));
    }

    shared->extents.resize(shared->config.timelines.size());
    std::vector<GAFTimeline> timelines;
    for (int number = 0; number < std::ssize(shared->extents); ++number)
        timelines.push_back({shared, number});
    return timelines;
}

const std::string& GAFTimeline::id() const {
    return shared_->id;
}

const Timeline& GAFTimeline::data() const {
    return shared_->config.timelines[number_];
}

double GAFTimeline::fps() const {
    return shared_->config.fps;
}

const Atlas& GAFTimeline::atlas() const {
    return shared_->config.atlases.front();
}

const Texture* GAFTimeline::texture(const Element& element) const {
    return shared_->textures[element.source].get();
}

Matrix GAFTimeline::placement(const Instance& instance) const {
    const Transform& t = instance.transform;
    const double scale = atlas().scale;
    // At atlas scale 2 a part at tx 10 lands at 20, while a to d stay as they are, since the
    // picture is already twice as large. A text box is in unscaled units and gets the factor
    // first, before its own transform.
    const Matrix matrix{t.a, t.b, t.c, t.d, t.tx * scale, t.ty * scale};
    // Pictures are made at their atlas's scale; a text is not.
    const bool isText = data().parts[instance.part].kind == PartKind::text;
    return isText ? matrix * Matrix::scaling(scale, scale) : matrix;
}

Rect GAFTimeline::partBounds(const Part& part) const {
    if (part.kind == PartKind::timeline) return nested(part).extent();
    if (part.kind == PartKind::text) {
        const TextBox& box = data().texts[part.index];
        return {0, 0, box.width, box.height};
    }
    const Element& element = atlas().elements[part.index];
    // A pivot of (5, 8) in a 20 by 30 box gives (-5, -8, 20, 30), with the pivot at the origin.
    return {-element.pivotX, -element.pivotY, element.box.width, element.box.height};
}

Rect GAFTimeline::extentOf(const Frame& frame) const {
    const Timeline& timeline = data();
    Rect extent;
    for (const auto& instance : frame) {
        Rect box = partBounds(timeline.parts[instance.part]);
        if (instance.filter != none) {
            const Filter& filter = timeline.filters[instance.filter];
            // Blur is in the part's own units, so it is added before placement: a width of 10 with
            // blurX 4 becomes 18, starting 4 further left.
            box = {box.x - filter.blurX, box.y - filter.blurY, box.width + 2 * filter.blurX,
                   box.height + 2 * filter.blurY};
        }
        extent = extent.united(placement(instance) * box);
    }
    return extent;
}

const Rect& GAFTimeline::extent() const {
    // The reference survives the descent into nested timelines, because `makeAll` gave the list
    // its full size and each timeline fills its own slot.
    auto& extent = shared_->extents[number_];
    if (!extent) {
        extent.emplace();
        for (const auto& frame : data().frames) extent = extent->united(extentOf(frame));
    }
    return *extent;
}

void GAFTimeline::dispose() const {
    shared_->store->disposeTextures();
}

}  // namespace vantor::gaf
