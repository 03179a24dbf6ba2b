// Animated pictures of the package.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace vantor {

// Plays the clip file at a path of the package, and stays empty when there is none. It unloads the
// clip when it leaves the stage. With a click handler it is a button; without, taps go through it.
class MySwf : public Node {
public:
    explicit MySwf(std::string_view path, PointerHandler click = {});

    const std::string src;

protected:
    void onRemovedFromStage() override;
};

}  // namespace vantor
