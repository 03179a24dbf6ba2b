// A price in battle silver.
#pragma once

#include "battle/LiveNumber.h"
#include "shell/comp/MyImage.h"

namespace vantor {

// The silver icon and a number. It lies on a button, and lets taps through to it.
class NeedYin : public Node {
public:
    explicit NeedYin(int price) : num(price) {
        place<MyImage>({}, "image/ui/yb.png");
        digits_ = place<LiveNumber>({20, 0});
        updateShow();
    }

    int num;     // the price shown
    int lv = 1;  // how far its owner has upgraded what it prices

    void updateShow() { digits_->show(num); }

private:
    std::shared_ptr<LiveNumber> digits_;
};

}  // namespace vantor
