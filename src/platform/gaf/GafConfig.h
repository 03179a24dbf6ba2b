// Animation data as plain values: what the readers produce and the bake step writes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::gaf {

// Index of nothing.
inline constexpr int none = -1;
// An atlas source of this name has no picture behind it.
inline constexpr const char* noAtlas = "no_atlas";

struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Transform&) const = default;
};

// One picture cut from an atlas image. Lengths are pixels at content-scale factor 1, so that
// `box` times the factor is the place in the image.
struct Element {
    int source = 0;                // index into Atlas::sources
    Box box;                       // where it lies in the image
    float pivotX = 0, pivotY = 0;  // the point of `box`, from its top left, that is the part's origin
    std::optional<Box> grid;       // the stretching middle of a nine-slice picture, from the top left
    bool operator==(const Element&) const = default;
};

// The pictures of a timeline at one scale and content-scale factor. All atlases of a
// configuration list the same elements in the same order.
struct Atlas {
    float scale = 1;                   // multiplies the positions in every frame
    float contentScaleFactor = 1;      // image pixels to one stage pixel
    std::vector<std::string> sources;  // image file names, such as "0.png"
    std::vector<Element> elements;
    bool operator==(const Atlas&) const = default;
};

enum class Align : std::uint8_t { left, center, right };

struct TextBox {
    std::string text;
    float width = 0, height = 0, size = 12;
    std::uint32_t color = 0;
    bool bold = false;
    Align align = Align::left;
    bool operator==(const TextBox&) const = default;
};

enum class PartKind : std::uint8_t { image, text, timeline };

// Something that frames can place.
struct Part {
    PartKind kind = PartKind::image;
    int index = 0;        // into Atlas::elements, Timeline::texts or Config::timelines, by kind
    bool isMask = false;  // never shown: its pixels cut out the instances that name it
    bool operator==(const Part&) const = default;
};

struct Filter {
    // Four rows of five: red, green, blue and alpha factors, then an offset from 0 to 255.
    std::optional<std::array<float, 20>> colorMatrix;
    float blurX = 0, blurY = 0;
    bool operator==(const Filter&) const = default;
};

// One part as one frame shows it.
struct Instance {
    int part = 0;  // index into Timeline::parts
    Transform transform;
    float alpha = 1;
    int filter = none;  // index into Timeline::filters
    int mask = none;    // index into Timeline::parts; the mask is placed by its own instance in the frame
    bool operator==(const Instance&) const = default;
};

// Back to front.
using Frame = std::vector<Instance>;

// A named range of frames, counted from 1, both ends included. The bake step records each impact
// frame as a sequence of one frame named "key".
struct Sequence {
    std::string name;
    int first = 1, last = 1;
    bool operator==(const Sequence&) const = default;
};

struct Timeline {
    // The room the figure itself takes, without its smears and sparks. When set, it is the clip's
    // size on every frame, which keeps a health bar steady; otherwise the frame shown is measured.
    std::optional<Box> bounds;
    std::vector<Part> parts;
    std::vector<TextBox> texts;
    std::vector<Filter> filters;
    std::vector<Frame> frames;
    std::vector<Sequence> sequences;
    bool operator==(const Timeline&) const = default;
};

// One ".gaf" or ".json" entry of a bundle.
struct Config {
    float fps = 0;                    // 0: the display's frame rate
    std::vector<Atlas> atlases;       // the first is the default
    std::vector<Timeline> timelines;  // the first is the main one
    bool operator==(const Config&) const = default;
};

}  // namespace vantor::gaf
