// The base of everything on the field that moves, fights or is hit.
#pragma once

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "g/Kinds.h"
#include "platform/core/Numbers.h"
#include "platform/scene/Node.h"

namespace vantor {

class Fighter;
class Monster;
class Role;

// Narrows down who, within a reach, counts as a victim.
struct Area {
    double maxDy = std::numeric_limits<double>::infinity();
    bool frontal = false;                        // only those on the side that the attacker faces
    bool alive = false;                          // not those who are dying
    bool byBirth = false;                        // sides as they were born, whoever is charmed
    int most = std::numeric_limits<int>::max();  // only the first so many
};

// Heroes, creeps, buildings and projectiles. Its creator fills in side and position, then hands it to
// `Global`, which puts it on the stage and so sets it up.
//
// An attacker writes its stamp and the times of a status straight into its victim before the hit,
// whatever the victim is, so those fields live here. Times are milliseconds, lengths are pixels.
class GameObject : public Node {
public:
    Body body = Body::hero;
    Camp camp = Camp::player;     // the side it fights for; a charm changes it
    Camp oldCamp = Camp::player;  // the side it was born on
    State state = State::wait;
    Dir moveDir = Dir::right;  // facing
    int id = 0;                // its row in table "hero" or "monster"; 0 for a building
    int index = 0;             // serial number in this battle, from its first listing on
    bool autoFight = true;     // false only for the player's hero

    int lv = 1;
    int hp = 1000, fullHP = 1000;
    int damage = 10, oldDamage = 0;  // now, and without a weakening
    int tower_Att = 0;               // damage against buildings
    int def = 0, oldDef = 0;         // now, and without a buff
    int crit = 0;                    // percent
    double critRate = 1;             // a factor of every hit; critical hits act through `isCrit` alone
    bool isCrit = false;             // the last critical roll
    int atkRange = 140, yRange = 20;

    int gold = 0;  // battle silver
    int exp = 0;
    int killHero = 0, killMonster = 0, deadNum = 0;

    double speed = 3;              // per frame
    int targetX = 0, targetY = 0;  // where it walks or flies to

    // These two may point at a unit that has left the field: `Global` keeps it until the teardown.
    GameObject* lockTarget = nullptr;
    GameObject* hurtByWho = nullptr;  // the last attacker, who gets the kill
    Camp hurtByCamp = Camp::player;
    int hurtById = 1;
    Slot hurtBySkill = Slot::normal;
    int hurtNum = 0;           // the hit being taken, after defence
    Dir hurtDir = Dir::right;  // the way a bounce drifts

    int waitTime = 0;           // start of a wait, freeze, float or knock-down
    int fk_daodiCDTime = 3000;  // length of a float or knock-down, and of a hero's freeze
    int iceCDTime = 4000;       // length of a creep's freeze

    bool inFire = false;
    int fireHpTime = 0, fireCDTime = 5000;  // start and length
    int fireTime = 0, fileLoseHP = 2;       // the last tick, and the health that each takes

    bool inXuanYun = false;  // stunned
    int yunTime = 0, yunCDTime = 5000;

    bool isControlled = false;  // charmed
    int controlledTime = 0, controlledCDTime = 4000;

    bool inReduceDamage = false;  // weakened
    int reduceDamageTime = 0, reduceDamageCDTime = 10000;

    // Once a frame while it is listed and the battle runs.
    virtual void update() {}
    // A hit of `n` before defence. The push `dis` is signed and acts only with `Hurt::Normal`; `bj`
    // marks a critical hit.
    virtual void hurt(int /*n*/, Hurt /*d*/ = Hurt::Normal, int /*dis*/ = 100, bool /*bj*/ = false) {}
    // Stops or resumes the body's clip.
    virtual void pause(bool /*b*/) {}
    // Shows the hit effect.
    virtual void showBlood() {}
    // Replaces the body's clip by that of an action.
    virtual void change_MC(std::string_view /*str*/) {}

    bool isBuilding() const { return body == Body::base || body == Body::tower; }
    bool isDead() const { return state == State::dead; }
    // Health alone does not tell: a dead hero can be healed, and one that blew itself up keeps it.
    bool isAlive() const { return hp > 0 && !isDead(); }
    // Null for a unit of another kind.
    Role* asRole();
    Monster* asMonster();
    Fighter* asFighter();

    // The square of the distance, with each difference of coordinates truncated first.
    double squaredDistance(Point to) const {
        const double dx = toInt(x - to.x), dy = toInt(y - to.y);
        return dx * dx + dy * dy;
    }
    // The bound counts as within. Most of the field fails on x alone.
    bool isWithin(double range, Point to) const {
        return std::abs(x - to.x) < range + 1 && range >= 0 && squaredDistance(to) <= range * range;
    }
    bool isWithin(double range, const GameObject& other) const { return isWithin(range, other.position()); }
    bool isLevelWith(const GameObject& other, double maxDy) const { return std::abs(other.y - y) <= maxDy; }
    // Whether `other` stands on that side, or at the same x.
    bool hasOn(Dir side, const GameObject& other) const {
        return side == Dir::right ? other.x >= x : other.x <= x;
    }
    // Left for one that stands at the same x.
    Dir dirTo(const GameObject& other) const { return other.x > x ? Dir::right : Dir::left; }
    // A push of `pixels` that takes `victim` away from this object; to the right at the same x.
    int away(const GameObject& victim, int pixels) const {
        return victim.x < x ? toInt(-1.0 * pixels) : pixels;
    }

    // The listed units of the other side, in list order. A copy, since a hit may change the list.
    std::vector<GameObject*> enemiesWithin(double range, const Area& area = {}) const;

    // Records who is about to hit this object.
    void stamp(GameObject* who, Camp side, int attackerId, Slot slot = Slot::none);
    void weaken(int weakenedDamage, int durationMs);
    void earn(int silver, int experience);

private:
    friend struct Global;

    bool listed_ = false;
};

}  // namespace vantor
