// The result panel.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

class Role;

// A hero's head, kills and deaths.
class HurtItem : public Node {
public:
    explicit HurtItem(const Role& role);
};

// Shows how the battle went and what it pays, and reports that to the zone server: once, as soon as
// the game is not busy.
class WinUI : public Node {
public:
    // `callBack` closes the battle.
    explicit WinUI(Callback callBack);

    const int gold;  // the reward, in the account's gold

    bool reported() const { return reported_; }

protected:
    void init() override;
    void advanceTime(double seconds) override;

private:
    void sendWin();

    bool reported_ = false;
};

}  // namespace vantor
