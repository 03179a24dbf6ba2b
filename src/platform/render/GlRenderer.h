// The renderer that draws.
#pragma once

#include <vector>

#include "platform/render/GlSurface.h"
#include "platform/render/Renderer.h"

namespace vantor {

class GlResources;
enum class Shader;

// Draws the screen with OpenGL ES 3.0, scaled to fit its surface between black bars. Requests gather
// in a batch until the texture or the shader changes, and those out of view are dropped. An upright
// picture that crosses the edge of a clip is cut to it on the CPU, so clipping breaks no batch; the
// scissor is left for what cannot be cut that way. One exists at a time.
class GlRenderer : public Renderer {
public:
    // Throws as GlSurface does.
    GlRenderer(GlSurface::Kind kind, Size size);

    TexturePtr createTexture(const Bitmap& bitmap, TextureOptions options) override;
    TexturePtr createCompressedTexture(std::string_view pkm, TextureOptions options) override;

    void beginFrame(Size screen) override;
    void endFrame() override;
    Rect view() const override { return toPixels_.inverse() * scope_.area; }
    double density() const override { return toPixels_.a; }

    void drawImage(const Texture& texture, const Rect& source, const Rect& target, const Matrix& matrix,
                   double alpha) override;
    void fill(std::span<const Point> triangles, Color color, const Matrix& matrix) override;
    void masked(const Drawing& mask, const Drawing& content) override;
    void clipped(const Rect& clip, const Matrix& matrix, const Drawing& content) override;
    void filtered(const Filter& filter, const Rect& bounds, const Matrix& matrix,
                  const Drawing& content) override;

    // The latest frame of an offscreen surface.
    Bitmap readBack() const;
    // The draw calls that the latest frame took.
    int batchCount() const { return batchCount_; }
    // The clears of the screen's colour and of any stencil in the latest frame.
    struct Clears {
        int colour = 0, stencil = 0;
    };
    Clears clears() const { return clears_; }
    // Carries on in a new context, as after a lost one. Textures that are not restorable stay blank.
    void rebuild();
    // From shares of the surface's width and height to pixels of the screen.
    Point toScreen(Point share) const;
    const GlSurface& surface() const { return surface_; }

private:
    using Rgba = std::array<float, 4>;

    struct Vertex {
        float x, y, u, v;
        Rgba color;
    };

    // What the requests of one batch have in common.
    struct Brush {
        Shader shader{};
        unsigned texture = 0;
        bool straightAlpha = false, blended = false, smooth = false;
        bool operator==(const Brush&) const = default;
    };

    // The stencil holds, for each pixel, how many of the open masks let it through.
    enum class Stencil { test, raise, lower };

    // The restrictions in force.
    struct Scope {
        unsigned framebuffer = 0;
        std::size_t targetsInUse = 0;
        Rect area;  // whole pixels of the surface that may be drawn
        int maskDepth = 0;
        Stencil stencil = Stencil::test;
        std::optional<ColorMatrix> colorMatrix;
    };

    // Leaves the batch alone when only the area changes.
    void enter(const Scope& scope);
    void applyState();
    Rect surfaceArea() const { return {0, 0, 1.0 * pixels_.width, 1.0 * pixels_.height}; }
    void useScissor(const Rect& box);
    // Inside the current area, with the scissor set to it.
    void clear(unsigned buffers, float alpha);
    // Clears the screen, unless `covering` is about to paint every pixel of it opaque.
    void clearScreenUnless(bool covering);
    void within(const Scope& scope, const Drawing& content);
    void blurred(const Rect& area, Point box, const Drawing& content);
    void blurPass(unsigned texture, const Rect& area, Point box, bool blended);

    // Makes room in a batch for something inside `box`; false when that is out of view. `solid`: it
    // paints every pixel of the box.
    bool admit(const Brush& brush, const Rect& box, bool solid = false);
    void addQuad(const Brush& brush, const Rect& quad, const Matrix& toPixels, const Rect& uv, Rgba color);
    Vertex vertex(Point pixel, Point uv, Rgba color) const;
    void flush();

    GlSurface surface_;
    std::shared_ptr<GlResources> resources_;  // textures watch it to learn that their context is gone
    Size pixels_;
    Matrix toPixels_;  // from the screen to the surface
    Scope scope_;
    Rect maskArea_;  // around what the mask being drawn has covered
    Rect scissor_;   // the one in force; the whole surface when off
    bool screenCleared_ = false;
    // Framebuffers whose stencil is clear this frame. A mask leaves the stencil as it found it, so it
    // is cleared only before the first mask.
    std::vector<unsigned> stencilCleared_;
    Brush brush_;
    std::vector<Vertex> batch_;
    int batchCount_ = 0;
    Clears clears_;
};

}  // namespace vantor
