/*
 * Carries a thrown bomb through a chain of tween callbacks: `init` starts the curve, its end
 * starts the bounce, and the end of the bounce bursts it. Side, damage and id are copied from the
 * thrower at construction, so the burst doesn't need the thrower to be still alive.
 */
#include "g/BezierBomb.h"

#include "anim/GameImg.h"
#include "g/Clips.h"
#include "g/Global.h"
#include "g/Magic.h"
#include "platform/Platform.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

constexpr double flightSeconds = 0.8, bounceSeconds = 0.5;
constexpr double bounceHeight = 30, bounceDrift = 2;
constexpr int burstRange = 300;

}  // namespace

BezierBomb::BezierBomb(const GameObject& thrower, Point apex, Point landing, Dir drift)
    : top(apex), to(landing), dir(drift) {
    body = Body::projectile;
    camp = thrower.camp;
    damage = thrower.damage;
    hurtById = thrower.id;
}

void BezierBomb::init() {
    place<GameImg>({}, "sld");
    platform().tweens.to(*this, flightSeconds, {.through = {top, to}, .onComplete = [this] { fly_over(); }});
}

void BezierBomb::fly_over() {
    // The tween starts 30 above the landing point and ends at the present y. Only y is tweened; x
    // moves by 2 at each update, so the drift grows with the number of updates in the bounce.
    platform().tweens.from(*this, bounceSeconds,
                           {.y = y - bounceHeight,
                            .ease = Ease::bounceOut,
                            .onUpdate = [this] { x += sign(dir) * bounceDrift; },
                            .onComplete = [this] { burst(); }});
}

void BezierBomb::burst() {
    discard(*this);
    GameSound::playEffSound("axe_hit_1");
    Global::scene->place<Magic>(position(), "bomb_eff", 1);
    bom_kill();
}

void BezierBomb::bom_kill() {
    for (GameObject* victim : enemiesWithin(burstRange)) {
        // A kill goes to whoever hit the victim before.
        victim->stamp(victim->hurtByWho, camp, hurtById);
        victim->hurt(damage, Hurt::Normal, 0);
    }
}

}  // namespace vantor
