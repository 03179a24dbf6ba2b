// Plays the effect layers of one clip.
#pragma once

#include "tools/bake/puppet/Layer.h"
#include "tools/bake/puppet/Rig.h"

namespace vantor::bake {

// What a clip's effects draw with, and draw around.
struct EffectStage {
    const Form& form;
    const Svg& drawing;
    Sprites& sprites;
    const Puppet* puppet;                // null if there is none
    const std::vector<Figure>& figures;  // by frame; none in a timeline of effects alone
    Point figureScale;                   // width and height, as shares of a standard hero's
    const ClipSpec& clip;
    int frames;
};

struct EffectFrame {
    Scene behind, inFront;  // of the figure
};

// Every frame is worked out from the time alone, and chance is seeded by each layer's sprite and place.
class Effects {
public:
    explicit Effects(const EffectStage& stage) : stage_(stage) {}

    void add(const std::string& layer);
    // Plays a named effect around the figure's waist, even if a sprite has the same name.
    void cue(const std::string& effect, int frame, const std::string& tint);

    EffectFrame at(int frame) const;

private:
    // A layer with its names looked up: sprites, the figure, or the layers of an effect.
    struct Node {
        Layer layer;
        std::vector<Placed> sprites;
        std::vector<Node> children;
        bool isFigure = false;
    };
    struct Context;

    Node build(const std::string& text, std::string tint, int depth, bool isEffect = false) const;
    bool namesEffect(const std::string& name) const;
    Placed sprite(const std::string& name, const std::string& tint) const;
    const Figure& figureAt(double frame) const;
    Affine anchor(const std::string& name, double frame) const;
    void play(const Node& node, const Context& context, EffectFrame& out) const;
    void playCopy(const Node& node, int copy, double start, const Context& context, EffectFrame& out) const;

    EffectStage stage_;
    std::vector<Node> nodes_;
};

}  // namespace vantor::bake
