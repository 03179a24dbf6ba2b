// The progress bar of the data update.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// Shows the highest share reported so far, so it never runs back between the steps of an update.
class LoadProessBar : public Node {
public:
    static constexpr int frameWidth = 282;

    LoadProessBar();

    void showTxt(int percent);

private:
    NodePtr bar_;
    int shown_ = 0;  // pixels
};

}  // namespace vantor
