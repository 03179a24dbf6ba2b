/*
 * Loads a drawing and its libraries, indexes their ids, ramps and styles, and renders elements to
 * images. Rendering goes through `expand`, which yields self-contained markup, then `rasterise`,
 * which wraps it in a page for librsvg to paint. The indexes hold nodes that live in the documents
 * of `sources_`. The drawing has to be loaded before its libraries, since earlier entries win.
 */
#include "tools/bake/svg/Svg.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tools/bake/Files.h"
#include "tools/bake/svg/Shorthand.h"

namespace vantor::bake {
namespace {

// Limits the sides of an image in pixels, and sets the square in which `render` measures.
constexpr double largestSide = 8192;

using Handle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

long lineAt(const std::string& text, std::ptrdiff_t offset) {
    return 1 + std::count(text.begin(), text.begin() + std::clamp(offset, {}, std::ssize(text)), '\n');
}

// Turns what the renderer reports into an error at `node`.
void check(GError* error, const Svg& svg, pugi::xml_node node) {
    if (!error) return;
    // Copied first, because the error must be freed before `fail` throws.
    const std::string message = error->message;
    g_error_free(error);
    svg.fail(node, message);
}

// Opens `content` as a page that shows `view`, one unit to `scale` pixels.
Handle open(const std::string& content, const RsvgRectangle& view, double scale, GError** error) {
    const std::string page = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
        R"(width="{}" height="{}" viewBox="{} {} {} {}">{}</svg>)",
        view.width * scale, view.height * scale, view.x, view.y, view.width, view.height, content);
    // Null, with `error` set, if the markup cannot be read, so callers check before they use it.
    return {rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(page.data()), page.size(), error),
            g_object_unref};
}

Image rasterise(const std::string& content, const RsvgRectangle& view, double scale, const Svg& svg,
                pugi::xml_node node) {
    const RsvgRectangle pixels{0, 0, view.width * scale, view.height * scale};
    // A side below 0.5 would round to no pixels at all.
    if (std::max(pixels.width, pixels.height) > largestSide || std::min(pixels.width, pixels.height) < 0.5)
        svg.fail(node, fmt::format("cannot be drawn at {:.0f} x {:.0f} pixels", pixels.width, pixels.height));
    GError* error = nullptr;
    const Handle handle = open(content, view, scale, &error);
    check(error, svg, node);
    Image image = Image::blank(std::lround(pixels.width), std::lround(pixels.height));
    // The pixel where the drawing's own origin falls: a view from x = -10 at scale 2 puts it at
    // 20.
    image.originX = std::lround(-view.x * scale);
    image.originY = std::lround(-view.y * scale);
    image.paint(
        [&](cairo_t* context) { rsvg_handle_render_document(handle.get(), context, &pixels, &error); });
    check(error, svg, node);
    return image;
}

}  // namespace

Svg::Svg(const std::filesystem::path& file, const std::vector<std::filesystem::path>& libraries) {
    // Goes first because `emplace` keeps the earliest id and ramp, and `root` takes the front
    // source.
    load(file);
    for (const auto& library : libraries) load(library);
}

void Svg::load(const std::filesystem::path& file) {
    Source& source = *sources_.emplace_back(std::make_unique<Source>());
    source.file = file;
    source.text = readFile(file);
    const auto result = source.document.load_buffer(source.text.data(), source.text.size());
    if (!result)
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), lineAt(source.text, result.offset),
                                             result.description()));
    index(source.document.document_element());
}

void Svg::index(pugi::xml_node node) {
    if (const auto id = node.attribute("id")) {
        // A library's id that is already taken by an earlier file is passed over; a repeat within
        // one file is an error.
        const auto [first, isNew] = ids_.emplace(id.value(), node);
        if (!isNew && first->second.root() == node.root()) fail(node, "this id is used twice");
    }
    const std::string_view name = node.name();
    // Inserted at the front, so that the libraries' styles, loaded later, precede the drawing's,
    // whose rules then win between equals.
    if (name == "style") styles_.insert(styles_.begin(), node);
    if (name == "ramp") {
        const auto colours = wordsOf(node.attribute("of").value());
        const auto base = colours.size() == 3 ? Colour::parse(colours[0]) : std::nullopt;
        if (!base) fail(node, R"(a ramp needs of="#base #shade #rim")");
        ramps_.emplace(base->hex(), Ramp{base->hex(), colours[1], colours[2]});
    }
    for (const auto child : node.children()) index(child);
}

pugi::xml_node Svg::root() const {
    return sources_.front()->document.document_element();
}

pugi::xml_node Svg::find(const std::string& id) const {
    const auto found = ids_.find(id);
    return found == ids_.end() ? pugi::xml_node{} : found->second;
}

Ramp Svg::ramp(const Colour& base) const {
    const auto found = ramps_.find(base.hex());
    return found == ramps_.end() ? Ramp::derive(base) : found->second;
}

Image Svg::renderPage(double scale) const {
    return renderFrame(root(), scale);
}

Image Svg::renderFrame(pugi::xml_node frame, double scale) const {
    // Without four numbers in viewBox the page starts at 0, 0. A missing width or height counts as
    // 0, which `rasterise` rejects.
    auto box = numbersOf(frame.attribute("viewBox").value());
    if (box.size() != 4)
        box = {0, 0, frame.attribute("width").as_double(), frame.attribute("height").as_double()};
    return rasterise(expand(*this, frame, {}).content, {box[0], box[1], box[2], box[3]}, scale, *this, frame);
}

Image Svg::render(pugi::xml_node node, double scale, const std::string& tint) const {
    const Expansion expansion = expand(*this, node, tint);
    // The first pass measures at scale 1, on a square from -4096 to 4096 about the origin; the
    // second draws the full content in the view found.
    const RsvgRectangle probe{-largestSide / 2, -largestSide / 2, largestSide, largestSide};
    GError* error = nullptr;
    const Handle handle = open(expansion.measurable, probe, 1, &error);
    check(error, *this, node);
    RsvgRectangle ink{};
    rsvg_handle_get_geometry_for_layer(handle.get(), nullptr, &probe, &ink, nullptr, &error);
    check(error, *this, node);

    // Whole pixels, so that the drawing's origin falls on a pixel corner.
    const double margin = expansion.blurReach + 2 / scale;
    const auto snap = [&](double length) { return std::floor(length * scale) / scale; };
    // One margin is for each side. The third makes up for rounding down the position and the size,
    // which loses less than a pixel each time, while a margin is at least two. `trimmed` cuts off
    // the surplus.
    const RsvgRectangle view{snap(ink.x - margin), snap(ink.y - margin), snap(ink.width + 3 * margin),
                             snap(ink.height + 3 * margin)};
    return rasterise(expansion.content, view, scale, *this, node).trimmed();
}

Image Svg::render(const std::string& id, double scale, const std::string& tint) const {
    const auto node = find(id);
    if (!node) fail(root(), fmt::format("nothing has the id \"{}\"", id));
    return render(node, scale, tint);
}

void Svg::fail(pugi::xml_node node, const std::string& problem) const {
    // The file is found by the document that the node belongs to, so callers pass source nodes,
    // not expanded copies. An empty node falls back to the drawing.
    const auto owner = std::ranges::find_if(sources_, [&](auto& s) { return s->document == node.root(); });
    const Source& source = owner == sources_.end() ? *sources_.front() : **owner;
    auto named = node;
    while (named && !named.attribute("id")) named = named.parent();
    const std::string place = named ? fmt::format("in \"{}\": ", named.attribute("id").value()) : "";
    throw std::runtime_error(fmt::format("{}:{}: {}{}", source.file.string(),
                                         lineAt(source.text, node.offset_debug()), place, problem));
}

std::vector<std::string> wordsOf(std::string_view text) {
    constexpr const char* gaps = " ,\t\r\n";
    std::vector<std::string> words;
    // A run of gaps counts as one, so "1, 2" gives two words. After the last word `end` may be
    // npos, which ends the loop.
    for (auto start = text.find_first_not_of(gaps); start != text.npos;) {
        const auto end = text.find_first_of(gaps, start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(gaps, end);
    }
    return words;
}

std::vector<double> numbersOf(std::string_view text) {
    std::vector<double> numbers;
    for (const auto& word : wordsOf(text)) {
        double number = 0;
        const char* end = word.data() + word.size();
        // The whole word must be a number: "12px" and "#204" are skipped, and the numbers after
        // them move up.
        if (std::from_chars(word.data(), end, number).ptr == end) numbers.push_back(number);
    }
    return numbers;
}

}  // namespace vantor::bake
