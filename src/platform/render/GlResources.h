// What lives in a GL context, for the renderer's own use.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/render/Pkm.h"
#include "platform/render/Renderer.h"

namespace vantor {

// Each does as little as it can: without a GPU, the cost of a frame is its pixels times their shader.
enum class Shader {
    solid,    // the corners' colour
    copy,     // the texture
    fade,     // the texture at the corners' alpha
    cutOut,   // only where the texture is half opaque
    recolor,  // the texture through `factors` and `offsets`, at the corners' alpha
    blur,     // the mean of `taps` samples, `stride` apart and kept inside `area`
};

// The objects of one context. Shaders and targets are made when first needed, and freed by the end
// of the context.
class GlResources {
public:
    struct Target {
        GLuint framebuffer = 0, texture = 0, stencil = 0;
        Size size;
    };

    GlResources();

    // `straightAlpha`: for a texture that is not premultiplied.
    GLuint program(Shader shader, bool straightAlpha);
    GLuint sampler(bool smooth) const { return smooth ? smooth_ : sharp_; }
    // Leaves any framebuffer bound.
    Target target(std::size_t index, Size size);

    // Textures are deleted between frames, since a pending batch may still use them.
    void retire(GLuint texture) { retired_.push_back(texture); }
    void deleteRetired();

private:
    std::map<std::pair<Shader, bool>, GLuint> programs_;
    std::map<std::size_t, Target> targets_;
    GLuint smooth_, sharp_;
    std::vector<GLuint> retired_;
};

// A restorable texture uploads its picture again when it is drawn in a new context: from its source,
// or from the texels that it keeps when it has none.
class GlTexture : public Texture {
public:
    using Context = std::shared_ptr<GlResources>;

    GlTexture(const Context& context, const Bitmap& bitmap, TextureOptions options);
    GlTexture(const Context& context, const Pkm& pkm, TextureOptions options);
    ~GlTexture() override { GlTexture::release(); }

    void release() override;
    // 0 when it is released or lost for good.
    GLuint nameIn(const Context& context) const;
    bool opaque() const { return opaque_; }
    // Compressed blocks cannot be premultiplied.
    bool straightAlpha() const { return format_ == GL_COMPRESSED_RGBA8_ETC2_EAC; }

private:
    void create(const Context& context, TextureOptions options);
    // From `source_`, when it still gives a picture of this size.
    bool reload() const;
    void upload(const Context& context) const;

    GLenum format_;
    bool opaque_ = true;
    mutable std::vector<std::uint8_t> texels_;  // kept, or taken from `source_` for an upload
    mutable PictureSource source_;
    mutable std::weak_ptr<GlResources> context_;
    mutable GLuint name_ = 0;
};

}  // namespace vantor
