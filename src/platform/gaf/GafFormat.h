// The layout of a configuration file, stated once for the readers and the writers (docs/formats.md).
#pragma once

#include <bit>
#include <concepts>
#include <string_view>
#include <type_traits>

#include "platform/gaf/GafConfig.h"

namespace vantor::gaf {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

inline constexpr std::uint32_t plainSignature = 0x474146;
inline constexpr std::uint32_t compressedSignature = 0x474143;
// `validateVersion` refuses a higher major version, and JSON that names no version is taken to
// have this one.
inline constexpr std::uint8_t majorVersion = 4, minorVersion = 0;

// The order fixes the numbers, 0 to 3. A tag inserted in the middle would renumber those after it.
enum class Tag : std::uint16_t { end, stage, atlas, timeline };

// An enum is its number in a binary file and its name in JSON.
constexpr std::array<std::string_view, 3> namesOf(Align) {
    // A name's place is the enum's value, so "right" is 2. The parameter only picks the overload,
    // and the length tells `checkValues` how many values are valid.
    return {"left", "center", "right"};
}
constexpr std::array<std::string_view, 3> namesOf(PartKind) {
    return {"image", "text", "timeline"};
}

// Lets one overload take a mutable structure for reading and a const one for checking.
template <class T, class Plain>
concept MaybeConst = std::same_as<std::remove_const_t<T>, Plain>;

// Each overload calls `visit(name, member)` for the members of one structure, in file order.

void fields(MaybeConst<Box> auto& box, auto&& visit) {
    // The JSON reader and `checkValues` see only what is visited, so a new member must be added
    // here too. The name is both the JSON key and the word in error messages; if it differs from
    // the key in a file, the member silently keeps its default.
    visit("x", box.x);
    visit("y", box.y);
    visit("width", box.width);
    visit("height", box.height);
}

void fields(MaybeConst<Transform> auto& transform, auto&& visit) {
    visit("a", transform.a);
    visit("b", transform.b);
    visit("c", transform.c);
    visit("d", transform.d);
    visit("tx", transform.tx);
    visit("ty", transform.ty);
}

void fields(MaybeConst<Element> auto& element, auto&& visit) {
    visit("source", element.source);
    visit("box", element.box);
    visit("pivotX", element.pivotX);
    visit("pivotY", element.pivotY);
    // May be absent. The visitor has to deal with that, as this list passes the optional itself.
    visit("grid", element.grid);
}

void fields(MaybeConst<Atlas> auto& atlas, auto&& visit) {
    visit("scale", atlas.scale);
    visit("contentScaleFactor", atlas.contentScaleFactor);
    visit("sources", atlas.sources);
    visit("elements", atlas.elements);
}

void fields(MaybeConst<TextBox> auto& box, auto&& visit) {
    visit("text", box.text);
    visit("width", box.width);
    visit("height", box.height);
    visit("size", box.size);
    visit("color", box.color);
    visit("bold", box.bold);
    visit("align", box.align);
}

void fields(MaybeConst<Part> auto& part, auto&& visit) {
    visit("kind", part.kind);
    visit("index", part.index);
    visit("isMask", part.isMask);
}

void fields(MaybeConst<Filter> auto& filter, auto&& visit) {
    visit("colorMatrix", filter.colorMatrix);
    visit("blurX", filter.blurX);
    visit("blurY", filter.blurY);
}

void fields(MaybeConst<Instance> auto& instance, auto&& visit) {
    visit("part", instance.part);
    visit("transform", instance.transform);
    visit("alpha", instance.alpha);
    // `none` travels as a plain -1, here and in `mask`, and `checkFrame` lets it pass.
    visit("filter", instance.filter);
    visit("mask", instance.mask);
}

void fields(MaybeConst<Sequence> auto& sequence, auto&& visit) {
    visit("name", sequence.name);
    visit("first", sequence.first);
    visit("last", sequence.last);
}

void fields(MaybeConst<Timeline> auto& timeline, auto&& visit) {
    visit("bounds", timeline.bounds);
    visit("parts", timeline.parts);
    visit("texts", timeline.texts);
    visit("filters", timeline.filters);
    visit("frames", timeline.frames);
    visit("sequences", timeline.sequences);
}

void fields(MaybeConst<Config> auto& config, auto&& visit) {
    // The "version" of a JSON file is not a member of the structure; `readJson` takes it from the
    // root by itself.
    visit("fps", config.fps);
    visit("atlases", config.atlases);
    visit("timelines", config.timelines);
}

// What a member can be, besides a number, an enum, a text or one of the structures above.
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
// A string has a `value_type` too, but it is no vector and so does not match. A type without
// `value_type` fails the test instead of failing to compile.
template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;
// Cannot be resized, so the JSON reader wants the exact count, such as 20 numbers for a colour
// matrix.
template <class T>
concept FixedList = std::same_as<T, std::array<typename T::value_type, std::tuple_size<T>::value>>;

}  // namespace vantor::gaf
