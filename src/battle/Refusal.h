// Why the player's hero takes no orders.
#pragma once

#include "g/GameObject.h"

namespace vantor {

// The tip that says so, or null when the hero is free to act.
inline const char* refusalOf(const GameObject& hero, const char* whenDead) {
    switch (hero.state) {
        case State::dead: return whenDead;
        case State::ice: return "冰冻中";
        case State::daodi: return "倒地中";
        case State::floated: return "浮空中";
        default: break;
    }
    if (hero.inXuanYun) return "眩晕中";
    return hero.isControlled ? "魅惑中" : nullptr;
}

}  // namespace vantor
