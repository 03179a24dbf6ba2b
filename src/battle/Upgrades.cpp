/*
 * Raises a side's units by calling `updateAttrib` on each, picking them by `oldCamp` and not by
 * `camp`.
 */
#include "battle/Upgrades.h"

#include "g/Global.h"
#include "g/Monster.h"
#include "g/Tower.h"

namespace vantor {

void upgradeBuildings(Camp side) {
    for (Tower* building : Global::baseList)
        if (building->oldCamp == side && !building->isDead()) building->updateAttrib();
}

void upgradeCreeps(Camp side) {
    // The counter goes up even when that side has no creep on the field.
    ++(side == Camp::player ? Global::myMonLv : Global::enMonLv);
    for (GameObject* unit : Global::objectList)
        if (Monster* creep = unit->asMonster(); creep && creep->oldCamp == side) creep->updateAttrib();
}

}  // namespace vantor
