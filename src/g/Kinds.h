// The small closed sets in which the battle's rules are written.
#pragma once

#include <array>
#include <cstddef>

namespace vantor {

enum class Camp { player, enemy };

enum class Body { hero, creep, base, tower, projectile };

enum class Dir { right, left };

enum class State {
    wait = 0,
    walk = 1,
    attack = 2,  // between two normal attacks on the lock
    ice = 4,     // frozen
    daodi = 6,   // knocked down
    dead = 7,
    floated = 8,
    skill = 9,    // busy with an action's clip
    pause = 10,   // held by a grab
    gohelp = 21,  // walking to a point, blind to enemies
};

// How a hero or creep that survives a hit reacts to it.
enum class Hurt {
    noAct = 0,
    Normal = 1,  // flinches and is pushed
    stiff = 2,   // no reaction either
    fk = 3,      // floats
    fire = 4,
    daodi = 5,  // is knocked down
    ice = 6,
    tan = 7,  // bounces
    yun = 8,  // is stunned
};

// A hero's five actions. Creeps, towers and projectiles hit with `none`.
enum class Slot { none = -1, normal, skill1, skill2, skill3, super };

// One value for each of a hero's actions.
template <class T>
class PerSlot {
public:
    constexpr explicit PerSlot(const T& each = {}) : values_{each, each, each, each, each} {}
    constexpr PerSlot(T normal, T skill1, T skill2, T skill3, T super)
        : values_{normal, skill1, skill2, skill3, super} {}

    constexpr T& operator[](Slot slot) { return values_[static_cast<std::size_t>(slot)]; }
    constexpr const T& operator[](Slot slot) const { return values_[static_cast<std::size_t>(slot)]; }

private:
    std::array<T, 5> values_;
};

// The sign of a step along x.
constexpr int sign(Dir dir) {
    return dir == Dir::right ? 1 : -1;
}

constexpr Dir opposite(Dir dir) {
    return dir == Dir::right ? Dir::left : Dir::right;
}

constexpr Camp opposite(Camp camp) {
    return camp == Camp::player ? Camp::enemy : Camp::player;
}

}  // namespace vantor
