// A hero's tile on the home screen.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// The hero's portrait. That of a hero who is not owned is grey, and shows the price while selected.
class RoleItem : public Node {
public:
    explicit RoleItem(int heroId);

    void doSelect(bool selected);
    void unlock();

    const int id;
    const int gold;  // the hero's price

private:
    NodePtr portrait_, priceTag_;
};

}  // namespace vantor
