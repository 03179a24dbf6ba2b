// Animation data joined with its textures, ready to be drawn.
#pragma once

#include <memory>

#include "platform/gaf/GAFGFXData.h"
#include "platform/gaf/GafConfig.h"

namespace vantor::gaf {

// A handle on one timeline of a configuration. Copies are cheap and share the frames and the
// textures, which live as long as any of them.
class GAFTimeline {
public:
    // Every timeline of a valid configuration, in order. Makes the textures of its default atlas.
    static std::vector<GAFTimeline> makeAll(std::string id, Config config, std::shared_ptr<GAFGFXData> store);

    // The configuration's file name without folder and extension; its timelines all share it.
    const std::string& id() const;
    std::string uniqueId() const { return id() + "::" + std::to_string(number_); }
    const Timeline& data() const;
    // 0: the display's frame rate.
    double fps() const;
    const Atlas& atlas() const;
    // Null when the bundle lacks the image.
    const Texture* texture(const Element& element) const;
    GAFTimeline nested(const Part& part) const { return {shared_, part.index}; }

    // From a part's own coordinates to the timeline's.
    Matrix placement(const Instance& instance) const;
    // Around what a part can show, in its own coordinates.
    Rect partBounds(const Part& part) const;
    // Around what one frame can show, and what any can; the latter is measured once.
    Rect extentOf(const Frame& frame) const;
    const Rect& extent() const;

    // Releases the textures of the whole bundle.
    void dispose() const;

private:
    struct Shared;

    GAFTimeline(std::shared_ptr<Shared> shared, int number) : shared_(std::move(shared)), number_(number) {}

    std::shared_ptr<Shared> shared_;
    int number_;
};

}  // namespace vantor::gaf
