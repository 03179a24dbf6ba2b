/*
 * Numbers the drawn elements as sprites and composes frames from them. `add` renders an element
 * once at density 1, both to find an earlier sprite that looks the same and to measure its box.
 * `paint` sizes its image from those boxes, then draws the scene in order with the pictures that
 * `picture` renders on first use and keeps.
 */
#include "tools/bake/puppet/Sprites.h"

#include <algorithm>
#include <string_view>

namespace vantor::bake {
namespace {

constexpr double largestPainting = 3000;  // pixels from the origin; what lies beyond is cut off
constexpr double largestPicture = 1500;

}  // namespace

int Sprites::add(const Svg& svg, pugi::xml_node node, const std::string& tint, bool ofPuppet) {
    const auto [entry, isNew] = numbers_.emplace(std::pair(node, tint), sprites_.size());
    if (!isNew) return entry->second;
    sprites_.push_back({&svg, node, tint, ofPuppet});
    const Image& image = picture(entry->second, 1);
    // Each form of a hero reads the effect drawings for itself, so an effect is known by its name.
    const auto sameShape = [&](const Sprite& other) {
        return other.node == node ||
               (!ofPuppet && !other.ofPuppet &&
                std::string_view(other.node.attribute("id").value()) == node.attribute("id").value());
    };
    // A shape without stand-in colours is the same sprite in every tint.
    for (int other = 0; other < entry->second; ++other)
        if (sameShape(sprites_[other]) && picture(other, 1).pixels == image.pixels) {
            // The next new sprite gets this number again, and a picture left under it would be
            // taken for that sprite's own.
            pictures_.erase({entry->second, 1});
            sprites_.pop_back();
            return entry->second = other;
        }
    // A lone clear pixel means that nothing was drawn: the box stays empty and `paint` skips the
    // sprite. At density 1 a pixel is one unit, so the picture's edges, counted from its origin,
    // are the box.
    if (image.pixels != std::vector{0u})
        sprites_.back().box = {double(-image.originX), double(-image.originY),
                               double(image.width - image.originX), double(image.height - image.originY)};
    return entry->second;
}

const Image& Sprites::picture(int sprite, double density) {
    const std::pair key(sprite, density);
    if (!pictures_.contains(key)) {
        const Sprite& source = sprites_[sprite];
        pictures_.emplace(key, source.svg->render(source.node, density, source.tint));
    }
    return pictures_.at(key);
}

Image Sprites::paint(const Scene& scene, double scale) {
    Extent extent;
    extent.include({0, 0});
    for (const Placed& placed : scene)
        extent.include(sprites_[placed.sprite].box, Affine::scale(scale) * placed.transform);
    // The 2 makes up for the fraction that int drops and leaves room for soft edges: 10.4 becomes
    // 12.
    const auto reach = [](double length) { return int(std::min(length, largestPainting)) + 2; };
    Image image =
        Image::blank(reach(-extent.left) + reach(extent.right), reach(-extent.top) + reach(extent.bottom));
    image.originX = reach(-extent.left);
    image.originY = reach(-extent.top);
    image.paint([&](cairo_t* context) {
        for (const Placed& placed : scene) {
            const Extent& box = sprites_[placed.sprite].box;
            const Affine onImage =
                Affine::move(Point(image.originX, image.originY)) * Affine::scale(scale) * placed.transform;
            // A sprite squashed flat has a matrix without an inverse, which puts a cairo context
            // into an error state that stops all later drawing.
            if (box.empty() || std::min(std::abs(onImage.x), std::abs(onImage.y)) < 0.01) continue;
            // Powers of two, so that a few pictures serve every size.
            const double density =
                std::min(std::exp2(std::ceil(std::log2(std::max(onImage.largestScale() * 1.3, 1.0)))),
                         largestPicture / std::max(box.width(), box.height()));
            // The picture already holds `density` pixels to a unit, so that factor is divided out.
            // At a scale of 1.2, 1.56 rounds up to density 2 and the picture is drawn at 0.6.
            const Affine m = onImage * Affine::scale(1 / density);
            const cairo_matrix_t matrix{m.x.real(), m.x.imag(),      m.y.real(),
                                        m.y.imag(), m.origin.real(), m.origin.imag()};
            cairo_set_matrix(context, &matrix);
            picture(placed.sprite, density).drawOn(context, placed.alpha);
        }
    });
    return image.trimmed();
}

// `into` must not be `scene` itself, since push_back may move the elements being read.
void append(Scene& into, const Scene& scene, const Affine& transform, double alpha) {
    for (const Placed& placed : scene)
        into.push_back({placed.sprite, transform * placed.transform, alpha * placed.alpha});
}

}  // namespace vantor::bake
