// The renderer of headless runs.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace vantor {

// Makes textures that know their size, and draws nothing.
class NullRenderer : public Renderer {
public:
    TexturePtr createTexture(const Bitmap& bitmap, TextureOptions options) override;
    TexturePtr createCompressedTexture(std::string_view pkm, TextureOptions options) override;

    void beginFrame(Size) override {}
    void endFrame() override {}
    Rect view() const override { return {}; }
    double density() const override { return 1; }

    void drawImage(const Texture&, const Rect&, const Rect&, const Matrix&, double) override {}
    void fill(std::span<const Point>, Color, const Matrix&) override {}
    void masked(const Drawing&, const Drawing&) override {}
    void clipped(const Rect&, const Matrix&, const Drawing&) override {}
    void filtered(const Filter&, const Rect&, const Matrix&, const Drawing&) override {}

    // The textures that are neither released nor destroyed: what a device would still hold.
    std::size_t texturesHeld() const;

private:
    TexturePtr keep(TexturePtr texture);

    std::vector<std::weak_ptr<Texture>> made_;
};

}  // namespace vantor
