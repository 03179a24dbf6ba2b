/*
 * Draws on, copies and trims pixels held in a vector, and encodes them as files. Cairo paints
 * through short-lived surfaces laid over that vector, so nothing has to be copied back. Encoding
 * divides the alpha out into a separate byte buffer and hands that to gdk-pixbuf. Trimming moves
 * the origin along with the edges, so a trimmed drawing still lands in the same place.
 */
#include "tools/bake/svg/Image.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace vantor::bake {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The surface borrows the pixels, so it must not outlive the image, nor may the vector be resized
// meanwhile. Cairo asks for a pointer it may write through; the cast serves drawOn, which uses the
// surface only as a source.
Surface surfaceOver(const Image& image) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    return {cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height,
                                                image.width * 4),
            cairo_surface_destroy};
}

// The pixel itself or, if it is clear, the most solid of the eight around it.
std::uint32_t colourSource(const Image& image, int x, int y) {
    std::uint32_t best = image.pixels[y * image.width + x];
    if (best >> 24) return best;
    // Alpha is the top byte, so the largest number is the most solid pixel, and colour merely
    // settles ties.
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, image.height - 1); ++row)
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, image.width - 1); ++column)
            best = std::max(best, image.pixels[row * image.width + column]);
    return best;
}

std::vector<guchar> straightBytes(const Image& image, bool withAlpha) {
    std::vector<guchar> bytes(image.pixels.size() * (withAlpha ? 4 : 3));
    guchar* out = bytes.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t source = colourSource(image, x, y);
            const std::uint32_t alpha = std::max(source >> 24, 1u);
            // Divides the alpha out, with rounding: 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The floor of 1 on alpha keeps a wholly clear neighbourhood from dividing by
            // zero.
            for (const int shift : {16, 8, 0})
                *out++ = std::min(((source >> shift & 255) * 255 + alpha / 2) / alpha, 255u);
            // Takes the pixel's own alpha and not that of the source, or a borrowed colour would
            // become visible.
            if (withAlpha) *out++ = image.pixels[y * image.width + x] >> 24;
        }
    return bytes;
}

std::string encode(const Image& image, bool withAlpha, const char* format, const char* option, int value) {
    const auto bytes = straightBytes(image, withAlpha);
    // The pixbuf points into `bytes` without owning them, so it has to be released before they go.
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_data(bytes.data(), GDK_COLORSPACE_RGB, withAlpha, 8, image.width, image.height,
                                 image.width * (withAlpha ? 4 : 3), nullptr, nullptr);
    gchar* buffer = nullptr;
    gsize size = 0;
    const bool saved = pixbuf && gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, option,
                                                           std::to_string(value).c_str(), nullptr);
    if (pixbuf) g_object_unref(pixbuf);
    if (!saved) throw std::runtime_error(std::string("the picture cannot be encoded as ") + format);
    std::string file(buffer, size);
    g_free(buffer);
    return file;
}

}  // namespace

Image Image::blank(int width, int height) {
    return {.width = width, .height = height, .pixels = std::vector<std::uint32_t>(width * height)};
}

void Image::paint(const std::function<void(cairo_t*)>& draw) {
    const Surface surface = surfaceOver(*this);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                     cairo_destroy);
    draw(context.get());
    // Completes any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface.get());
}

void Image::drawOn(cairo_t* context, double alpha) const {
    const Surface surface = surfaceOver(*this);
    cairo_save(context);
    cairo_set_source_surface(context, surface.get(), -originX, -originY);
    cairo_paint_with_alpha(context, alpha);
    cairo_restore(context);
}

void Image::paste(const Image& other, int x, int y) {
    // Replaces and does not blend, so clear pixels overwrite too.
    for (int row = 0; row < other.height; ++row)
        std::copy_n(&other.pixels[row * other.width], other.width, &pixels[(y + row) * width + x]);
}

Image Image::trimmed() const {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * width + x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    if (right < 0) return blank(1, 1);
    Image result = blank(right - left + 1, bottom - top + 1);
    // With the origin at 10 and the drawing starting in column 15, the new origin is -5, left of
    // the picture.
    result.originX = originX - left;
    result.originY = originY - top;
    for (int row = 0; row < result.height; ++row)
        std::copy_n(&pixels[(top + row) * width + left], result.width, &result.pixels[row * result.width]);
    return result;
}

std::string encodePng(const Image& image) {
    return encode(image, true, "png", "compression", 6);
}

std::string encodeJpeg(const Image& image, int quality) {
    return encode(image, false, "jpeg", "quality", quality);
}

}  // namespace vantor::bake
