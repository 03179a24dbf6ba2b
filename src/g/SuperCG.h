// The cut-in of a super skill.
#pragma once

#include "g/Kinds.h"
#include "platform/scene/Node.h"

namespace vantor {

// A banner across which the hero's picture springs, from the left for the player's side and from the
// right for the enemy's. It lives on the overlay for a second.
class SuperCG : public Node {
public:
    static constexpr double bannerWidth = 400;

    SuperCG(Camp c, int i) : camp(c), id(i) {}

    const Camp camp;

protected:
    void init() override;

private:
    int id;  // the hero's
};

}  // namespace vantor
