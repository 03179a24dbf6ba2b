// A picture in the scene graph.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// A rectangle of a texture. Without a texture it is blank.
struct Region {
    TexturePtr texture;
    Rect frame;

    static Region whole(const TexturePtr& texture) { return {texture, texture->frame()}; }
};

// Shows a region with its top left corner at the origin.
class Image : public Node {
public:
    explicit Image(Region region = {}) : region_(std::move(region)) {}

    const Region& region() const { return region_; }
    void setRegion(Region region) { region_ = std::move(region); }

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) override {
        if (!region_.texture) return;
        renderer.drawImage(*region_.texture, region_.frame, contentBounds(), toScreen, shownAlpha);
    }
    Rect contentBounds() const override { return {0, 0, region_.frame.width, region_.frame.height}; }

private:
    Region region_;
};

}  // namespace vantor
