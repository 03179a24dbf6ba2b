/*
 * Casts a unit to its concrete kind by its `body`, gathers the victims of an attack from the
 * battle's list, and records hits, earnings and weakenings on the unit itself.
 */
#include "g/GameObject.h"

#include "g/Global.h"
#include "g/Monster.h"
#include "g/Role.h"
#include "platform/Platform.h"

namespace vantor {

// The cast relies on `body` alone, which must therefore match the real class.
Role* GameObject::asRole() {
    return body == Body::hero ? static_cast<Role*>(this) : nullptr;
}

Monster* GameObject::asMonster() {
    return body == Body::creep ? static_cast<Monster*>(this) : nullptr;
}

Fighter* GameObject::asFighter() {
    return body == Body::hero || body == Body::creep ? static_cast<Fighter*>(this) : nullptr;
}

std::vector<GameObject*> GameObject::enemiesWithin(double range, const Area& area) const {
    std::vector<GameObject*> victims;
    for (GameObject* other : Global::objectList) {
        if (std::ssize(victims) >= area.most) break;
        if (!isWithin(range, *other) || !isLevelWith(*other, area.maxDy)) continue;
        // A unit with camp player and oldCamp enemy is spared by the player's side, unless
        // `byBirth` is set.
        if (area.byBirth ? other->oldCamp == oldCamp : other->camp == camp) continue;
        if (area.frontal && !hasOn(moveDir, *other)) continue;
        if (area.alive && !other->isAlive()) continue;
        victims.push_back(other);
    }
    return victims;
}

void GameObject::stamp(GameObject* who, Camp side, int attackerId, Slot slot) {
    hurtByWho = who;
    hurtByCamp = side;
    hurtById = attackerId;
    hurtBySkill = slot;
}

void GameObject::earn(int silver, int experience) {
    gold = toInt(static_cast<double>(gold) + silver);
    exp += experience;
}

// Does not save the full damage: `oldDamage` must already hold it for `Fighter::checkWeakenTime`
// to restore.
void GameObject::weaken(int weakenedDamage, int durationMs) {
    inReduceDamage = true;
    damage = weakenedDamage;
    reduceDamageCDTime = durationMs;
    reduceDamageTime = now();
}

}  // namespace vantor
