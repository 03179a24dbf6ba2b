// A number of the HUD that changes.
#pragma once

#include <memory>

#include "shell/comp/NumImage.h"

namespace vantor {

// Shows a number in one of the menu atlas's digit sets, and builds new digits only for a new number.
class LiveNumber : public Node {
public:
    explicit LiveNumber(const char* prefix = "f_") : prefix_(prefix) {}

    void show(int number) {
        if (digits_ && digits_->value == number) return;
        clear();
        digits_ = place<NumImage>({}, number, prefix_);
    }
    void clear() {
        removeChildren();
        digits_.reset();
    }

private:
    const char* prefix_;
    std::shared_ptr<NumImage> digits_;
};

}  // namespace vantor
