// A small picture of the battle.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// Shows one region of atlas "all", or nothing when there is no such region. The picture is built when
// the node reaches the stage, so set the flags before adding it.
class GameImg : public Node {
public:
    explicit GameImg(std::string s = "") : str(std::move(s)) {}

    std::string str;      // the region's name
    bool center = true;   // centred on its position
    bool buttom = false;  // standing on its position

protected:
    void init() override;
};

}  // namespace vantor
