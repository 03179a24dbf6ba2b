// The screen that shows while a battle loads.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// The player's hero runs along a bar that fills.
class LoadingUI : public Node {
public:
    LoadingUI();

    void showTxt(int percent);

private:
    NodePtr swf;  // the runner
    NodePtr bar;  // the fill
    int filled_ = 0;
};

}  // namespace vantor
