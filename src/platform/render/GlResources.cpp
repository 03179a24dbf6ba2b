/*
 * Makes the GL objects of one context and the textures that may outlive it. A texture holds its
 * context weakly: nameIn() notices when that has expired and uploads the picture again, from its
 * source or the texels it kept. Releasing a texture only queues its name, and deleteRetired()
 * frees the queue. The GL calls here act on the current context, so the matching one has to be
 * current.
 */
#include "platform/render/GlResources.h"

#include <fmt/core.h>

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"

namespace vantor {
namespace {

// The corners arrive in clip space with the texture coordinates in zw. A flat colour is taken from
// the last corner of each triangle.
constexpr const char* vertexSource = R"(#version 300 es
layout(location = 0) in vec4 corner;
layout(location = 1) in vec4 cornerColor;
out vec2 uv;
flat out vec4 color;
void main() {
    gl_Position = vec4(corner.xy, 0, 1);
    uv = corner.zw;
    color = cornerColor;
})";

// A template for fmt: doubled braces come out single, the first gap takes the conversion's name or
// nothing, and the second takes the body of main().
constexpr const char* fragmentSource = R"(#version 300 es
precision highp float;
uniform highp sampler2D picture;
uniform mat4 factors;
uniform vec4 offsets, area;
uniform vec2 stride;
uniform int taps;
in vec2 uv;
flat in vec4 color;
out vec4 result;
vec4 premultiplied(vec4 c) {{ return vec4(c.rgb * c.a, c.a); }}
vec4 texel() {{ return {}(texture(picture, uv)); }}
void main() {{ {} }})";

const char* bodyOf(Shader shader) {
    switch (shader) {
        case Shader::solid: return "result = color;";
        case Shader::copy: return "result = texel();";
        case Shader::fade: return "result = texel() * color.a;";
        // A discarded fragment leaves the stencil untouched, so a mask follows the picture's
        // outline.
        case Shader::cutOut: return "if (texel().a < 0.5) discard; result = vec4(1);";
        case Shader::recolor:
            // The matrix works on plain colours, so the alpha is divided out first: a
            // premultiplied red of 0.25 at alpha 0.5 becomes 0.5. The lower bound of 0.001 avoids
            // dividing by zero, and clamping before premultiplying keeps each colour within its
            // alpha.
            return R"(
                vec4 c = texel();
                c = factors * vec4(c.rgb / max(c.a, 0.001), c.a) + offsets;
                result = premultiplied(clamp(c, 0.0, 1.0)) * color.a;)";
        case Shader::blur: break;
    }
    // The samples are centred on uv: five taps run from two strides before it to two after. They
    // weigh the same and read the picture without texel(), so it must already be premultiplied.
    return R"(
        vec4 sum = vec4(0);
        vec2 at = uv - stride * float(taps - 1) * 0.5;
        for (int i = 0; i < taps; ++i, at += stride) sum += textureLod(picture, clamp(at, area.xy, area.zw), 0.0);
        result = sum / float(taps);)";
}

void attachShader(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // This only marks the shader; it lives on while the program has it attached.
    glDeleteShader(shader);
}

GLuint link(const std::string& fragment) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, vertexSource);
    attachShader(program, GL_FRAGMENT_SHADER, fragment.c_str());
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A shader that did not compile also shows up here, as a failed link. The program keeps its
    // nonzero name, so program() stores it and does not build it again.
    if (!linked) {
        char reason[512] = "";
        glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
        log::error(fmt::format("cannot build a shader: {}", reason));
    }
    return program;
}

// A sampler overrides the texture's own filter, so one texture can be drawn smooth or sharp.
GLuint makeSampler(GLint filter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

}  // namespace

GlResources::GlResources() : smooth_(makeSampler(GL_LINEAR)), sharp_(makeSampler(GL_NEAREST)) {
    // This blending expects premultiplied colours: half transparent red is (0.5, 0, 0, 0.5). The
    // state belongs to the context, so a new context needs a new GlResources.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
}

GLuint GlResources::program(Shader shader, bool straightAlpha) {
    // A new key starts at 0, which GL gives to no program, so 0 means not built yet.
    GLuint& program = programs_[{shader, straightAlpha}];
    if (!program)
        program = link(fmt::format(fragmentSource, straightAlpha ? "premultiplied" : "", bodyOf(shader)));
    return program;
}

GlResources::Target GlResources::target(std::size_t index, Size size) {
    Target& target = targets_[index];
    if (target.size == size) return target;
    if (!target.framebuffer) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenTextures(1, &target.texture);
        glGenRenderbuffers(1, &target.stencil);
    }
    // A new size replaces the storage under the same names. The old content is lost and the new is
    // undefined until drawn or cleared. The texture sets no filter and has no mipmaps, so it must
    // be read through a sampler.
    target.size = size;
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    return target;
}

void GlResources::deleteRetired() {
    if (!retired_.empty()) glDeleteTextures(static_cast<GLsizei>(retired_.size()), retired_.data());
    retired_.clear();
}

namespace {

// Returns whether every pixel is opaque.
bool premultiply(std::vector<std::uint8_t>& pixels) {
    bool opaque = true;
    for (auto pixel = pixels.begin(); pixel != pixels.end(); pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        opaque = false;
        // Adding 127 rounds to the nearest: 255 at alpha 128 gives 32767 / 255 = 128, and no
        // channel ends above its alpha.
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
    }
    return opaque;
}

}  // namespace

GlTexture::GlTexture(const Context& context, const Bitmap& bitmap, TextureOptions options)
    : Texture({bitmap.width, bitmap.height}, options.scale), format_(GL_RGBA8), texels_(bitmap.pixels) {
    // The upload reads four bytes for each pixel through a bare pointer, and premultiply() steps
    // by four, so the length must match exactly.
    if (texels_.size() != std::size_t{4} * bitmap.width * bitmap.height)
        throw std::runtime_error("a bitmap's pixels do not match its size");
    opaque_ = premultiply(texels_);
    create(context, options);
}

// The blocks are copied because a Pkm is only a view. Opacity is judged by the format alone.
GlTexture::GlTexture(const Context& context, const Pkm& pkm, TextureOptions options)
    : Texture(pkm.size, options.scale),
      format_(pkm.hasAlpha ? GL_COMPRESSED_RGBA8_ETC2_EAC : GL_COMPRESSED_RGB8_ETC2),
      opaque_(!pkm.hasAlpha),
      texels_(pkm.blocks.begin(), pkm.blocks.end()) {
    create(context, options);
}

void GlTexture::create(const Context& context, TextureOptions options) {
    upload(context);
    // A texture made as the context is lost is no failure: it comes back with the others.
    const GLenum error = glGetError();
    if (texels_.empty() || error == GL_INVALID_VALUE || error == GL_OUT_OF_MEMORY) {
        // The destructor does not run when a constructor throws, so the name is given back here.
        GlTexture::release();
        throw std::runtime_error(
            fmt::format("cannot make a {} x {} texture", texels().width, texels().height));
    }
    // Compressed blocks are not decoded again.
    if (options.restorable && format_ == GL_RGBA8) source_ = std::move(options.source);
    // Texels stay only for a restorable texture without a source, which includes restorable
    // compressed ones. Assigning a new vector gives the memory back, where clear() would keep it.
    if (!options.restorable || source_) texels_ = std::vector<std::uint8_t>();
}

// Needs a source to call. The size must match because texels() is fixed when the texture is made.
// The fresh picture is premultiplied like the first.
bool GlTexture::reload() const {
    const std::optional<Bitmap> bitmap = source_();
    if (!bitmap || Size{bitmap->width, bitmap->height} != texels()) {
        log::debug(fmt::format("a {} x {} texture cannot be rebuilt", texels().width, texels().height));
        return false;
    }
    texels_ = bitmap->pixels;
    premultiply(texels_);
    return true;
}

void GlTexture::upload(const Context& context) const {
    // Any earlier name went with its context, so it is overwritten and not deleted.
    context_ = context;
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // or room is made for mipmaps
    const auto [width, height] = texels();
    if (format_ == GL_RGBA8) {
        // Rows of four-byte pixels suit GL's default row alignment at any width.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels_.data());
    } else {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format_, width, height, 0,
                               static_cast<GLsizei>(texels_.size()), texels_.data());
    }
}

void GlTexture::release() {
    Texture::release();
    // Without a living context there is no name to give back. Afterwards nameIn() finds the
    // context expired, with neither source nor texels, and returns 0.
    if (const Context context = context_.lock()) context->retire(name_);
    context_.reset();
    texels_ = std::vector<std::uint8_t>();
    source_ = nullptr;
}

GLuint GlTexture::nameIn(const Context& context) const {
    // With a source, the texels are held just for the upload. Without one, they stay for the next
    // lost context, and a texture that has none returns 0.
    if (context_.expired()) {
        if (source_) {
            const bool reloaded = reload();
            if (reloaded) upload(context);
            texels_ = std::vector<std::uint8_t>();
            // A picture that cannot be had again is not asked for on every frame.
            if (!reloaded) source_ = nullptr;
            return reloaded ? name_ : 0;
        }
        if (texels_.empty()) return 0;
        upload(context);
    }
    return name_;
}

}  // namespace vantor
