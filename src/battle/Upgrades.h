// The levels that the player buys and the enemy gains with time.
#pragma once

#include "g/Kinds.h"

namespace vantor {

// Each standing building of that side rises a level.
void upgradeBuildings(Camp side);
// That side's creeps rise a level: those on the field, and those of every later wave.
void upgradeCreeps(Camp side);

}  // namespace vantor
