// What heroes, creeps and buildings have in common.
#pragma once

#include "g/BloodBar.h"
#include "g/GameObject.h"

namespace vantor {

class Row;

// Anything with health: it has a bar, takes hits by one damage rule and grows by one level rule.
class Unit : public GameObject {
public:
    void showBlood() override;
    // Places the health bar and fills it.
    void drawBar();

protected:
    // How far above the feet the health bar hangs.
    virtual double barHeight() const = 0;

    void addBar(BarColor color);
    // Green for the player's side, red for the enemy's.
    BarColor sideColor() const { return oldCamp == Camp::player ? BarColor::green : BarColor::red; }

    // What a hit of `n` costs: never less than 1.
    int afterDefence(int n, bool critical) const;
    // Not below 0.
    void loseHealth(int amount);
    // Damage numbers show only for the hits of the player's hero and its clone.
    bool hurtByPlayer() const;
    // Takes the statistics of level `lv` from the level-1 figures of `row`, and heals a fifth.
    void applyLevel(const Row& row);
    // The sparkle of a heal or a new level.
    void showHealing();

    std::shared_ptr<BloodBar> bar;
};

}  // namespace vantor
