/*
 * Rewrites one element of a drawing, with what it refers to, as plain SVG markup under fresh ids.
 * `run` copies the style sheets, then `element` recurses through the source tree and hands each
 * placed copy to `use`, `form` or `plain`. Tint, fill and nesting depth travel down in Context,
 * while the output document, the ids and the blur reach are shared by the whole run. A definition
 * is copied into `defs_` when something first refers to it. The source tree stays unchanged, so
 * errors can point at its nodes.
 */
#include "tools/bake/svg/Shorthand.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace vantor::bake {
namespace {

using Node = pugi::xml_node;
using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

constexpr const char* inkColour = "#3a1c17";
// The stand-ins that `tint` replaces.
const Ramp standIn{"#f80", "#c40", "#fda"};
// A `use` that leads back to itself would recurse without end; the 65th level raises an error
// instead. Honest nesting deeper than 64 meets the same error.
constexpr int deepestNesting = 64;
constexpr double customFilterReach = 48;

// `copyAttributes` leaves these out, so a new shorthand attribute must be listed here too, or it
// would reach the renderer as it stands.
const std::set<std::string_view> shorthand{"ink",  "shade", "rim",  "lit",    "line",   "edge", "grad",
                                           "glow", "blur",  "tint", "mirror", "around", "at"};
// These belong to a form as a whole; its other attributes give the outline.
const std::set<std::string_view> ofWholeForm{"transform", "opacity", "clip-path",
                                             "mask",      "filter",  "display"};

// An attribute that is already there is replaced, so the last call wins. Callers rely on this:
// copied attributes go in first, then the paint that overrides them.
Node set(Node node, Attributes attributes) {
    for (const auto& [name, value] : attributes) {
        node.remove_attribute(name);
        node.append_attribute(name) = value.c_str();
    }
    return node;
}

Node add(Node parent, const char* name, Attributes attributes = {}) {
    return set(parent.append_child(name), attributes);
}

std::string markupOf(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return std::move(text).str();
}

// What an element takes over from those around it.
struct Context {
    Ramp tint = standIn;
    std::string fill;
    int depth = 0;
};

// Copies elements into a document of their own, in plain SVG, and pulls in what they refer to.
class Expander {
public:
    explicit Expander(const Svg& svg) : svg_(svg), defs_(out_.append_child("defs")) {}

    Expansion run(Node node, const std::string& tint) {
        for (const Node style : svg_.styles()) defs_.append_copy(style);
        Context context;
        if (!tint.empty()) context.tint = rampOf(node, tint);
        top_ = node;
        element(node, out_.append_child("g"), context);
        // Saved before the loop below strips the same document, and after `element`, which raises
        // `blurReach_` as it goes.
        Expansion result{.content = markupOf(out_), .blurReach = blurReach_};
        for (const auto& match : out_.select_nodes("//*"))
            for (const char* layered : {"filter", "opacity", "mask"}) match.node().remove_attribute(layered);
        result.measurable = markupOf(out_);
        return result;
    }

private:
    Ramp rampOf(Node node, const std::string& colour) const {
        const auto base = Colour::parse(colour);
        if (!base) svg_.fail(node, fmt::format("\"{}\" is not a colour like #e43 or #ee4630", colour));
        return svg_.ramp(*base);
    }

    // Compares spelling, not colour: \"#c40\" becomes the tint's shade, but \"#cc4400\" passes
    // through.
    static std::string tinted(const std::string& colour, const Context& context) {
        if (colour == standIn.base) return context.tint.base;
        if (colour == standIn.shade) return context.tint.shade;
        return colour == standIn.rim ? context.tint.rim : colour;
    }

    // The numbers of an attribute, filled up from `defaults`.
    static std::vector<double> numbers(Node node, const char* name, std::vector<double> defaults) {
        // Words that are not numbers are skipped and surplus numbers dropped. With defaults 0, 0,
        // 0, 1, 1, at="10 20" gives 10, 20, 0, 1, 1.
        const auto given = numbersOf(node.attribute(name).value());
        std::copy_n(given.begin(), std::min(given.size(), defaults.size()), defaults.begin());
        return defaults;
    }

    // The colour that follows the width in an attribute such as ink="5 #204".
    static std::string colourIn(Node node, const char* name, const std::string& otherwise,
                                const Context& context) {
        for (const auto& word : wordsOf(node.attribute(name).value()))
            if (word.starts_with('#')) return tinted(word, context);
        return otherwise;
    }

    std::string newId() { return fmt::format("_{}", ++ids_); }

    Node target(Node from, const std::string& id) const {
        const Node node = svg_.find(id);
        if (!node) svg_.fail(from, fmt::format("nothing has the id \"{}\"", id));
        return node;
    }

    // Copies a gradient, clip path, filter or the like, once for each tint. Returns the copy's id.
    std::string define(Node from, const std::string& id, const Context& context) {
        // The entry goes in before the copying starts, so a definition that refers back to itself
        // under the same tint finds its id and stops there. Nested calls add more entries, but a
        // std::map keeps `entry` valid. With the tint's base in the key, one gradient used under
        // two tints gives two copies.
        const auto [entry, isNew] = defined_.emplace(id + context.tint.base, newId());
        if (isNew) {
            const Node source = target(from, id);
            set(plain(source, defs_, {context.tint, {}, context.depth + 1}), {{"id", entry->second}});
            if (source.name() == std::string_view("filter"))
                blurReach_ = std::max(blurReach_, customFilterReach);
        }
        return entry->second;
    }

    std::string valueOf(Node node, pugi::xml_attribute attribute, const Context& context) {
        const std::string value = attribute.value();
        if (value.starts_with("url(#"))
            return "url(#" + define(node, value.substr(5, value.find(')') - 5), context) + ")";
        if (std::string_view(attribute.name()).ends_with("href") && value.starts_with('#'))
            return '#' + define(node, value.substr(1), context);
        return tinted(value, context);
    }

    template <class Wanted>
    void copyAttributes(Node from, Node to, const Context& context, Wanted wanted) {
        for (const auto attribute : from.attributes()) {
            const std::string_view name = attribute.name();
            const bool hidesTop = name == "display" && (from == top_ || from == used_);
            // The page that Svg.cpp wraps around this markup declares no prefix but xlink, so any
            // other would be undeclared there. The xml prefix needs no declaration.
            const bool foreign =
                name.find(':') != name.npos && !name.starts_with("xlink:") && name != "xml:space";
            if (name != "id" && name != "xmlns" && !hidesTop && !foreign && !shorthand.contains(name) &&
                wanted(name))
                set(to, {{attribute.name(), valueOf(from, attribute, context)}});
        }
    }

    void children(Node from, Node to, const Context& context) {
        for (const Node child : from.children()) {
            if (child.type() == pugi::node_element)
                element(child, to, context);
            else
                to.append_copy(child);
        }
    }

    // grad="v #top #bottom": v runs down, h to the right, d down and right, r outward.
    std::string gradient(Node node, const Context& context) {
        const auto words = wordsOf(node.attribute("grad").value());
        if (words.size() < 3 || std::string_view("vhdr").find(words[0]) == std::string::npos)
            svg_.fail(node, "grad needs v, h, d or r, then two or more colours");
        const std::string id = newId();
        const Node paint =
            words[0] == "r"
                ? add(defs_, "radialGradient", {{"id", id}})
                : add(defs_, "linearGradient",
                      {{"id", id}, {"x2", words[0] == "v" ? "0" : "1"}, {"y2", words[0] == "h" ? "0" : "1"}});
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string& stop = words[i];
            const auto after = [&](char mark, double otherwise) {
                const auto at = stop.find(mark);
                return fmt::to_string(at == stop.npos ? otherwise : std::atof(stop.c_str() + at + 1));
            };
            add(paint, "stop",
                {{"offset", after('@', double(i - 1) / double(words.size() - 2))},
                 {"stop-color", tinted(stop.substr(0, stop.find_first_of("/@")), context)},
                 {"stop-opacity", after('/', 1)}});
        }
        return "url(#" + id + ")";
    }

    // A group in `parent` whose content is blurred and, given a colour, painted in it.
    Node blurred(Node parent, double radius, const std::string& colour) {
        blurReach_ = std::max(blurReach_, radius * 4);
        const std::string id = newId();
        // SVG's default filter region ends 10% beyond the shape's box and would cut off a wide
        // blur. The default linearRGB would also blend the colours differently.
        const Node filter = add(defs_, "filter",
                                {{"id", id},
                                 {"filterUnits", "userSpaceOnUse"},
                                 {"x", "-4096"},
                                 {"y", "-4096"},
                                 {"width", "8192"},
                                 {"height", "8192"},
                                 {"color-interpolation-filters", "sRGB"}});
        // Flood and composite turn the content into a flat silhouette in the colour, which the
        // blur then takes as input. Without a colour the blur comes first and takes the content
        // itself.
        if (!colour.empty()) {
            add(filter, "feFlood", {{"flood-color", colour}});
            add(filter, "feComposite", {{"in2", "SourceAlpha"}, {"operator", "in"}});
        }
        add(filter, "feGaussianBlur", {{"stdDeviation", fmt::to_string(radius)}});
        return add(parent, "g", {{"filter", "url(#" + id + ")"}});
    }

    // Handles the attributes that place, repeat or blur an element, and draws it.
    void element(Node node, Node parent, Context context) {
        const std::string_view name = node.name();
        // These draw nothing where they stand: `define` fetches definitions by id, `run` copies
        // the styles, and Svg reads the ramps.
        if (name == "defs" || name == "style" || name == "ramp" || name.find(':') != name.npos) return;
        if (++context.depth > deepestNesting) svg_.fail(node, "it contains itself");
        // The tint comes before the fill, so that fill="#f80" on the same element gets the new
        // tint. The value is itself tinted first: tint="#c40" means the shade of the surrounding
        // tint.
        if (const auto tint = node.attribute("tint"))
            context.tint = rampOf(node, tinted(tint.value(), context));
        if (const auto fill = node.attribute("fill")) context.fill = tinted(fill.value(), context);

        // A glow is an extra drawing beneath the main one, whereas a blur replaces the place, so
        // that the main drawing itself is blurred.
        for (Node place : places(node, parent)) {
            if (node.attribute("glow"))
                shape(node,
                      blurred(place, numbers(node, "glow", {4})[0], colourIn(node, "glow", "", context)),
                      context);
            if (node.attribute("blur")) place = blurred(place, numbers(node, "blur", {4})[0], "");
            shape(node, place, context);
        }
    }

    // One group for each copy that `at`, `mirror` and `around` ask for; without them, the parent.
    static std::vector<Node> places(Node node, Node parent) {
        // The empty string is the element where it stands, so around="6 50 50" adds five copies,
        // turned by 60 to 300 degrees about (50, 50).
        std::vector<std::string> copies{""};
        if (node.attribute("around")) {
            const auto n = numbers(node, "around", {1, 0, 0});
            for (int i = 1; i < n[0]; ++i)
                copies.push_back(fmt::format("rotate({} {} {})", 360 * i / n[0], n[1], n[2]));
        }
        // Maps x to twice the axis minus x: with mirror="50", a point at 30 lands at 70. One such
        // copy is added, of the unrotated element, even alongside `around`.
        if (node.attribute("mirror"))
            copies.push_back(fmt::format("matrix(-1 0 0 1 {} 0)", 2 * numbers(node, "mirror", {0})[0]));
        std::string placing;
        if (node.attribute("at")) {
            // The fourth number is read first to be the default of the fifth, so at="10 20 0 2"
            // scales by 2 both ways.
            const double scale = numbers(node, "at", {0, 0, 0, 1})[3];
            const auto n = numbers(node, "at", {0, 0, 0, 1, scale});
            placing = fmt::format(" translate({} {}) rotate({}) scale({} {})", n[0], n[1], n[2], n[3], n[4]);
        }
        std::vector<Node> groups;
        // SVG applies the rightmost transform first, so the element is placed by `at`, then
        // rotated or mirrored from there.
        for (const auto& copy : copies)
            groups.push_back((copy + placing).empty() ? parent
                                                      : add(parent, "g", {{"transform", copy + placing}}));
        return groups;
    }

    // A clipPath may not hold the groups that `use` makes, so there the element is copied as it is
    // and `define` fetches its target. A drawable with children is a form even without ink,
    // because the children need clipping.
    void shape(Node node, Node parent, const Context& context) {
        const std::string_view name = node.name();
        const bool drawable =
            name == "path" || name == "circle" || name == "ellipse" || name == "rect" || name == "polygon";
        if (name == "use" && parent.name() != std::string_view("clipPath"))
            use(node, parent, context);
        else if (node.attribute("ink") && !drawable && name != "text")
            svg_.fail(node, "ink belongs on a path, circle, ellipse, rect, polygon or text");
        else if (node.attribute("ink") || (drawable && node.first_child()))
            form(node, parent, context);
        else
            plain(node, parent, context);
    }

    // The element's own paint: `grad`, `line` and `edge`.
    void paint(Node node, Node copy, const Context& context) {
        // Order matters: `edge` overrides the stroke of `line`, and `line` clears the fill even
        // after `grad`.
        if (node.attribute("grad")) set(copy, {{"fill", gradient(node, context)}});
        for (const char* kind : {"line", "edge"}) {
            if (!node.attribute(kind)) continue;
            set(copy, {{"stroke", colourIn(node, kind, inkColour, context)},
                       {"stroke-width", fmt::to_string(numbers(node, kind, {2})[0])},
                       {"stroke-linecap", "round"},
                       {"stroke-linejoin", "round"}});
        }
        if (node.attribute("line")) set(copy, {{"fill", "none"}});
        if (node.attribute("edge") && node.name() == std::string_view("text"))
            set(copy, {{"paint-order", "stroke"}});
    }

    Node plain(Node node, Node parent, const Context& context) {
        // The surrounding page already has the view box. Left as an svg element, the top one would
        // open a second viewport and could scale or shift the drawing again.
        const bool page = node == top_ && node.name() == std::string_view("svg");
        const Node copy = parent.append_child(page ? "g" : node.name());
        copyAttributes(node, copy, context, [](auto) { return true; });
        paint(node, copy, context);
        children(node, copy, context);
        return copy;
    }

    // Drawn in place, so that the copy takes this element's tint and fill.
    void use(Node node, Node parent, const Context& context) {
        const std::string href = node.attribute("href").as_string(node.attribute("xlink:href").value());
        if (!href.starts_with('#')) svg_.fail(node, "use needs href=\"#id\"");
        const Node group = parent.append_child("g");
        copyAttributes(node, group, context,
                       [](auto name) { return !name.ends_with("href") && name != "x" && name != "y"; });
        paint(node, group, context);
        const auto shift =
            fmt::format("translate({} {})", node.attribute("x").as_double(), node.attribute("y").as_double());
        // Set before the call, because `copyAttributes` compares with it to show a hidden target.
        used_ = target(node, href.substr(1));
        element(used_, add(group, "g", {{"transform", shift}}), context);
    }

    // The form's outline once more, moved by (x, y).
    Node outline(Node node, Node parent, const Context& context, double x, double y, Attributes paint) {
        // `form` puts the attributes of the whole form on its group; repeated here, an opacity
        // would act twice. `paint` is set last, over the copied fill and stroke.
        Node copy = parent.append_child(node.name());
        copyAttributes(node, copy, context, [](auto name) { return !ofWholeForm.contains(name); });
        if (node.name() == std::string_view("text")) copy.text() = node.text().get();
        set(copy, {{"transform", fmt::format("translate({} {})", x, y)}, {"stroke-linejoin", "round"}});
        return set(copy, paint);
    }

    // Ink beneath; then shade, lit base, rim and the children, all clipped to the outline.
    void form(Node node, Node parent, const Context& context) {
        const Node group = parent.append_child("g");
        copyAttributes(node, group, context, [](auto name) { return ofWholeForm.contains(name); });
        const std::string clip = newId();
        outline(node, add(defs_, "clipPath", {{"id", clip}}), context, 0, 0, {});

        // With a colour but no number, as in ink="#204", the width is 0: no ink is drawn, but the
        // shading still is.
        const double ink = numbers(node, "ink", {0})[0];
        const std::string colour = colourIn(node, "ink", inkColour, context);
        // The stroke straddles the outline and sits ink / 11 lower, so it is heavier below:
        // ink="11" reaches 5.5 + 1 = 6.5 under the shape but 4.5 above it.
        if (ink > 0)
            outline(node, group, context, 0, ink / 11,
                    {{"fill", colour}, {"stroke", colour}, {"stroke-width", fmt::to_string(ink)}});
        // Drawn outside the clip, so that the stroke of `line` or `edge` keeps its full width.
        if (!node.attribute("ink")) paint(node, outline(node, group, context, 0, 0, {}), context);
        const Node inside = add(group, "g", {{"clip-path", "url(#" + clip + ")"}});
        if (node.attribute("ink")) shading(node, inside, context, ink > 0 && ink < 7);
        for (const Node trim : node.children())
            if (trim.type() == pugi::node_element) element(trim, inside, context);
    }

    void shading(Node node, Node inside, const Context& context, bool small) {
        // Runs even if `grad` and `shade` supply colours, so an inked form needs a fill, its own
        // or inherited, that Colour::parse accepts.
        const Ramp ramp = rampOf(node, context.fill);
        const auto lit = numbers(node, "lit", small ? std::vector{3.0, -3.0} : std::vector{6.0, -4.0});
        const std::string base = node.attribute("grad") ? gradient(node, context) : ramp.base;
        // The base covers the shade but is moved by `lit`. With 6, -4 it goes right and up, which
        // leaves a strip of shade along the left and lower sides.
        outline(node, inside, context, 0, 0, {{"fill", colourIn(node, "shade", ramp.shade, context)}});
        outline(node, inside, context, lit[0], lit[1], {{"fill", base}});
        // Moved left and down by half its width, the stroke falls inside the clip at the top and
        // right, and outside it at the left and bottom. A rim of 3.5, moved by 1.75, thus shows at
        // full width on the top and right alone.
        const double rim = numbers(node, "rim", {3.5})[0];
        if (rim > 0)
            outline(node, inside, context, -rim / 2, rim / 2,
                    {{"fill", "none"},
                     {"stroke", colourIn(node, "rim", ramp.rim, context)},
                     {"stroke-width", fmt::to_string(rim)}});
    }

    const Svg& svg_;
    // Must stay above `defs_`, which the constructor creates inside it: members are initialised in
    // the order of their declaration.
    pugi::xml_document out_;
    Node defs_;
    Node top_, used_;  // shown even if they are hidden where they stand
    std::map<std::string, std::string> defined_;
    int ids_ = 0;
    double blurReach_ = 0;
};

}  // namespace

// Each call has its own Expander, so ids start at _1 again and are unique within one expansion,
// not across several.
Expansion expand(const Svg& svg, pugi::xml_node node, const std::string& tint) {
    return Expander(svg).run(node, tint);
}

}  // namespace vantor::bake
