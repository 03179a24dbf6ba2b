// Pictures in memory, and their way into PNG and JPEG files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantor::bake {

// Premultiplied ARGB pixels, as Cairo draws them, and the place of the drawing's point (0, 0).
struct Image {
    int width = 0, height = 0;
    int originX = 0, originY = 0;  // from the top left; may lie outside
    std::vector<std::uint32_t> pixels;

    static Image blank(int width, int height);

    // Lets `draw` paint on this image, in pixels from its top left.
    void paint(const std::function<void(cairo_t*)>& draw);
    // Paints this image with its origin at the context's (0, 0).
    void drawOn(cairo_t* context, double alpha = 1) const;
    // Copies `other` in, with its top left at (x, y). It must fit.
    void paste(const Image& other, int x, int y);
    // Without its transparent border; one clear pixel if nothing is drawn.
    Image trimmed() const;
};

// Straight alpha. Clear pixels take their neighbours' colour, so that filtering leaves no dark fringe.
std::string encodePng(const Image& image);
std::string encodeJpeg(const Image& image, int quality = 90);

}  // namespace vantor::bake
