/*
 * Picks frames from films, paints each as a captioned cell and packs the cells in rows onto
 * sheets. previewSheets puts the pictures first, then the films in their order; tellingFrames
 * chooses the frames when no clips are named. The cells of a row share one ground line, which
 * layOut finds from the largest above and below in the row before drawCell paints it.
 */
#include "tools/bake/puppet/Preview.h"

#include <algorithm>
#include <set>

namespace vantor::bake {
namespace {

constexpr int sheetWidth = 1560, sheetHeight = 1180, gap = 6, captionHeight = 16;
constexpr double widestCell = 500, tallestCell = 330;

struct Cell {
    Image image;
    std::string caption;
    bool isKey = false;
    bool stands = true;  // its origin is on the ground

    int above() const { return stands ? std::max(image.originY, 0) : image.height; }
    int below() const { return stands ? std::max(image.height - image.originY, 0) : 0; }
    int width() const { return std::max(image.width, int(caption.size()) * 8) + gap; }
};

std::set<int> tellingFrames(const Film& film) {
    const int count = std::ssize(film.frames);
    const auto& keys = film.clip.keys;
    std::set<int> frames(keys.begin(), keys.end());
    if (film.hasFigure && !keys.empty()) {
        // A single key at 12 of 30 frames gives 6, 10, 12, 15 and 19. The clamps keep these within
        // a short clip, and the set drops frames chosen twice.
        frames.insert({std::max(keys.front() - 2, 0), std::min(keys.back() + 3, count - 1)});
        if (keys.size() == 1) frames.insert({keys.front() / 2, std::min(keys.back() + 7, count - 1)});
        return frames;
    }
    const int samples = !film.hasFigure ? 5 : film.clip.loop ? (count < 20 ? 3 : 1) : 3;
    // A clip that stays is sampled up to its last frame: three of 30 are 9, 19 and 29. Others are
    // sampled early in each third: 3, 13 and 23.
    for (int i = 0; i < samples; ++i)
        frames.insert(film.clip.stay ? (count - 1) * (i + 1) / samples : count * (3 * i + 1) / (3 * samples));
    return frames;
}

void addFrames(std::vector<Cell>& cells, Troupe& troupe, const Film& film, const std::set<int>& frames) {
    // A hero's effects are shown over a faint figure, for scale.
    Scene backdrop;
    if (!film.hasFigure && troupe.moves().kind == MoveKind::hero)
        append(backdrop, troupe.lead().figure({}).scene, {}, 0.3);
    for (const int frame : frames) {
        Scene scene = backdrop;
        append(scene, film.frames[frame], {});
        Cell cell{troupe.sprites().paint(scene, 1),
                  (frame == *frames.begin() ? film.name + " " : "") + std::to_string(frame),
                  std::ranges::count(film.clip.keys, frame) > 0};
        // The first painting gives the size: one 700 wide and 299 high is painted again at 500 /
        // 700, about 71%. The added 1 keeps the divisor above 0 for an empty image.
        const double scale =
            std::min(widestCell / cell.image.width, tallestCell / (cell.above() + cell.below() + 1));
        if (scale < 1) {
            cell.image = troupe.sprites().paint(scene, scale);
            cell.caption += fmt::format(" at {:.0f}%", scale * 100);
        }
        cells.push_back(std::move(cell));
    }
}

void drawCell(cairo_t* context, const Cell& cell, int left, int top, int ground, int bottom) {
    cairo_set_source_rgb(context, 0.66, 0.78, 0.8);
    cairo_rectangle(context, left, top, cell.width() - 2, ground - top);
    cairo_fill(context);
    cairo_set_source_rgb(context, 0.816, 0.667, 0.486);
    // The earth starts 30 above the ground line, so feet stand on it rather than at its edge;
    // layOut leaves at least that much room.
    cairo_rectangle(context, left, ground - 30, cell.width() - 2, bottom - ground + 30);
    cairo_fill(context);
    cairo_set_source_rgb(context, cell.isKey ? 0.8 : 0, 0, 0);
    cairo_set_font_size(context, 13);
    cairo_move_to(context, left + 2, top + 13);
    cairo_show_text(context, (cell.caption + (cell.isKey ? " KEY" : "")).c_str());
    cairo_save(context);
    cairo_translate(context, left + gap / 2 + cell.image.originX,
                    cell.stands ? ground : ground - cell.image.height + cell.image.originY);
    cell.image.drawOn(context);
    cairo_restore(context);
}

std::vector<Image> layOut(const std::vector<Cell>& cells) {
    std::vector<Image> sheets;
    // Starting as if a sheet were full makes the first row open one.
    int top = sheetHeight;
    for (auto first = cells.begin(); first != cells.end();) {
        int width = 0, above = 30, below = 0;
        auto end = first;
        // The first cell of a row is taken however wide it is, or the loop would never move on.
        // Cells 506 wide fit three to a row: 1518 of 1560.
        for (; end != cells.end() && (end == first || width + end->width() <= sheetWidth); ++end) {
            width += end->width();
            above = std::max(above, end->above());
            below = std::max(below, end->below());
        }
        const int height = captionHeight + above + below + gap;
        if (top + height > sheetHeight) {
            sheets.push_back(Image::blank(sheetWidth, sheetHeight));
            top = 0;
        }
        sheets.back().paint([&](cairo_t* context) {
            // Advancing `first` here is what moves the outer loop on to the next row.
            for (int left = 0; first != end; left += first++->width())
                drawCell(context, *first, left, top, top + captionHeight + above, top + height - 2);
        });
        top += height;
    }
    for (Image& sheet : sheets) sheet = sheet.trimmed();
    return sheets;
}

}  // namespace

std::vector<Image> previewSheets(Troupe& troupe, const std::vector<Film>& films,
                                 const std::vector<Picture>& pictures,
                                 const std::vector<std::string>& clips) {
    std::vector<Cell> cells;
    for (const Picture& picture : pictures) cells.push_back({.image = picture.image, .stands = false});
    for (const Film& film : films) {
        std::set<int> frames;
        if (clips.empty()) frames = tellingFrames(film);
        if (std::ranges::any_of(clips, [&](const std::string& clip) { return film.name.ends_with(clip); }))
            for (int frame = 0; frame < std::ssize(film.frames); ++frame) frames.insert(frame);
        // When clips are named, a film that matches none of them has an empty set here and adds no
        // cells.
        addFrames(cells, troupe, film, frames);
    }
    if (cells.empty()) reject("no clip has such a name");
    return layOut(cells);
}

}  // namespace vantor::bake
