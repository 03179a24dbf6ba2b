/*
 * Turns timelines into strips of numbered frames stacked down fixed-size pages. ContactSheet::add
 * builds a Film, which picks a scale, a ground line and a row height for the whole timeline and
 * then breaks the chosen frames into rows. Each row is drawn into a strip that addStrip appends to
 * the last page or to a new one. The Film must fix its scale before it measures cells, since cell
 * widths and row breaks depend on it.
 */
#include "tools/sheet/ContactSheet.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/gaf/Clip.h"
#include "platform/scene/Shape.h"
#include "platform/scene/TextField.h"
#include "platform/scene/Ticker.h"

namespace vantor {
namespace {

constexpr double pageWidth = ContactSheet::pageSize.width;
constexpr double titleHeight = 28, labelHeight = 22, padding = 6;
constexpr double maxFrameSide = 900;
constexpr Rect aroundOrigin{-24, -8, 48, 16};  // every cell shows the origin, and has room for its label
constexpr std::size_t defaultRows = 2;

constexpr std::uint32_t lane = 0xd0aa7c, ink = 0x3a1c17, paper = 0xfdeedb, red = 0xd02818, blue = 0x274aa3;

struct Cell {
    int frame;
    double left, width;
    double origin;  // the clip's x
};
using Row = std::vector<Cell>;

// Sequences count frames from 1 and the sheet from 0, so a "key" sequence that starts at 13 gives
// key 12. Several sequences may bear that name.
std::vector<int> keysOf(const gaf::Timeline& timeline) {
    std::vector<int> keys;
    for (const auto& sequence : timeline.sequences) {
        if (sequence.name == "key") keys.push_back(sequence.first - 1);
    }
    return keys;
}

void write(Node& parent, const Rect& box, std::string text, const TextStyle& style) {
    parent.place<TextField>({box.x, box.y}, box.width, box.height, style)->setText(std::move(text));
}

// The rows of one timeline.
class Film {
public:
    Film(const gaf::GAFTimeline& timeline, const ContactSheet::Options& options)
        : timeline_(timeline), keys_(keysOf(timeline.data())) {
        const Rect extent = timeline.extent().united(aroundOrigin);
        // An extent of 1800 by 600 with a wanted scale of 1 gets 900 / 1800 = 0.5. The union with
        // aroundOrigin keeps the divisor above zero even for an empty timeline.
        scale_ = std::min(options.scale, maxFrameSide / std::max(extent.width, extent.height));
        const Rect room = cellAround(extent);
        // room.y is negative, as the room reaches above the origin: at -200.3 the ground lies at
        // ceil(206.3) = 207. It comes from the whole timeline, so the cells of a film share one
        // ground line.
        ground_ = std::ceil(padding - room.y);
        rowHeight_ = std::ceil(room.height + 2 * padding + labelHeight);

        int every = std::max(options.every, 1);
        layOut(every);
        while (options.every == 0 && rows_.size() > defaultRows && every < frameCount()) layOut(++every);
    }

    const std::vector<Row>& rows() const { return rows_; }
    double rowHeight() const { return rowHeight_; }

    std::string title() const {
        std::string text =
            fmt::format("{}     {} frames at {} fps", timeline_.id(), frameCount(), timeline_.fps());
        if (!keys_.empty()) text += fmt::format("     keys {}", fmt::join(keys_, ", "));
        if (scale_ != 1) text += fmt::format("     scale {:.2f}", scale_);
        return text;
    }

    void draw(const Row& row, Node& strip) const {
        for (const Cell& cell : row) {
            // The marks are placed before the clip, so that the figure stands in front of them.
            drawMarks(cell, strip);
            // Played rather than jumped to, so that nested timelines have moved on as well.
            Ticker ticker;
            const auto clip = strip.place<gaf::Clip>({cell.origin, ground_}, timeline_, ticker);
            clip->setScale(scale_);
            clip->play();
            ticker.advance(cell.frame / clip->fps());
        }
    }

private:
    int frameCount() const { return static_cast<int>(timeline_.data().frames.size()); }
    bool isKey(int frame) const { return std::ranges::count(keys_, frame) > 0; }
    // The union comes after the scaling, so a cell's room is at least 48 by 16 page units however
    // small the scale.
    Rect cellAround(const Rect& extent) const {
        return (Matrix::scaling(scale_, scale_) * extent).united(aroundOrigin);
    }

    void layOut(int every) {
        // Starts afresh, because the constructor may call this several times. A timeline without
        // frames keeps one empty row and so still gets its title.
        rows_.assign(1, {});
        double left = 0;
        for (int frame = 0; frame < frameCount(); ++frame) {
            // With 10 frames, `every` at 4 and a key at 5, the frames 0, 4, 5, 8 and 9 stay.
            if (frame % every != 0 && !isKey(frame) && frame != frameCount() - 1) continue;
            const Rect room = cellAround(timeline_.extentOf(timeline_.data().frames[frame]));
            const double width = std::ceil(room.width + 2 * padding);
            if (left + width > pageWidth) {
                rows_.emplace_back();
                left = 0;
            }
            // Moves the clip right by as much as its room reaches left of the origin: with left
            // 100 and room.x -40.6, the origin is round(146.6) = 147.
            rows_.back().push_back({frame, left, width, std::round(left + padding - room.x)});
            left += width;
        }
    }

    void drawMarks(const Cell& cell, Node& strip) const {
        const auto marks = strip.place<Shape>({});
        const bool key = isKey(cell.frame);
        const Rect label{cell.left, rowHeight_ - labelHeight, cell.width, labelHeight};
        marks->fillRect(label, key ? Color{red} : Color{ink, 0.12});
        marks->fillRect({cell.left + cell.width - 1, 0, 1, rowHeight_}, {ink, 0.25});
        marks->fillRect({cell.left, ground_, cell.width, 1}, {ink, 0.6});
        marks->fillRect({cell.origin, ground_ - 4, 1, 9}, {ink});
        if (const auto& bounds = timeline_.data().bounds) {
            marks->fillRect({cell.origin - 20, std::round(ground_ - bounds->height * scale_), 40, 1}, {blue});
        }
        write(strip, label, fmt::format("{}{}", key ? "key " : "", cell.frame),
              {.size = 14, .color = key ? paper : ink, .bold = key, .align = TextAlign::center});
    }

    gaf::GAFTimeline timeline_;
    std::vector<int> keys_;
    double scale_, ground_, rowHeight_;
    std::vector<Row> rows_;
};

}  // namespace

void ContactSheet::add(const gaf::GAFTimeline& timeline) {
    const Film film(timeline, options_);
    for (const Row& row : film.rows()) {
        // A row that opens a new page repeats the title, so each page names what it shows. The
        // test leaves the title's height out, because a further row on the same page has none. The
        // comparison is by address, so `row` must stay a reference.
        const bool titled = &row == &film.rows().front() || !fits(film.rowHeight());
        const double top = titled ? titleHeight : 0;
        const NodePtr strip = addStrip(top + film.rowHeight());
        if (titled) {
            const Rect bar{0, 0, pageWidth, titleHeight};
            strip->place<Shape>({})->fillRect(bar, {ink});
            write(*strip, {padding, 0, bar.width, bar.height}, film.title(), {.size = 18, .color = paper});
        }
        film.draw(row, *strip->place({0, top}));
    }
}

bool ContactSheet::fits(double height) const {
    return !pages_.empty() && pages_.back().height + height <= pageSize.height;
}

NodePtr ContactSheet::addStrip(double height) {
    // Without pages nothing fits, so the first strip also makes the first page. The reference
    // below is taken after push_back, which may move the pages.
    if (!fits(height)) pages_.push_back({std::make_shared<Node>()});
    Page& page = pages_.back();
    const auto strip = page.node->place<Shape>({0, page.height});
    strip->fillRect({0, 0, pageWidth, height}, {lane});
    page.height += height;
    return strip;
}

}  // namespace vantor
