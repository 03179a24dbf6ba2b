// A picture in the scene graph.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// A rectangle of a texture. Without a texture it is blank.
struct Region {
    TexturePtr texture;
    Rect frame;
    double density = 1;  // pixels of the frame to one pixel of the stage: art baked sharper than shown

    static Region whole(const TexturePtr& texture) { return {texture, texture->frame()}; }

    // Where it is shown, from its top left.
    Rect bounds() const { return {0, 0, frame.width / density, frame.height / density}; }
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
    Rect contentBounds() const override { return region_.bounds(); }

private:
    Region region_;
};

}  // namespace vantor
