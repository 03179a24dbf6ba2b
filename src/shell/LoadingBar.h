// The picture of the busy bar.
#pragma once

#include "shell/comp/MySwf.h"

namespace vantor {

// Loops while a request or an update is under way.
class LoadingBar : public MySwf {
public:
    static constexpr int side = 100;

    LoadingBar() : MySwf("image/s/busy") {}
};

}  // namespace vantor
