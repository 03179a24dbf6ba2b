// All that the menus know of the battle.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/scene/Node.h"

namespace vantor {

// The share of the battle's state that the menus read and write.
struct BattleFlags {
    // Hero ids: the player's, two allies, three enemies.
    using Teams = std::array<int, 6>;

    static inline Teams teams{};
    static inline bool inFighting = false;  // from the start of a battle's loading to its teardown
};

// The root of the GPU stage. One serves every battle of a run: it loads the first by itself when it
// reaches the stage.
class BattleScreen : public Node {
public:
    // Loads and starts a battle between `BattleFlags::teams`.
    virtual void initLoad() = 0;
    // Opens the pause panel, unless something is busy.
    virtual void gamePauseUI() = 0;
    // Tears the battle down, which clears `BattleFlags::inFighting`.
    virtual void removeAll() = 0;
};

using BattleFactory = std::function<std::shared_ptr<BattleScreen>()>;

}  // namespace vantor
