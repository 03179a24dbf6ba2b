/*
 * Steers a projectile toward a fixed point and ends it at a hit, on arrival or when it is too far
 * off. Ending only sets `over`; the next `update` takes the bullet out through
 * `Global::removeBullet`, so the object stays valid for the rest of the current step.
 */
#include "g/Bullet.h"

#include <numbers>

#include "anim/GameImg.h"
#include "g/Global.h"
#include "g/Magic.h"
#include "g/Rules.h"

namespace vantor {
namespace {

constexpr double startSpeed = 5, acceleration = 0.5;
constexpr double growth = 0.1, largestScale = 4;
constexpr double spin = std::numbers::pi / 6;
constexpr int hitRange = 70, arrivalRange = 20;
// After a long flight a step can jump right over the aim point, and the bullet never turns back.
constexpr int lostRange = 2 * GameUtil::sceneWidth;

}  // namespace

Bullet::Bullet(GameObject& shooter, std::string picture, Point from, Point aim) : pic(std::move(picture)) {
    body = Body::projectile;
    camp = shooter.camp;
    hurtByWho = &shooter;
    hurtById = shooter.id;
    moveTo(from);
    targetX = toInt(aim.x);
    targetY = toInt(aim.y);
}

void Bullet::init() {
    place<GameImg>({}, pic);
    speed = startSpeed;
    // Aimed once, from the start position that the constructor set.
    rotation = std::atan2(targetY - y, targetX - x);
}

void Bullet::update() {
    if (over) return Global::removeBullet(*this);
    move();
}

void Bullet::move() {
    const double dx = targetX - x, dy = targetY - y;
    const double distanceTotal = std::sqrt(dx * dx + dy * dy);
    // A zero distance has to leave here, because the steering below divides by it.
    if (distanceTotal == 0 || distanceTotal > lostRange) return remove();

    // The direction to the aim is added to the last step, and the sum is then scaled to the new
    // speed, so the heading turns gradually. The first step has no earlier one and is 5.5 long,
    // the second 6.
    moveX += dx / distanceTotal;
    moveY += dy / distanceTotal;
    speed += acceleration;
    const double length = std::sqrt(moveX * moveX + moveY * moveY);
    moveX = speed * moveX / length;
    moveY = speed * moveY / length;
    x += moveX;
    y += moveY;

    if (zoom && scaleX < largestScale) {
        scaleX += growth;
        scaleY += growth;
    }
    if (rote) rotation += spin;
    findToHit();
    // The distance is the one measured before this step. Checking `over` keeps a bullet that has
    // just hit from being ended twice, which would place a second flash.
    if (!over && distanceTotal <= arrivalRange) remove();
}

void Bullet::findToHit() {
    for (GameObject* victim : enemiesWithin(hitRange, {.most = 1})) {
        if (inReduceDamage) victim->weaken(reducedBy(victim->damage, oldDamage), reduceDamageCDTime);
        victim->stamp(hurtByWho, camp, hurtById);
        victim->hurt(damage, Hurt::Normal, away(*victim, distance));
        remove();
    }
}

void Bullet::remove() {
    over = true;
    if (flash) Global::scene->place<Magic>({x, y - 100}, "shanguang", 0.8);
}

}  // namespace vantor
