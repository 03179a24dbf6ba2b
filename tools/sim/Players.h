// Stand-ins for the person who plays.
#pragma once

#include <memory>

#include "g/Kinds.h"
#include "tools/harness/Headless.h"

namespace vantor {

class FightActBar;
class GameObject;
class Role;
class ZoomUI;

// Never touches the screen: its hero only hits what comes near.
class Player {
public:
    virtual ~Player() = default;

    // Before each frame of the fight.
    virtual void play() {}
    // How many super skills it has fired.
    int supers() const { return supers_; }

protected:
    int supers_ = 0;
};

// Plays like a decent person, a few decisions a second, with nothing but taps on a screen that is not
// scaled. It advances behind its creeps, keeps out from under towers without them, casts what reaches,
// heals, goes home when it cannot, and spends the rest on upgrades.
class ActivePlayer : public Player {
public:
    // For the fight that is running; it must not outlive it.
    explicit ActivePlayer(Headless& device);

    void play() override;

private:
    bool heal();
    bool shop();
    bool cast();
    bool isWorthCasting(Slot slot) const;
    void move();
    const GameObject* chooseTarget() const;
    void engage(const GameObject& target);
    void walkTo(Point goal, double slack);
    void tapField(Point at);

    Headless& device_;
    const Role& hero_;
    std::shared_ptr<const FightActBar> bar_;
    std::shared_ptr<const ZoomUI> map_;
    int frames_ = 0;
    bool retreating_ = false;
};

enum class PlayerKind { idle, active };

std::unique_ptr<Player> makePlayer(PlayerKind kind, Headless& device);

}  // namespace vantor
