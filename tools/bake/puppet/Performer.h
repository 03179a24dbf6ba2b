// Plays the clips of a move file into frames of sprites.
#pragma once

#include <deque>

#include "tools/bake/puppet/Rig.h"

namespace vantor::bake {

// A finished timeline, in screen pixels.
struct Film {
    std::string name;
    ClipSpec clip;
    std::vector<Scene> frames;
    Extent bounds;  // empty: the game measures each frame
    bool hasFigure = false;
};

// One form with its drawings loaded.
class Performer {
public:
    Performer(const MoveFile& moves, const Form& form, Sprites& sprites);
    Performer(const Performer&) = delete;

    // A clip of the figure.
    Film perform(const std::string& name, const ClipSpec& clip, bool withShadow = true) const;
    // A timeline of effects alone.
    Film show(const std::string& name, const ClipSpec& clip) const;

    const Puppet& puppet() const { return *puppet_; }
    // The figure in the first frame of a clip.
    Figure figure(const ClipSpec& clip) const;

private:
    Placed shadowUnder(const Figure& figure) const;

    const Form& form_;
    Sprites& sprites_;
    Svg drawing_;
    std::optional<Svg> puppetDrawing_;
    std::optional<Puppet> puppet_;
    std::optional<PoseBook> book_;
    Extent standing_;
};

// A move file with all its forms.
class Troupe {
public:
    explicit Troupe(MoveFile moves);
    Troupe(const Troupe&) = delete;

    const MoveFile& moves() const { return moves_; }
    Sprites& sprites() { return sprites_; }
    const Performer& lead() const { return performers_.front(); }

    // Every clip of every form, then the timelines.
    std::vector<Film> films() const;

private:
    MoveFile moves_;
    Sprites sprites_;
    std::deque<Performer> performers_;
};

}  // namespace vantor::bake
