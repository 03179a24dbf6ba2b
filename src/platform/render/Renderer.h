// What the scene graph asks of whatever draws it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/Bitmap.h"
#include "platform/scene/Geometry.h"

namespace vantor {

struct Color {
    std::uint32_t rgb = 0;  // 0xRRGGBB
    double alpha = 1;
};

// Four rows of five: red, green, blue and alpha factors, then an offset from 0 to 255.
using ColorMatrix = std::array<float, 20>;

struct Filter {
    std::optional<ColorMatrix> colorMatrix;
    double blurX = 0, blurY = 0;  // in the filtered object's own pixels
};

// The picture again, decoded afresh; none when it cannot be had.
using PictureSource = std::function<std::optional<Bitmap>()>;

struct TextureOptions {
    double scale = 1;        // texels to one pixel of the stage
    bool restorable = true;  // can be rebuilt after a lost context
    // Where a restorable texture finds its picture again. Without one, it keeps a copy of its texels,
    // which doubles what it takes in memory wherever the driver keeps its own.
    PictureSource source;
};

// A picture on the GPU, freed with its last reference. It may outlive its renderer.
class Texture {
public:
    Texture(Size texels, double scale) : texels_(texels), scale_(scale) {}
    virtual ~Texture() = default;

    Size texels() const { return texels_; }
    double scale() const { return scale_; }
    // The whole picture, in pixels of the stage.
    Rect frame() const { return {0, 0, texels_.width / scale_, texels_.height / scale_}; }

    // Frees the picture ahead of the last reference; it draws nothing afterwards. Twice is harmless.
    virtual void release() { released_ = true; }
    bool released() const { return released_; }

private:
    Size texels_;
    double scale_;
    bool released_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

// Takes draw requests, back to front. Every matrix leads to the pixels of the device's screen.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Both throw std::runtime_error when the texture cannot be made.
    virtual TexturePtr createTexture(const Bitmap& bitmap, TextureOptions options) = 0;
    // From the bytes of an ETC2 ".pkm" file.
    virtual TexturePtr createCompressedTexture(std::string_view pkm, TextureOptions options) = 0;

    virtual void beginFrame(Size screen) = 0;
    virtual void endFrame() = 0;
    // The part of the screen that can be drawn to; what lies outside need not be requested.
    virtual Rect view() const = 0;
    // Pixels of the window to one of the screen: the density at which to rasterise text.
    virtual double density() const = 0;

    // Draws `source` (in the texture's `frame`) onto `target`.
    virtual void drawImage(const Texture& texture, const Rect& source, const Rect& target,
                           const Matrix& matrix, double alpha) = 0;
    // Fills triangles, three corners each.
    virtual void fill(std::span<const Point> triangles, Color color, const Matrix& matrix) = 0;

    // Each of these draws `content` under a restriction; they nest.
    using Drawing = std::function<void()>;
    // Only where `mask` draws: its fills whatever their alpha, its images where they are half opaque.
    virtual void masked(const Drawing& mask, const Drawing& content) = 0;
    virtual void clipped(const Rect& clip, const Matrix& matrix, const Drawing& content) = 0;
    // `bounds` holds the content, before `matrix`.
    virtual void filtered(const Filter& filter, const Rect& bounds, const Matrix& matrix,
                          const Drawing& content) = 0;
};

}  // namespace vantor
