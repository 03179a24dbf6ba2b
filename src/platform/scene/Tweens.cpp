/*
 * Moves node properties along easing curves and paths. A new tween joins a list that `step` walks
 * once a frame: `advance` turns the loop's time into a share of the play, `ease` bends that share,
 * and `apply` writes the values to the node before the callbacks run. Killing or finishing a tween
 * marks it as over, which a walk under way respects, and `step` drops the marked ones afterwards.
 */
#include "platform/scene/Tweens.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/scene/Node.h"
#include "platform/time/Loop.h"

namespace vantor {
namespace {

struct Property {
    std::optional<double> Tween::*goal;
    double Node::*value;
};

constexpr std::array<Property, 5> properties{{{&Tween::x, &Node::x},
                                              {&Tween::y, &Node::y},
                                              {&Tween::alpha, &Node::alpha},
                                              {&Tween::scaleX, &Node::scaleX},
                                              {&Tween::scaleY, &Node::scaleY}}};

// Frame times are sums of fractions; without this a tween could miss its last frame by a hair.
constexpr double toleranceMs = 1e-3;

// A fall followed by three rebounds, each half as long as the one before.
double bounce(double t) {
    // At t = 0.5, u is 1.375, in the first rebound: its peak lies at 1.5 and its half width is
    // 0.5, which gives 1 - 0.25 + 0.015625, about 0.77.
    const double u = t * 2.75;
    if (u < 1) return u * u;
    const double halfWidth = u < 2 ? 0.5 : u < 2.5 ? 0.25 : 0.125;
    const double fromPeak = u - (3 - 3 * halfWidth);
    return 1 - halfWidth * halfWidth + fromPeak * fromPeak;
}

// Puts the node on a smooth curve through `points`, facing along it.
void follow(Node& node, const std::vector<Point>& points, double share) {
    // There are at least two points here, since `begin` puts the node's own position in front.
    const int last = static_cast<int>(points.size()) - 1;
    // With four points a share of 1 gives 3, which is held to span 2 with t = 1. An elastic share
    // above 1 runs on past the last point along the same cubic.
    const int span = std::clamp(static_cast<int>(share * last), 0, last - 1);
    const double t = share * last - span;

    // A cubic whose slope at each point follows its neighbours. Gives the value and its rate.
    const auto along = [&](double Point::*axis) {
        const auto slope = [&](int i) {
            const int before = std::max(i - 1, 0), after = std::min(i + 1, last);
            return (points[after].*axis - points[before].*axis) / (after - before);
        };
        const double rise = points[span + 1].*axis - points[span].*axis;
        const double linear = slope(span);
        const double square = 3 * rise - 2 * linear - slope(span + 1);
        const double cube = rise - linear - square;
        return std::pair{points[span].*axis + t * (linear + t * (square + t * cube)),
                         linear + t * (2 * square + 3 * t * cube)};
    };
    const auto [x, dx] = along(&Point::x);
    const auto [y, dy] = along(&Point::y);
    node.moveTo({x, y});
    node.rotation = std::atan2(dy, dx);
}

}  // namespace

double ease(Ease curve, double t) {
    // The ends are exact, which the formulas alone don't give: expoOut would stop at about 0.999.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    switch (curve) {
        case Ease::linear: break;
        case Ease::quadOut: return t * (2 - t);
        case Ease::quintOut: return 1 - std::pow(1 - t, 5);
        case Ease::expoOut: return 1 - std::exp2(-10 * t);
        case Ease::expoInOut: return t < 0.5 ? std::exp2(20 * t - 11) : 1 - std::exp2(9 - 20 * t);
        case Ease::bounceOut: return bounce(t);
        // Swings past the goal: at t = 0.15 the cosine is -1 and the result about 1.35.
        case Ease::elasticOut: return 1 - std::exp2(-10 * t) * std::cos(t * 2 * std::numbers::pi / 0.3);
    }
    return t;
}

struct Tweens::Running {
    Node* node;
    Owner nodeLife;
    Tween tween;
    double startMs, lengthMs;
    std::optional<std::array<double, properties.size()>> origin;  // empty until the first step
    std::optional<double> pausedAt;
    bool over = false;

    void begin() {
        origin.emplace();
        for (std::size_t i = 0; i < properties.size(); ++i) (*origin)[i] = node->*properties[i].value;
        if (!tween.through.empty()) tween.through.insert(tween.through.begin(), node->position());
    }

    void apply(double share) {
        for (std::size_t i = 0; i < properties.size(); ++i) {
            if (const auto& goal = tween.*properties[i].goal) {
                node->*properties[i].value = std::lerp((*origin)[i], *goal, share);
            }
        }
        if (!tween.through.empty()) follow(*node, tween.through, share);
    }

    void notify(const Callback& callback) const {
        if (callback) tween.owner.value_or(nodeLife).call(callback);
    }
};

Tweens::Tweens(const Loop& loop) : loop_(loop) {}
Tweens::~Tweens() = default;

Tweens::Running& Tweens::add(Node& node, double seconds, Tween tween) {
    const double start = loop_.now() + tween.delay * 1000;
    return *running_.emplace_back(
        std::make_shared<Running>(Running{&node, node, std::move(tween), start, seconds * 1000}));
}

void Tweens::to(Node& node, double seconds, Tween tween) {
    add(node, seconds, std::move(tween));
}

void Tweens::from(Node& node, double seconds, Tween tween) {
    for (const auto& [goal, value] : properties) {
        // A node at x = 100 with a given x of 0 jumps to 0, and 100 becomes the goal. `begin`
        // follows at once, so that the origin is the given value even if something moves the node
        // during a delay.
        if (tween.*goal) std::swap(*(tween.*goal), node.*value);
    }
    add(node, seconds, std::move(tween)).begin();
}

void Tweens::killOf(const Node& node) {
    for (const auto& running : running_) running->over = running->over || running->node == &node;
}

void Tweens::killAll() {
    // A walk under way still holds these tweens, and skips them by the mark.
    for (const auto& running : std::exchange(running_, {})) running->over = true;
}

void Tweens::pauseAll() {
    // A tween already paused keeps its first time, so that the whole pause counts.
    for (const auto& running : running_) running->pausedAt = running->pausedAt.value_or(loop_.now());
}

void Tweens::resumeAll() {
    for (const auto& running : running_) {
        // Started at 1000, paused at 1400 and resumed at 2000, a tween now starts at 1600 and goes
        // on with 400 ms played.
        if (running->pausedAt) running->startMs += loop_.now() - *running->pausedAt;
        running->pausedAt.reset();
    }
}

void Tweens::step() {
    // Callbacks add and kill tweens, so the walk is over a copy.
    walk_ = running_;
    for (const auto& running : walk_) {
        if (!running->nodeLife.alive()) running->over = true;
        if (running->over || running->pausedAt) continue;
        const auto keptAlive = [&] { advance(*running); };
        contain([&] { running->nodeLife.call(keptAlive); });
    }
    std::erase_if(running_, [](const auto& running) { return running->over; });
    walk_.clear();
}

void Tweens::advance(Running& running) const {
    const double elapsed = loop_.now() - running.startMs;
    if (elapsed < 0) return;
    if (!running.origin) running.begin();

    // With a length of 500 and a repeat of 2 the end is at 1500; at 700 the second play is at 0.4.
    // A length of zero is over at its first step, before anything is divided by it.
    const bool last = elapsed + toleranceMs >= running.lengthMs * (running.tween.repeat + 1);
    const double played = last ? 1 : std::fmod(elapsed, running.lengthMs) / running.lengthMs;
    running.apply(ease(running.tween.ease, played));
    contain([&] { running.notify(running.tween.onUpdate); });
    // An update callback may have killed the tween, which then doesn't complete. The mark is set
    // before the callback runs.
    if (last && !std::exchange(running.over, true)) running.notify(running.tween.onComplete);
}

}  // namespace vantor
