/*
 * Decides whether a configuration can be played, throwing at the first rule it breaks. `validate`
 * goes from the general to the particular: first every number and enum, then atlases and timelines
 * with their indexes, and last the cost of nesting. The order matters, because the nesting check
 * follows part indexes that the step before has proved. The drawing code leans on these rules and
 * does not repeat them.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "platform/gaf/GafFormat.h"
#include "platform/gaf/GafReader.h"

namespace vantor::gaf {
namespace {

constexpr float maxNumber = 1e6;
constexpr float maxFps = 240;
// Both ends are above zero, so a scale can neither flatten nor mirror a clip.
constexpr float minScale = 1 / 16.f, maxScale = 16;
constexpr float maxBlur = 255;
constexpr float maxTextSide = 2048, maxTextSize = 256;
constexpr std::size_t maxTextBytes = 4096;
constexpr std::size_t maxInstances = 4096;  // in one frame
// Of one clip with everything nested in it.
constexpr int maxDepth = 8;
constexpr std::size_t maxNodes = 1024;
constexpr std::size_t maxDraws = 65536;

void require(bool holds, const char* what) {
    if (!holds) throw ConversionError(fmt::format("The configuration has a wrong {}", what));
}

bool within(float value, float low, float high) {
    // False for a NaN, as both comparisons fail.
    return value >= low && value <= high;
}

bool isIndex(int index, std::size_t count) {
    // The sign is tested first, since a negative number would turn into a huge one in the cast.
    // `none` is refused too, so callers that allow it must ask for it beforehand.
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Every real number is finite and modest, and every enum has a name.
template <class T>
void checkValues(const char* name, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        // Also stops infinity and NaN, because no comparison with NaN holds.
        require(std::abs(value) <= maxNumber, name);
    } else if constexpr (std::is_enum_v<T>) {
        // Catches the value one past the end that the JSON reader stores for an unknown name.
        require(static_cast<std::size_t>(value) < namesOf(value).size(), name);
    } else if constexpr (Optional<T>) {
        if (value) checkValues(name, *value);
    } else if constexpr (std::ranges::range<T>) {
        // Optionals and lists are classes as well, so they must be handled before the last branch.
        // A string passes through here with no effect, as its characters match no branch.
        for (const auto& item : value) checkValues(name, item);
    } else if constexpr (std::is_class_v<T>) {
        // Integers and booleans match nothing above and are judged later by what they index or
        // count.
        fields(value, [](const char* key, const auto& member) { checkValues(key, member); });
    }
}

bool hasRoom(const Box& box) {
    return box.width >= 0 && box.height >= 0;
}

void checkElement(const Element& element, const Atlas& atlas) {
    require(isIndex(element.source, atlas.sources.size()), "atlas source");
    require(hasRoom(element.box) && element.box.x >= 0 && element.box.y >= 0, "element box");
    if (const auto& grid = element.grid) {
        // In a box 100 wide, a grid 40 wide may start at 0 to 60. A grid wider than the box makes
        // the upper limit negative, so no start passes. This keeps the borders in `drawNineSlice`
        // from being negative.
        require(hasRoom(*grid) && within(grid->x, 0, element.box.width - grid->width) &&
                    within(grid->y, 0, element.box.height - grid->height),
                "nine-slice grid");
    }
}

void checkAtlas(const Atlas& atlas, const Atlas& first) {
    require(within(atlas.scale, minScale, maxScale), "scale");
    require(within(atlas.contentScaleFactor, minScale, maxScale), "content-scale factor");
    // Part indexes are checked against the first atlas alone, so the others need the same number
    // of elements.
    require(atlas.elements.size() == first.elements.size(), "number of elements");
    for (const auto& element : atlas.elements) checkElement(element, atlas);
}

std::size_t choicesOf(PartKind kind, const Timeline& timeline, const Config& config) {
    if (kind == PartKind::text) return timeline.texts.size();
    if (kind == PartKind::timeline) return config.timelines.size();
    // Without an atlas there is nothing to choose from, so an image part is refused whatever its
    // index.
    return config.atlases.empty() ? 0 : config.atlases.front().elements.size();
}

void checkFrame(const Frame& frame, const Timeline& timeline) {
    require(frame.size() <= maxInstances, "number of instances");
    for (const auto& instance : frame) {
        require(isIndex(instance.part, timeline.parts.size()), "part");
        require(instance.filter == none || isIndex(instance.filter, timeline.filters.size()), "filter");
        if (instance.mask == none) continue;
        // The index has to be proved before it is used. The mask must also be placed in this same
        // frame, since `draw` takes the result of its search for it without a test.
        if (!isIndex(instance.mask, timeline.parts.size()) || !timeline.parts[instance.mask].isMask ||
            std::ranges::find(frame, instance.mask, &Instance::part) == frame.end()) {
            throw ConversionError(fmt::format("Unable to find mask with ID {}", instance.mask));
        }
    }
}

void checkTimeline(const Timeline& timeline, const Config& config) {
    // A view starts on frame 0, which therefore has to exist.
    require(!timeline.frames.empty(), "number of frames");
    require(!timeline.bounds || hasRoom(*timeline.bounds), "bounds");
    for (const auto& part : timeline.parts) {
        require(isIndex(part.index, choicesOf(part.kind, timeline, config)), "part index");
    }
    for (const auto& box : timeline.texts) {
        require(within(box.width, 0, maxTextSide) && within(box.height, 0, maxTextSide) &&
                    within(box.size, 1, maxTextSize) && box.text.size() <= maxTextBytes,
                "text");
    }
    for (const auto& filter : timeline.filters) {
        require(within(filter.blurX, 0, maxBlur) && within(filter.blurY, 0, maxBlur), "blur");
    }
    for (const auto& frame : timeline.frames) checkFrame(frame, timeline);
    for (const auto& sequence : timeline.sequences) {
        // Frames count from 1, so with 10 frames a last of 10 becomes index 9 and passes, while 11
        // fails. The tests on `first` make sure that `last` is at least 1 before the subtraction.
        require(sequence.first >= 1 && sequence.first <= sequence.last &&
                    isIndex(sequence.last - 1, timeline.frames.size()),
                "sequence");
    }
}

// Weighs each timeline with all that it nests, so that a small file cannot unfold into a huge clip.
class NestingCheck {
public:
    // The list gets its full size here, so the references that `weigh` returns stay good while it
    // recurses.
    explicit NestingCheck(const Config& config) : config_(config), weights_(config.timelines.size()) {}

    void run() {
        // Starts from each timeline, as any of them can be used as a clip of its own.
        for (std::size_t i = 0; i < weights_.size(); ++i) weigh(i, 1);
    }

private:
    struct Weight {
        int depth = 1;
        // One for the clip itself, one for each text, and those of each nested part: two texts and
        // a nested clip of 3 make 6.
        std::size_t nodes = 1;
        std::size_t draws = 1;  // in the busiest frame
    };

    // A cycle shows as a descent that never reaches the bottom.
    const Weight& weigh(std::size_t index, int level) {
        require(level <= maxDepth, "nesting");
        // A weight is stored only when finished, so a cycle never finds one and runs into the
        // level limit. A timeline nested in many places is worked out once, but added each time.
        if (weights_[index]) return *weights_[index];

        const Timeline& timeline = config_.timelines[index];
        Weight weight;
        for (const auto& part : timeline.parts) {
            if (part.kind == PartKind::text) ++weight.nodes;
            if (part.kind != PartKind::timeline) continue;
            const Weight& inner = weigh(part.index, level + 1);
            weight.depth = std::max(weight.depth, inner.depth + 1);
            weight.nodes += inner.nodes;
        }
        // Needs the weights of all nested parts, which the loop above has filled in.
        for (const auto& frame : timeline.frames)
            weight.draws = std::max(weight.draws, draws(frame, timeline));
        // The depth is tested again because a stored weight ends the descent early: a clip around
        // one of depth 8 has depth 9, though the level only reached 2.
        require(weight.depth <= maxDepth && weight.nodes <= maxNodes && weight.draws <= maxDraws, "nesting");
        return *(weights_[index] = weight);
    }

    std::size_t draws(const Frame& frame, const Timeline& timeline) const {
        const auto drawsOf = [&](int index) -> std::size_t {
            const Part& part = timeline.parts[index];
            return part.kind == PartKind::timeline ? weights_[part.index]->draws : 1;
        };
        std::size_t total = 0;
        for (const auto& instance : frame) {
            // A nested clip of 10 draws under an image mask counts 10 + 2 = 12. `draw` shares a
            // mask among neighbours, so the total is an upper limit.
            total += drawsOf(instance.part);
            // A mask is drawn to be set, and again to be lifted.
            if (instance.mask != none) total += 2 * drawsOf(instance.mask);
        }
        return total;
    }

    const Config& config_;
    std::vector<std::optional<Weight>> weights_;
};

}  // namespace

void validate(const Config& config) {
    // Comes first, so that the later checks deal only with finite numbers and known enum values.
    checkValues("configuration", config);
    require(within(config.fps, 0, maxFps), "frame rate");
    for (const auto& atlas : config.atlases) checkAtlas(atlas, config.atlases.front());
    for (const auto& timeline : config.timelines) checkTimeline(timeline, config);
    // Must follow `checkTimeline`, since it uses part indexes without testing them.
    NestingCheck(config).run();
}

void validateVersion(int major) {
    // Lower versions pass, and only a higher one is refused.
    if (major <= majorVersion) return;
    throw ConversionError(fmt::format("The configuration's version {} is not supported", major),
                          Fault::unsupportedVersion);
}

}  // namespace vantor::gaf
