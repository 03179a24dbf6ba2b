/*
 * Drawing calls become triangles in one batch, sent to GL when something they depend on changes.
 * `scope_` holds the current framebuffer, area, mask and colour matrix; `within` swaps it for the
 * length of a callback and puts it back, which is how masks, clips and filters nest. Quads and
 * triangles go through `admit`, which clears the screen if needed and settles scissor and brush
 * before any vertex is added. Drawing belongs between `beginFrame` and `endFrame`, and GL state
 * must not change before `flush` has drawn what was queued under the old one.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/render/GlResources.h"

namespace vantor {
namespace {

constexpr GLenum contextLost = 0x0507;  // an error code newer than the ES 3.0 header
// A wider blur spreads these samples further apart instead of taking more.
constexpr int maxBlurTaps = 16;
// A picture of this many pixels is worth a batch of its own, if that makes it cheaper to fill.
constexpr double largePicture = 160 * 160;

// Crossed edges give an empty rectangle, not a negative one: the overlap of 0..10 and 20..30 has
// left 20, right 10 and width 0.
Rect between(double left, double top, double right, double bottom) {
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

Rect overlap(const Rect& a, const Rect& b) {
    return between(std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.right(), b.right()),
                   std::min(a.bottom(), b.bottom()));
}

// Rounds the edges, not the size, so rectangles that share an edge still share it: x 0.4 with
// width 1.2 ends at 1.6 and becomes 0..2.
Rect rounded(const Rect& r) {
    return between(std::round(r.x), std::round(r.y), std::round(r.right()), std::round(r.bottom()));
}

// Whole pixels around `r` and a margin.
Rect around(const Rect& r, Point margin = {}) {
    return between(std::floor(r.x - margin.x), std::floor(r.y - margin.y), std::ceil(r.right() + margin.x),
                   std::ceil(r.bottom() + margin.y));
}

// Mirroring passes, but a quarter turn does not.
bool upright(const Matrix& m) {
    return m.b == 0 && m.c == 0;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Moves the ends of a quad's side into [low, high], and their texture coordinates with them. Only an
// end that moves is computed anew, so the edges that stay are drawn exactly as before.
void cut(double& from, double& to, double& uvFrom, double& uvTo, double low, double high) {
    // Copies, because the first `clampEnd` changes values that the second still needs. For 0..100
    // with texture 0..1 and a low of 25, the start becomes 25 and its coordinate 0.25.
    const double start = from, length = to - from, uvStart = uvFrom, uvLength = uvTo - uvFrom;
    const auto clampEnd = [&](double& end, double& uv) {
        const double kept = std::clamp(end, low, high);
        if (kept == end) return;
        end = kept;
        uv = uvStart + (kept - start) / length * uvLength;
    };
    clampEnd(from, uvFrom);
    clampEnd(to, uvTo);
}

// A quad and its texture rectangle both go through here, so corner `i` of one belongs to corner
// `i` of the other.
std::array<Point, 6> trianglesOf(const Rect& r) {
    const Point first{r.x, r.y}, opposite{r.right(), r.bottom()};
    return {first, {r.right(), r.y}, opposite, first, opposite, {r.x, r.bottom()}};
}

glm::mat4 factorsOf(const ColorMatrix& m) {
    glm::mat4 factors;
    // glm indexes by column first, while `m` has rows of five whose last entry is the offset.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) factors[column][row] = m[row * 5 + column];
    return factors;
}

// The matrix counts offsets in 0..255, the shaders in 0..1: 51 becomes 0.2.
glm::vec4 offsetsOf(const ColorMatrix& m) {
    return glm::vec4(m[4], m[9], m[14], m[19]) / 255.0f;
}

// `inner` first, then `outer`.
ColorMatrix combined(const ColorMatrix& outer, const ColorMatrix& inner) {
    ColorMatrix result{};
    for (int row = 0; row < 4; ++row) {
        // The outer offset is added by itself, as if both matrices had a fifth row 0 0 0 0 1. With
        // inner red x * 2 + 10 and outer x * 0.5 + 5, the factor is 1 and the offset 5 + 0.5 * 10
        // = 10.
        result[row * 5 + 4] = outer[row * 5 + 4];
        for (int column = 0; column < 5; ++column)
            for (int k = 0; k < 4; ++k)
                result[row * 5 + column] += outer[row * 5 + k] * inner[k * 5 + column];
    }
    return result;
}

void setEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

}  // namespace

GlRenderer::GlRenderer(GlSurface::Kind kind, Size size)
    : surface_(kind, size), resources_(std::make_shared<GlResources>()), pixels_(size) {}

TexturePtr GlRenderer::createTexture(const Bitmap& bitmap, TextureOptions options) {
    return std::make_shared<GlTexture>(resources_, bitmap, options);
}

TexturePtr GlRenderer::createCompressedTexture(std::string_view pkm, TextureOptions options) {
    return std::make_shared<GlTexture>(resources_, Pkm::parse(pkm), options);
}

void GlRenderer::rebuild() {
    log::debug("rebuilding the GL context");
    // The queued vertices depend on names from the old context, so they are dropped, not flushed.
    batch_.clear();
    surface_.replaceContext();
    // Made after the new context is in place. Pictures are looked up in the current resources
    // whenever they are drawn.
    resources_ = std::make_shared<GlResources>();
}

void GlRenderer::beginFrame(Size screen) {
    if (glGetError() == contextLost) rebuild();
    const Size size = surface_.pixels();
    // At least one pixel, since coordinates are divided by this size.
    pixels_ = {std::max(size.width, 1), std::max(size.height, 1)};
    const double width = pixels_.width, height = pixels_.height;
    // The smaller ratio keeps the whole screen visible. For 800x600 on 1920x1080 it is min(2.4,
    // 1.8) = 1.8, which leaves bars of (1920 - 1440) / 2 = 240 pixels at the sides.
    const double fit = std::min(width / screen.width, height / screen.height);
    toPixels_ = Matrix::translation(std::round((width - screen.width * fit) / 2),
                                    std::round((height - screen.height * fit) / 2)) *
                Matrix::scaling(fit, fit);
    batchCount_ = 0;
    clears_ = {};

    glViewport(0, 0, pixels_.width, pixels_.height);
    scope_ = {.area = rounded(toPixels_ * Rect{0, 0, 1.0 * screen.width, 1.0 * screen.height})};
    // Called directly, because `enter` would skip the GL calls if the scope looked unchanged.
    applyState();
    scissor_ = {-1, -1, 0, 0};  // not known: the context may be new
    useScissor(surfaceArea());
    // Both wait for what the frame draws first.
    screenCleared_ = false;
    stencilCleared_.clear();
}

void GlRenderer::endFrame() {
    // A frame that drew nothing still has to be cleared.
    clearScreenUnless(false);
    flush();
    // After the flush, as the last batch may still use a retired name.
    resources_->deleteRetired();
    surface_.present();
}

// `share` runs from 0 to 1 across the surface. A point in the bars lands outside the screen: with
// bars of 240 and a fit of 1.8, the left edge is x = -133.3.
Point GlRenderer::toScreen(Point share) const {
    return toPixels_.inverse() * Point{share.x * pixels_.width, share.y * pixels_.height};
}

Bitmap GlRenderer::readBack() const {
    const std::ptrdiff_t pitch = std::ptrdiff_t{4} * pixels_.width;
    Bitmap bitmap{pixels_.width, pixels_.height, std::vector<std::uint8_t>(pitch * pixels_.height)};
    // Rows are a multiple of four bytes, so GL's default alignment adds no padding.
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    // GL's rows run from the bottom.
    for (auto top = bitmap.pixels.begin(), bottom = bitmap.pixels.end() - pitch; top < bottom;
         top += pitch, bottom -= pitch)
        std::swap_ranges(top, top + pitch, bottom);
    return bitmap;
}

void GlRenderer::drawImage(const Texture& texture, const Rect& source, const Rect& target,
                           const Matrix& matrix, double alpha) {
    const bool masking = scope_.stencil != Stencil::test;
    // In a mask even a transparent picture counts, as its shape is what matters. The negated test
    // also turns away NaN.
    if (!masking && !(alpha > 0)) return;
    const auto& picture = static_cast<const GlTexture&>(texture);
    const GLuint name = picture.nameIn(resources_);
    if (!name) return;

    const bool plain = alpha >= 1 && !scope_.colorMatrix;
    const Rect frame = texture.frame();
    Brush brush{.shader = masking              ? Shader::cutOut
                          : scope_.colorMatrix ? Shader::recolor
                                               : Shader::fade,
                .texture = name,
                .straightAlpha = picture.straightAlpha(),
                .blended = !(plain && picture.opaque()),
                .smooth = true};
    Matrix toPixels = toPixels_ * matrix;

    // A picture whose texels match the pixels is moved onto them, whatever its size, so that each
    // pixel is sampled at the middle of its texel: sharp, and nothing of a neighbour in an atlas
    // bleeds in, smoothed or not.
    const auto matches = [&](double drawn, double stored) {
        // The sign is dropped, so mirrored pictures can match too.
        return std::abs(std::abs(drawn) - stored * texture.scale()) < 0.01;
    };
    const bool texelForPixel = upright(toPixels) && matches(toPixels.a * target.width, source.width) &&
                               matches(toPixels.d * target.height, source.height);
    if (texelForPixel) {
        const Point corner = toPixels * Point{target.x, target.y};
        // Halves always go up, on both sides of zero: 10.3 moves to 10 and -2.5 to -2.
        // `std::round` would send -2.5 to -3.
        toPixels.tx += std::floor(corner.x + 0.5) - corner.x;
        toPixels.ty += std::floor(corner.y + 0.5) - corner.y;
    }
    // Copied unsmoothed, which is cheaper to fill, only where that costs no batch: a small region
    // keeps the brush of its neighbours in the atlas.
    if (source == frame || source.width * source.height >= largePicture) {
        if (texelForPixel) brush.smooth = false;
        if (plain && !masking) brush.shader = Shader::copy;
    }
    const Rect uv{source.x / frame.width, source.y / frame.height, source.width / frame.width,
                  source.height / frame.height};
    addQuad(brush, target, toPixels, uv, {0, 0, 0, static_cast<float>(std::min(alpha, 1.0))});
}

void GlRenderer::fill(std::span<const Point> triangles, Color color, const Matrix& matrix) {
    glm::vec4 rgba(glm::vec3(color.rgb >> 16 & 0xFF, color.rgb >> 8 & 0xFF, color.rgb & 0xFF) / 255.0f,
                   color.alpha);
    // The colour matrix is applied here, not in a shader, so that differently coloured shapes can
    // share the solid brush.
    if (scope_.colorMatrix) rgba = factorsOf(*scope_.colorMatrix) * rgba + offsetsOf(*scope_.colorMatrix);
    rgba = glm::clamp(rgba, 0.0f, 1.0f);
    if (scope_.stencil == Stencil::test && !(rgba.a > 0)) return;

    // Blue, green and red are scaled by alpha up front: 0xFF8000 at alpha 0.5 becomes 0.5, 0.251,
    // 0, 0.5.
    const Rgba premultiplied{rgba.r * rgba.a, rgba.g * rgba.a, rgba.b * rgba.a, rgba.a};
    const Matrix toPixels = toPixels_ * matrix;
    // One or two points left over at the end are ignored.
    for (; triangles.size() >= 3; triangles = triangles.subspan(3)) {
        const Point a = toPixels * triangles[0], b = toPixels * triangles[1], c = toPixels * triangles[2];
        const auto [left, right] = std::minmax({a.x, b.x, c.x});
        const auto [top, bottom] = std::minmax({a.y, b.y, c.y});
        // Before the vertices are added, since `admit` may flush the batch and change the brush.
        if (!admit({.shader = Shader::solid, .blended = true}, between(left, top, right, bottom))) continue;
        for (const Point corner : {a, b, c}) batch_.push_back(vertex(corner, {}, premultiplied));
    }
}

void GlRenderer::masked(const Drawing& mask, const Drawing& content) {
    if (scope_.stencil != Stencil::test) return content();  // a mask is an outline, and has no masks itself

    Scope scope = scope_;
    // Once per framebuffer and frame is enough, because every mask lowers the stencil again after
    // its content.
    if (std::ranges::find(stencilCleared_, scope.framebuffer) == stencilCleared_.end()) {
        stencilCleared_.push_back(scope.framebuffer);
        ++clears_.stencil;
        // Depth is not used, but it shares the stencil's words, and clearing half a word is slow.
        within({.framebuffer = scope.framebuffer, .area = surfaceArea()},
               [&] { clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, 0); });
    }
    // Pixels that equal the current depth go up by one. A pixel the mask covers twice no longer
    // equals it the second time, so it is raised once.
    scope.stencil = Stencil::raise;
    maskArea_ = {};
    within(scope, mask);
    // `admit` collected the area the mask drew on. It is read before the content runs, because a
    // nested mask resets it. A mask that drew nothing leaves an empty area, and the content is
    // skipped.
    scope.area = overlap(scope.area, around(maskArea_));

    Scope inside = scope;
    inside.stencil = Stencil::test;
    ++inside.maskDepth;
    within(inside, content);

    // Every value above the old depth is set back to it. At depth 1 the mask made 2s, the content
    // was drawn on the 2s, and this quad turns them into 1s.
    scope.stencil = Stencil::lower;
    within(scope, [&] { addQuad({.shader = Shader::solid}, scope.area, {}, {}, {}); });
}

void GlRenderer::clipped(const Rect& clip, const Matrix& matrix, const Drawing& content) {
    // A scissor cannot be turned, so a rotated clip becomes a mask. Its colour does not matter,
    // since colour writes are off while the stencil is raised.
    if (!upright(matrix)) return masked([&] { fill(trianglesOf(clip), {}, matrix); }, content);
    Scope scope = scope_;
    scope.area = overlap(scope.area, rounded(toPixels_ * matrix * clip));
    within(scope, content);
}

void GlRenderer::filtered(const Filter& filter, const Rect& bounds, const Matrix& matrix,
                          const Drawing& content) {
    // Colours and blur do not shape a mask, so the content is drawn as it is.
    if (scope_.stencil != Stencil::test) return content();

    Scope scope = scope_;
    if (filter.colorMatrix)
        scope.colorMatrix =
            scope.colorMatrix ? combined(*scope.colorMatrix, *filter.colorMatrix) : filter.colorMatrix;
    const Matrix toPixels = toPixels_ * matrix;
    // The blur in pixels along each axis, from the lengths of the matrix's columns: 4 units at a
    // scale of 1.8 make 7.2. One pixel means no blur.
    const Point box{std::max(1.0, filter.blurX * std::hypot(toPixels.a, toPixels.b)),
                    std::max(1.0, filter.blurY * std::hypot(toPixels.c, toPixels.d))};
    if (box == Point{1, 1}) return within(scope, content);

    // The blur reaches half its box past the bounds, plus a pixel for the edge: 7.2 gives a margin
    // of 4.6.
    scope.area = overlap(scope.area, around(toPixels * bounds, {box.x / 2 + 1, box.y / 2 + 1}));
    within(scope, [&] { blurred(scope.area, box, content); });
}

// The content goes to one target, from there across to a second, and from there down to its place.
void GlRenderer::blurred(const Rect& area, Point box, const Drawing& content) {
    // Otherwise the first thing drawn into the target would have to switch to the screen and back
    // for this.
    clearScreenUnless(false);
    flush();  // making a target binds its framebuffer
    const auto sharp = resources_->target(scope_.targetsInUse, pixels_);
    const auto across = resources_->target(scope_.targetsInUse + 1, pixels_);
    // Counts one target, not two, while the content is drawn: `across` is still unwritten then, so
    // a blur inside may use it. The mask depth starts at 0, and the outer mask applies when the
    // result is put in place.
    Scope scope{.framebuffer = sharp.framebuffer,
                .targetsInUse = scope_.targetsInUse + 1,
                .area = area,
                .colorMatrix = scope_.colorMatrix};
    within(scope, [&] {
        clear(GL_COLOR_BUFFER_BIT, 0);
        content();
    });
    scope.framebuffer = across.framebuffer;
    // Not blended, so it overwrites the whole area and `across` needs no clearing.
    within(scope, [&] { blurPass(sharp.texture, area, {box.x, 0}, false); });
    blurPass(across.texture, area, {0, box.y}, true);
}

void GlRenderer::blurPass(unsigned texture, const Rect& area, Point box, bool blended) {
    // Framebuffer rows run from the bottom, so v is 1 - y / height.
    const Matrix toUv{1.0 / pixels_.width, 0, 0, -1.0 / pixels_.height, 0, 1};
    const Point first = toUv * Point{area.x, area.y}, last = toUv * Point{area.right(), area.bottom()};
    // Half a texel inside the area, so that smoothed samples at the edge take in nothing from
    // outside it. `toUv.d` is negative, which makes the bottom edge the low one.
    const glm::vec2 low(first.x + toUv.a / 2, last.y - toUv.d / 2),
        high(last.x - toUv.a / 2, first.y + toUv.d / 2);
    // One of the two box sides is 0, so the sum is the length of this pass. 7.2 pixels take 8
    // samples 0.9 apart; 40 pixels take 16 samples 2.5 apart.
    const int taps = std::clamp(toInt(std::ceil(box.x + box.y)), 1, maxBlurTaps);
    const glm::vec2 stride(box.x * toUv.a / taps, box.y * toUv.d / taps);

    const GLuint program = resources_->program(Shader::blur, false);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "area"), low.x, low.y, high.x, high.y);
    glUniform2f(glGetUniformLocation(program, "stride"), stride.x, stride.y);
    glUniform1i(glGetUniformLocation(program, "taps"), taps);
    addQuad({.shader = Shader::blur, .texture = texture, .blended = blended, .smooth = true}, area, {},
            {first.x, first.y, last.x - first.x, last.y - first.y}, {});
    // At once, because the uniforms are not part of the brush: a later blur with an equal brush
    // would join this batch and change them under it.
    flush();
}

void GlRenderer::within(const Scope& scope, const Drawing& content) {
    // Nothing could be seen, so the content is not even called.
    if (scope.area.empty()) return;
    const Scope outer = scope_;
    enter(scope);
    content();
    enter(outer);
}

void GlRenderer::enter(const Scope& scope) {
    const auto state = [](const Scope& s) {
        // The area is left out, so that a change of area alone does not break the batch; `admit`
        // sets the scissor when something needs it.
        return std::tie(s.framebuffer, s.maskDepth, s.stencil, s.colorMatrix);
    };
    const bool changes = state(scope) != state(scope_);
    // Before `scope_` changes, since `flush` takes the colour matrix from it.
    if (changes) flush();
    scope_ = scope;
    if (changes) applyState();
}

void GlRenderer::applyState() {
    glBindFramebuffer(GL_FRAMEBUFFER, scope_.framebuffer);
    const bool paints = scope_.stencil == Stencil::test;
    glColorMask(paints, paints, paints, paints);
    setEnabled(GL_STENCIL_TEST, !paints || scope_.maskDepth > 0);
    // GL compares the reference with the stored value, so GL_LESS passes where the stencil is
    // above the depth, and GL_REPLACE then writes the depth there.
    glStencilFunc(scope_.stencil == Stencil::lower ? GL_LESS : GL_EQUAL, scope_.maskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : scope_.stencil == Stencil::raise ? GL_INCR : GL_REPLACE);
}

void GlRenderer::useScissor(const Rect& box) {
    if (box == scissor_) return;
    // What is queued was admitted under the old box.
    flush();
    scissor_ = box;
    setEnabled(GL_SCISSOR_TEST, box != surfaceArea());
    // GL measures from the bottom: on a height of 1080, a box from 100 to 300 starts at 1080 - 300
    // = 780.
    glScissor(toInt(box.x), toInt(pixels_.height - box.bottom()), toInt(box.width), toInt(box.height));
}

void GlRenderer::clear(unsigned buffers, float alpha) {
    flush();
    // glClear obeys the scissor, so this limits it to the scope's area.
    useScissor(scope_.area);
    glClearColor(0, 0, 0, alpha);
    glClear(buffers);
}

void GlRenderer::clearScreenUnless(bool covering) {
    // The flag is set even when the clear is left out, because the covering picture replaces every
    // pixel itself.
    if (std::exchange(screenCleared_, true) || covering) return;
    ++clears_.colour;
    // The bars around the screen too, and whatever a mask being drawn keeps from the colours.
    within({.area = surfaceArea()}, [&] { clear(GL_COLOR_BUFFER_BIT, 1); });
}

// Makes GL state and batch ready for something within `box`, or returns false if none of it would
// show. `solid` says that the shape fills its box completely.
bool GlRenderer::admit(const Brush& brush, const Rect& box, bool solid) {
    if (!box.intersects(scope_.area)) return false;
    // The clear is saved if the first thing drawn hides the whole surface, bars included:
    // unblended, unmasked and straight onto the screen.
    if (!screenCleared_)
        clearScreenUnless(solid && !brush.blended && inside(surfaceArea(), box) && scope_.framebuffer == 0 &&
                          scope_.stencil == Stencil::test && scope_.maskDepth == 0);
    // What lies inside the area is drawn under any scissor that holds it; the rest needs the area's.
    if (inside(box, scope_.area) ? !inside(box, scissor_) : scissor_ != scope_.area) useScissor(scope_.area);
    if (scope_.stencil == Stencil::raise) maskArea_ = maskArea_.united(box);
    // After the scissor, whose flush must still draw with the old brush.
    if (brush != brush_) {
        flush();
        brush_ = brush;
    }
    return true;
}

void GlRenderer::addQuad(const Brush& brush, const Rect& quad, const Matrix& toPixels, const Rect& uv,
                         Rgba color) {
    const Rect box = toPixels * quad;
    if (!box.intersects(scope_.area)) return;
    const bool straight = upright(toPixels);
    // A turned quad is added whole and left to the scissor. An upright one that sticks out is cut
    // below instead, so it needs no scissor of its own and can stay in the batch.
    if (!straight || inside(box, scope_.area)) {
        if (!admit(brush, box, straight)) return;
        const auto corners = trianglesOf(quad), uvs = trianglesOf(uv);
        for (std::size_t i = 0; i < corners.size(); ++i)
            batch_.push_back(vertex(toPixels * corners[i], uvs[i], color));
        return;
    }
    Point first = toPixels * Point{quad.x, quad.y}, last = toPixels * Point{quad.right(), quad.bottom()};
    Point uvFirst{uv.x, uv.y}, uvLast{uv.right(), uv.bottom()};
    cut(first.x, last.x, uvFirst.x, uvLast.x, scope_.area.x, scope_.area.right());
    cut(first.y, last.y, uvFirst.y, uvLast.y, scope_.area.y, scope_.area.bottom());
    // A mirrored quad has its ends swapped, so the box is sorted, while the corners keep their
    // order and with it the mirroring.
    const auto [left, right] = std::minmax(first.x, last.x);
    const auto [top, bottom] = std::minmax(first.y, last.y);
    if (!admit(brush, between(left, top, right, bottom), true)) return;
    const auto corners = trianglesOf({first.x, first.y, last.x - first.x, last.y - first.y}),
               uvs = trianglesOf({uvFirst.x, uvFirst.y, uvLast.x - uvFirst.x, uvLast.y - uvFirst.y});
    for (std::size_t i = 0; i < corners.size(); ++i) batch_.push_back(vertex(corners[i], uvs[i], color));
}

// From pixels counted from the top left to GL's -1..1 with y upwards: on a width of 1920, x 960
// becomes 0, and y 0 becomes 1.
GlRenderer::Vertex GlRenderer::vertex(Point pixel, Point uv, Rgba color) const {
    return {static_cast<float>(pixel.x * 2 / pixels_.width - 1),
            static_cast<float>(1 - pixel.y * 2 / pixels_.height), static_cast<float>(uv.x),
            static_cast<float>(uv.y), color};
}

void GlRenderer::flush() {
    // With nothing queued this costs no draw call, so callers can flush before any change of
    // state.
    if (batch_.empty()) return;
    const GLuint program = resources_->program(brush_.shader, brush_.straightAlpha);
    glUseProgram(program);
    if (brush_.shader == Shader::recolor) {
        const glm::mat4 factors = factorsOf(*scope_.colorMatrix);
        const glm::vec4 offsets = offsetsOf(*scope_.colorMatrix);
        glUniformMatrix4fv(glGetUniformLocation(program, "factors"), 1, GL_FALSE, glm::value_ptr(factors));
        glUniform4fv(glGetUniformLocation(program, "offsets"), 1, glm::value_ptr(offsets));
    }
    setEnabled(GL_BLEND, brush_.blended);
    glBindTexture(GL_TEXTURE_2D, brush_.texture);
    glBindSampler(0, resources_->sampler(brush_.smooth));
    // These point into the batch's own memory, which GL reads during the draw call, so the
    // vertices may be cleared right after it but not before.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), &batch_.front().x);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), &batch_.front().color);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
    ++batchCount_;
}

}  // namespace vantor
