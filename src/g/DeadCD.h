// The revive countdown.
#pragma once

#include "platform/scene/Node.h"
#include "platform/time/Timer.h"

namespace vantor {

// Counts real seconds over a dead hero, through a pause too. As the hero's child it is disposed with
// its battle, and then never calls back.
class DeadCD : public Node {
public:
    DeadCD(int seconds, Callback onZero) : timeN(seconds), callBack(std::move(onZero)) {}

    int timeN;          // seconds left
    Callback callBack;  // at zero, unless the battle is over

protected:
    void init() override;

private:
    void tick();
    void updateShow();

    NodePtr mc;  // holds the digits
    Timer timer;
};

}  // namespace vantor
