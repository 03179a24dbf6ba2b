// Property tweens.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Geometry.h"

namespace vantor {

class Loop;
class Node;

enum class Ease { linear, quadOut, quintOut, expoOut, expoInOut, bounceOut, elasticOut };

// Maps the share of time passed, 0 to 1, to the share of the way gone.
double ease(Ease curve, double t);

// What a tween moves, and how. Properties left empty are left alone.
struct Tween {
    std::optional<double> x, y, alpha, scaleX, scaleY;
    std::vector<Point> through;  // a curve through these points, along which the node turns
    Ease ease = Ease::quadOut;
    double delay = 0;   // seconds
    int repeat = 0;     // further plays, each from the start
    Callback onUpdate;  // after each step, the last one included
    Callback onComplete;
    std::optional<Owner> owner;  // whom the callbacks call into, when that is not the node itself
};

// Steps all tweens once a frame, oldest first: of two on one property the later wins, and both
// complete. A tween ends without a word when its node is destroyed.
class Tweens {
public:
    explicit Tweens(const Loop& loop);
    ~Tweens();

    // From the values that the node has at the first step to the given ones.
    void to(Node& node, double seconds, Tween tween);
    // From the given values, which the node takes at once, back to its present ones.
    void from(Node& node, double seconds, Tween tween);

    // Killed tweens leave their node where it is and do not complete.
    void killOf(const Node& node);
    void killAll();
    // Holds the tweens that exist; a later one runs.
    void pauseAll();
    void resumeAll();

    void step();

private:
    struct Running;

    Running& add(Node& node, double seconds, Tween tween);
    void advance(Running& running) const;

    const Loop& loop_;
    std::vector<std::shared_ptr<Running>> running_;
    std::vector<std::shared_ptr<Running>> walk_;  // kept for its capacity
};

}  // namespace vantor
