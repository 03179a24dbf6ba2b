/*
 * Draws a hero's still pictures from the first form of its move file: a full-body poster, three
 * crops of the head and an icon for each skill slot. heroPictures loads the frames once and shares
 * them; framed lays a subject between a frame's back and front, and letter writes names into that
 * same loaded drawing. The lettering stays there until it is written again, so a letter call has
 * to come before the framed call that shows it.
 */
#include "tools/bake/puppet/Portraits.h"

#include <algorithm>

#include "tools/bake/Files.h"

namespace vantor::bake {
namespace {

namespace fs = std::filesystem;

constexpr const char* framesFile = "heroes/frames.svg";
constexpr const char* skillTable = "tables/sys_skill.txt";
constexpr int skillSlots = 4;
constexpr double bodyWidth = 340, bodyHeight = 380, largestBodyScale = 2.3;

// A frame of frames.svg: "<name>-back", then the subject cut to "<name>-window", then "<name>-front".
struct Frame {
    std::string name;
    int width, height;
    Point focus;        // where the middle of the subject goes
    double faceRadius;  // how large a face is shown
};

const Frame tile{"tile", 64, 145, {30, 79}, 27};
const Frame medallion{"top", 170, 150, {99, 82}, 29};
const Frame resultHead{"result", 130, 75, {64, 39}, 28};
const Frame icon{"icon", 106, 106, {53, 53}, 0};
const Frame superIcon{"super", 106, 106, {53, 53}, 0};  // the last skill's, the super skill

// The window group is used only for its opacity: the subject shows where the window is painted and
// is cut away elsewhere. `shift` moves the subject's origin away from the focus, and the sum is
// rounded to whole pixels.
Image framed(const Svg& frames, const Frame& frame, const Image& subject, Point shift,
             const std::string& tint) {
    Image image = Image::blank(frame.width, frame.height);
    image.paint([&](cairo_t* context) {
        frames.render(frame.name + "-back", 1, tint).drawOn(context);
        cairo_push_group(context);
        frames.render(frame.name + "-window").drawOn(context);
        cairo_pattern_t* window = cairo_pop_group(context);
        // The group also confines the translation, since popping it restores the context; the
        // front is then drawn unshifted.
        cairo_push_group(context);
        cairo_translate(context, std::round((frame.focus + shift).real()),
                        std::round((frame.focus + shift).imag()));
        subject.drawOn(context);
        cairo_pop_group_to_source(context);
        cairo_mask(context, window);
        cairo_pattern_destroy(window);
        frames.render(frame.name + "-front", 1, tint).drawOn(context);
    });
    return image;
}

// Fills in a frame's two lines of lettering, narrowing a long English one to fit.
void letter(const Svg& frames, const Frame& frame, const std::string& chinese, std::string english) {
    std::ranges::transform(english, english.begin(), [](unsigned char c) { return std::toupper(c); });
    frames.find(frame.name + "-name").text() = chinese.c_str();
    auto line = frames.find(frame.name + "-english");
    line.text() = english.c_str();
    // The icon frame is lettered several times, so the squeeze left by the last name has to go
    // before the new one is measured.
    line.remove_attribute("transform");
    // On the 64 wide tile 51 are left for the name: one 102 wide is scaled by 0.5, and one 40 wide
    // keeps its size.
    const double squeeze = std::min(1.0, (frame.width - 13.0) / frames.render(line).width);
    auto transform = line.append_attribute("transform");
    transform = fmt::format("scale({} 1)", squeeze).c_str();
    // Centred by its ink: the rasteriser misplaces anchored text that is scaled unevenly.
    const Image ink = frames.render(line);
    // Ink 50 wide with its origin 10 from the left has its centre at 15, so it is moved by -15.
    // Standing in front of the scale, the translation is not squeezed itself.
    transform = fmt::format("translate({}) {}", ink.originX - ink.width / 2, transform.value()).c_str();
}

// The Chinese and English names of a skill.
std::pair<std::string, std::string> skillNames(const fs::path& table, const std::string& id) {
    const auto rows = split(readFile(table), '\n');
    const auto keys = split(rows.at(1), '\t');
    // The second row holds the column keys. For a key that is not among them this gives the number
    // of keys, and `at` then throws unless the row has more cells than that.
    const auto column = [&](const char* key) { return std::ranges::find(keys, key) - keys.begin(); };
    for (const auto& row : rows)
        if (const auto cells = split(row, '\t'); cells[0] == id)
            return {cells.at(column("name")), cells.at(column("en"))};
    reject("{}: there is no skill {}", table.string(), id);
}

Image bodyPicture(Troupe& troupe) {
    const Scene scene =
        troupe.lead().perform("poster", troupe.moves().forms.front().poster, false).frames.front();
    // The draft at scale 1 only serves to measure. One of 168 by 198 allows 340 / 170 = 2 across
    // and 380 / 200 = 1.9 down, so it is painted again at 1.9.
    const Image draft = troupe.sprites().paint(scene, 1);
    return troupe.sprites().paint(
        scene, std::min({largestBodyScale, bodyWidth / (draft.width + 2), bodyHeight / (draft.height + 2)}));
}

Image headPicture(Troupe& troupe, const Svg& frames, const Frame& frame) {
    const Form& form = troupe.moves().forms.front();
    const Figure figure = troupe.lead().figure(form.bust);
    const int index = troupe.lead().puppet().nearest("head");
    const PuppetPart& head = troupe.lead().puppet().parts()[index];
    const auto& given = troupe.moves().head;
    if (given.empty() && head.box.empty()) reject("a puppet without a head needs \"head\": [x, y, radius]");
    const Point centre = given.empty() ? head.box.centre() : Point(given[0], given[1]);
    const double radius = given.empty() ? (head.box.width() + head.box.height()) / 4 : given[2];
    // Halving turns the drawing's units into screen units: at size 1 a radius of 28 is 14 on
    // screen, and the tile's 27 needs a scale of about 1.93.
    const double scale = frame.faceRadius / (radius * form.size / 2);
    // A bone takes offsets from the part's pivot in screen units. Shifting by the negated result
    // puts the face's centre on the frame's focus.
    const Point onScreen = figure.bones[index]((centre - head.pivot) * (form.size / 2));
    return framed(frames, frame, troupe.sprites().paint(figure.scene, scale), -onScreen * scale, form.tint);
}

void addIcons(const fs::path& assets, const MoveFile& moves, const Svg& frames,
              std::vector<Picture>& pictures) {
    const Form& form = moves.forms.front();
    auto libraries = moves.shapeLibraries;
    if (!form.drawing.empty()) libraries.insert(libraries.begin(), form.drawing);
    for (const Form& each : moves.forms) libraries.push_back(each.puppet);
    const Svg icons(moves.icons, libraries);
    for (int slot = 1; slot <= skillSlots; ++slot) {
        const std::string id = fmt::format("{}{:02}", moves.id, slot), group = fmt::format("skill{}", slot);
        const auto [chinese, english] = skillNames(assets / skillTable, id);
        const Frame& frame = slot == skillSlots ? superIcon : icon;
        letter(frames, frame, chinese, english);
        // A group may name its own ground for the frame; its artwork keeps the form's tint.
        const std::string ground = icons.find(group).attribute("ground").as_string(form.tint.c_str());
        pictures.push_back({"image/skill/" + id + ".png",
                            framed(frames, frame, icons.render(group, 1, form.tint), {}, ground)});
    }
}

}  // namespace

std::vector<fs::path> portraitInputs(const fs::path& assets) {
    return {assets / framesFile, assets / skillTable};
}

std::vector<Picture> heroPictures(const fs::path& assets, Troupe& troupe) {
    const MoveFile& moves = troupe.moves();
    return within(moves.file.string(), [&] {
        const Svg frames(assets / framesFile, moves.shapeLibraries);
        letter(frames, tile, moves.name[0], moves.name[1]);
        std::vector<Picture> pictures{
            {"image/body/" + moves.id + ".png", within("poster", [&] { return bodyPicture(troupe); })},
            {"image/embed/" + moves.id + ".png", headPicture(troupe, frames, tile)},
            {"image/s_head/top" + moves.id + ".png", headPicture(troupe, frames, medallion)},
            {"image/r_head/b" + moves.id + ".png", headPicture(troupe, frames, resultHead)}};
        addIcons(assets, moves, frames, pictures);
        return pictures;
    });
}

}  // namespace vantor::bake
