// The row of buttons at the bottom of the battle screen.
#pragma once

#include <vector>

#include "battle/NeedYin.h"
#include "battle/SkillCDItem.h"

namespace vantor {

// Spends the silver of the player's hero on tower levels, creep levels and healing, and fires its
// skills. No tap on it reaches the field.
class FightActBar : public Node {
public:
    // Levels for sale, at the prices of a table.
    struct Upgrade {
        const char* table;
        NodePtr button;
        std::shared_ptr<NeedYin> cost;  // of the next level

        bool soldOut() const;
        int nextPrice() const;
    };

    explicit FightActBar(int heroId);

    const int id;

    // Once a frame while the battle runs.
    void goUpdate();

    const Upgrade& towers() const { return towers_; }
    const Upgrade& creeps() const { return creeps_; }
    const SkillCDItem& healButton() const { return *buttons_.front(); }
    // Null for a super skill that is locked.
    const SkillCDItem* skillButton(Slot slot) const;

private:
    void addUpgrade(Upgrade& upgrade, double left, const char* picture, void (*apply)());
    SkillCDItem& addButton(int skill, Slot slot, int cooldown);
    void addSkills();

    void buy(Upgrade& upgrade, void (*apply)());
    void heal(SkillCDItem& button);
    void cast(SkillCDItem& button);
    void tip(const Node& button, std::string text);

    Upgrade towers_{.table = "tower_exp"}, creeps_{.table = "monster_exp"};
    std::vector<std::shared_ptr<SkillCDItem>> buttons_;  // the heal button, then the skills
};

}  // namespace vantor
