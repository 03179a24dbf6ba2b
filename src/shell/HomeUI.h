// The home screen.
#pragma once

#include "shell/BattleScreen.h"
#include "shell/RoleItem.h"

namespace vantor {

// Where the player picks a hero, buys others, looks at their skills and starts a battle.
class HomeUI : public Node {
public:
    // The player's hero, then five others drawn at random.
    static BattleFlags::Teams randomArray(int playerHero);
    // Leaves the menus for a battle between `BattleFlags::teams`.
    static void goBattle();

protected:
    void init() override;

private:
    void placeTiles(Node& grid);
    void showRole(RoleItem& tile);
    void showInfo(RoleItem& tile);
    void goBuyHero();
    void updateShow();
    void clickSkill();
    void goSelect();

    RoleItem* selectItem = nullptr;  // one of the grid's tiles
    NodePtr kimg;                    // the frame around it
    NodePtr gold_;                   // the account's gold, from the first purchase on
    NodePtr preview_;
};

}  // namespace vantor
