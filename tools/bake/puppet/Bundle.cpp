/*
 * Packs the sprites that a set of films shows into shared atlas pages and describes each film as a
 * timeline over them. The steps build on one another: choose each sprite's density and element
 * number, draw the pictures, pack them, then write timelines that refer back to those numbers.
 * Pictures, packed places and atlas elements all follow the order of the slots, so one index
 * serves for all of them. The archive then joins the timelines and the pages under the page names
 * that the atlas lists.
 */
#include "tools/bake/puppet/Bundle.h"

#include <algorithm>

#include "platform/files/Codecs.h"
#include "tools/bake/svg/Packer.h"
#include "tools/gafwriter/GafWriter.h"

namespace vantor::bake {
namespace {

// Atlas pixels to one unit of the stage.
constexpr double contentScale = 2;
constexpr double effectScale = 1.4;    // pixels of an effect to one of the screen
constexpr double largestEffect = 330;  // the side of a square with as many pixels as one may have
// No side of a picture gets more pixels than this, unless its drawing names a density.
constexpr double longestSide = 1400;
constexpr double faintest = 0.02;
constexpr double gpuUnit = 512 * 512;

// Where a sprite is in the atlas.
struct Slot {
    // Index into the atlas's elements, and equally into the drawn pictures.
    int element = 0;
    double density = 0;  // pixels to one unit of its drawing
};
using Slots = std::map<int, Slot>;

// Drops what is too faint, empty or squashed flat on either axis. chooseSlots and timelineOf must
// both use this test: a sprite that only the second let through would have no slot, and `slots.at`
// would throw.
bool shows(const Placed& placed, const Sprites& sprites) {
    return placed.alpha >= faintest && !sprites[placed.sprite].box.empty() &&
           std::min(std::abs(placed.transform.x), std::abs(placed.transform.y)) > 1e-3;
}

double densityOf(const Sprites::Sprite& sprite, double largestScale, bool sharp) {
    // A density given in the drawing overrides every limit below.
    if (const auto given = sprite.node.attribute("density")) return given.as_double();
    const double fitting = longestSide / std::max(sprite.box.width(), sprite.box.height());
    if (sharp) return std::min(largestScale * contentScale, fitting);
    // A puppet sprite shown at scale 0.4 gets 0.8 pixels to a unit, at 0.6 it gets 1 rather than
    // 1.2, and at 1 it gets 1.5 rather than 2.
    if (sprite.ofPuppet)
        return std::min({largestScale * contentScale, std::max(1.0, largestScale * 1.5), fitting});
    // An effect of 300 by 300 units at scale 1 would get 1.4, but 330 / 300 holds it to 1.1.
    return std::min({largestScale * effectScale,
                     largestEffect / std::sqrt(sprite.box.width() * sprite.box.height()), fitting});
}

Slots chooseSlots(const std::vector<Film>& films, const Sprites& sprites, bool sharp) {
    std::map<int, double> largest;
    for (const Film& film : films)
        for (const Scene& scene : film.frames)
            for (const Placed& placed : scene)
                if (shows(placed, sprites))
                    largest[placed.sprite] =
                        std::max(largest[placed.sprite], placed.transform.largestScale());
    Slots slots;
    // The size before each insertion numbers the elements 0, 1, 2 in the order of the map.
    for (const auto& [sprite, scale] : largest)
        slots.emplace(sprite, Slot{int(slots.size()), densityOf(sprites[sprite], scale, sharp)});
    return slots;
}

std::string pageName(std::size_t page) {
    return fmt::format("{}.png", page);
}

// With a clear pixel all round, so that a turned edge is as smooth as the rest.
gaf::Element elementOf(const Image& picture, const Placement& place) {
    // The box takes in the clear border, and the pivot moves by the same pixel. A picture 40
    // pixels wide at x 11 gets a box from 5 that is 21 wide, and an origin at 20 becomes a pivot
    // of 10.5.
    const auto stage = [](int pixels) { return float(pixels / contentScale); };
    return {
        .source = place.page,
        .box = {stage(place.x - 1), stage(place.y - 1), stage(picture.width + 2), stage(picture.height + 2)},
        .pivotX = stage(picture.originX + 1),
        .pivotY = stage(picture.originY + 1)};
}

gaf::Timeline timelineOf(const Film& film, const Sprites& sprites, const Slots& slots) {
    gaf::Timeline timeline;
    const double shrink = 1 / film.clip.shown;
    if (const Extent& box = film.bounds; !box.empty())
        timeline.bounds = {float(box.left * shrink), float(box.top * shrink), float(box.width() * shrink),
                           float(box.height() * shrink)};
    // Keys count from 0 and sequences from 1, so key 10 becomes the one-frame sequence 11 to 11.
    for (const int key : film.clip.keys) timeline.sequences.push_back({"key", key + 1, key + 1});

    // A sprite needs as many parts as it has copies in any one frame.
    std::map<std::pair<int, int>, int> parts;
    for (const Scene& scene : film.frames) {
        gaf::Frame& frame = timeline.frames.emplace_back();
        std::map<int, int> copies;
        for (const Placed& placed : scene) {
            if (!shows(placed, sprites)) continue;
            const Slot& slot = slots.at(placed.sprite);
            // The second copy of sprite 7 in a frame is (7, 1), and a later frame with one copy
            // uses (7, 0) again. New pairs are numbered by the map's size, which equals their
            // position in `timeline.parts`.
            const auto [part, isNew] =
                parts.emplace(std::pair(placed.sprite, copies[placed.sprite]++), parts.size());
            if (isNew) timeline.parts.push_back({.index = slot.element});
            // The last factor undoes the density. At 1.5 pixels to a unit, a drawing 100 units
            // wide is 150 pixels or 75 stage units, and 2 / 1.5 makes it 100 again.
            const Affine m =
                Affine::scale(shrink) * placed.transform * Affine::scale(contentScale / slot.density);
            frame.push_back({.part = part->second,
                             .transform = {float(m.x.real()), float(m.x.imag()), float(m.y.real()),
                                           float(m.y.imag()), float(m.origin.real()), float(m.origin.imag())},
                             .alpha = float(placed.alpha)});
        }
    }
    return timeline;
}

}  // namespace

Bundle makeBundle(const std::vector<Film>& films, Sprites& sprites, bool sharp) {
    const Slots slots = chooseSlots(films, sprites, sharp);
    std::vector<Image> pictures;
    for (const auto& [sprite, slot] : slots) pictures.push_back(sprites.picture(sprite, slot.density));
    Packing packing = pack(pictures);

    gaf::Atlas atlas{.contentScaleFactor = contentScale};
    for (std::size_t page = 0; page < packing.pages.size(); ++page) atlas.sources.push_back(pageName(page));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        atlas.elements.push_back(elementOf(pictures[i], packing.places[i]));

    // This empties `packing.pages`, so the atlas sources had to be listed first.
    Bundle bundle{std::move(packing.pages)};
    for (const Film& film : films)
        bundle.configs.emplace_back(
            film.name, gaf::Config{float(film.clip.fps), {atlas}, {timelineOf(film, sprites, slots)}});
    return bundle;
}

double Bundle::gpuCost() const {
    double cost = 0;
    // Counts pixels, not file size: a page of 1024 by 1024 costs 4.
    for (const Image& page : pages) cost += page.width * page.height / gpuUnit;
    return cost;
}

std::string Bundle::archive() const {
    std::vector<ZipEntry> entries;
    for (const auto& [name, config] : configs) entries.push_back({name + ".gaf", gaf::writeBinary(config)});
    for (std::size_t page = 0; page < pages.size(); ++page)
        entries.push_back({pageName(page), encodePng(pages[page])});
    return zip(entries);
}

}  // namespace vantor::bake
