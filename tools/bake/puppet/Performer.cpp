/*
 * Turns the clips and timelines of a move file into Films, which hold one Scene per frame. Troupe
 * owns the move file and the sprites, and makes one Performer per form that refers to both. For a
 * clip, `perform` gets poses and cues from the choreography, animates the puppet, and stacks
 * shadow, effects and figure in each frame. For a timeline, `show` plays effects with no figure.
 */
#include "tools/bake/puppet/Performer.h"

#include <algorithm>

#include "tools/bake/puppet/Choreography.h"
#include "tools/bake/puppet/Effects.h"

namespace vantor::bake {
namespace {

constexpr double standardWidth = 125, standardHeight = 165;

// A form's effects may use the library's shapes, and the pieces of its puppet.
Svg loadDrawing(const MoveFile& moves, const Form& form) {
    // A copy, so that one form's puppet does not end up among the libraries of the next. Without a
    // drawing of its own, a form uses the first library as its drawing.
    auto libraries = moves.shapeLibraries;
    if (!form.puppet.empty()) libraries.push_back(form.puppet);
    return Svg(form.drawing.empty() ? libraries.front() : form.drawing, libraries);
}

Film startFilm(const std::string& name, const ClipSpec& clip, int frames) {
    if (frames < 1) reject("it needs \"frames\"");
    // The player fires a key on the last frame twice.
    for (const int key : clip.keys)
        if (key < 0 || key >= frames - 1)
            reject("key {} must come before the last of its {} frames", key, frames);
    Film film{name, clip};
    // Turns x, y, width, height into edges: 10, 20, 30, 40 becomes left 10, top 20, right 40,
    // bottom 60. Without a box the Extent stays empty, which `perform` checks for.
    if (const auto& box = clip.bounds; !box.empty())
        film.bounds = {box[0], box[1], box[0] + box[2], box[1] + box[3]};
    return film;
}

}  // namespace

Performer::Performer(const MoveFile& moves, const Form& form, Sprites& sprites)
    : form_(form), sprites_(sprites), drawing_(loadDrawing(moves, form)) {
    if (form.puppet.empty()) return;
    // The order matters: the puppet is built from its drawing, the book from the puppet, and
    // `figure` needs both. A form without a puppet stops above, so only `show` can be used on it.
    puppet_.emplace(puppetDrawing_.emplace(form.puppet, moves.shapeLibraries), sprites, form.tint);
    book_.emplace(form, *puppet_);
    const Image standing = sprites.paint(figure({}).scene, 1);
    // Edges measured from the image's origin, with the bottom put at 0: an image 100 wide with its
    // origin at 40, 160 gives -40 to 60 across and -160 to 0 down.
    standing_ = {double(-standing.originX), double(-standing.originY),
                 double(standing.width - standing.originX), 0};
}

Figure Performer::figure(const ClipSpec& clip) const {
    return animate(*puppet_, choreograph(clip, *book_).poses, form_.size, clip.loop).front();
}

// It stays on the ground, and shrinks as the figure rises.
Placed Performer::shadowUnder(const Figure& figure) const {
    const double middle =
        (figure.bones[puppet_->nearest("hips")].origin + figure.bones[puppet_->nearest("head")].origin)
            .real() /
        2;
    // At 160 above the ground the divisor is 2, so the shadow has half its size.
    const double scale =
        form_.shadow * form_.size / (1 + std::abs(figure.place.imag() - figure.ground) / 160);
    return {sprites_.add(drawing_, drawing_.find("ground-shadow"), "", false),
            Affine::move({middle, figure.ground}) * Affine::scale(scale), figure.alpha};
}

Film Performer::perform(const std::string& name, const ClipSpec& clip, bool withShadow) const {
    const auto [poses, cues] = choreograph(clip, *book_);
    const auto figures = animate(*puppet_, poses, form_.size, clip.loop);
    const int frames = std::ssize(figures);
    // The width's share is held between 0.9 and 1.3 times the height's. A figure 250 wide and 165
    // tall has shares 2 and 1, and the width is cut to 1.3.
    const double height = standing_.height() / standardHeight;
    const Point figureScale(std::clamp(standing_.width() / standardWidth, height * 0.9, height * 1.3),
                            height);
    Effects effects({form_, drawing_, sprites_, &*puppet_, figures, figureScale, clip, frames});
    for (const Cue& cue : cues) {
        // A cue may also carry "none" or the name of a pose in the book. Those draw nothing; any
        // other unknown name is an error.
        if (form_.effects.contains(cue.effect))
            effects.cue(cue.effect, cue.frame, cue.tint);
        else if (cue.effect != "none" && !book_->has(cue.effect))
            reject("there is no effect \"{}\"", cue.effect);
    }
    for (const auto& layer : clip.layers) effects.add(layer);

    Film film = startFilm(name, clip, frames);
    film.hasFigure = true;
    const Affine facing = Affine::scale(form_.mirror ? -1 : 1, 1);
    // Only the measured box is mirrored, so -40 to 60 becomes -60 to 40. Bounds given by the clip
    // are used as written.
    if (film.bounds.empty()) film.bounds.include(standing_, facing);
    for (int frame = 0; frame < frames; ++frame) {
        const EffectFrame around = effects.at(frame);
        Scene& scene = film.frames.emplace_back();
        // From here on, things are added from back to front, all with the same `facing`, so that
        // shadow and effects turn with the figure.
        if (withShadow && form_.shadow > 0) append(scene, {shadowUnder(figures[frame])}, facing);
        append(scene, around.behind, facing);
        append(scene, figures[frame].scene, facing, figures[frame].alpha);
        append(scene, around.inFront, facing);
    }
    return film;
}

Film Performer::show(const std::string& name, const ClipSpec& clip) const {
    // There are no poses to count frames from, so the clip must give them. startFilm rejects 0
    // before the effects are set up.
    Film film = startFilm(name, clip, clip.frames);
    // Needs a name of its own because the stage keeps a reference to it.
    const std::vector<Figure> nobody;
    Effects effects(
        {form_, drawing_, sprites_, puppet_ ? &*puppet_ : nullptr, nobody, {1, 1}, clip, clip.frames});
    for (const auto& layer : clip.layers) effects.add(layer);
    for (int frame = 0; frame < clip.frames; ++frame) {
        const EffectFrame layers = effects.at(frame);
        append(film.frames.emplace_back(layers.behind), layers.inFront, {});
    }
    return film;
}

Troupe::Troupe(MoveFile moves) : moves_(std::move(moves)) {
    within(moves_.file.string(), [&] {
        // Uses the member `moves_`, as the parameter has been moved from and performers keep
        // references to their forms. The deque lets them be built in place, since a Performer can
        // be neither copied nor moved.
        for (const Form& form : moves_.forms) performers_.emplace_back(moves_, form, sprites_);
    });
}

std::vector<Film> Troupe::films() const {
    std::vector<Film> films;
    const auto place = [&](const char* kind, const std::string& name) {
        return fmt::format("{}: {} \"{}\"", moves_.file.string(), kind, name);
    };
    for (std::size_t i = 0; i < performers_.size(); ++i) {
        const Form& form = moves_.forms[i];
        for (const auto& clip : form.clips) {
            // The prefix "big" and the clip "walk" give "big_walk". Timelines below keep their
            // names as they are, and are played by the first form.
            const std::string name = form.prefix.empty() ? clip.first : form.prefix + '_' + clip.first;
            films.push_back(
                within(place("clip", name), [&] { return performers_[i].perform(name, clip.second); }));
        }
    }
    for (const auto& timeline : moves_.timelines)
        films.push_back(within(place("timeline", timeline.first),
                               [&] { return lead().show(timeline.first, timeline.second); }));
    if (films.empty()) reject("{}: it has neither clips nor timelines", moves_.file.string());
    return films;
}

}  // namespace vantor::bake
