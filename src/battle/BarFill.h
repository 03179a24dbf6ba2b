// The filling of a HUD gauge.
#pragma once

#include "platform/core/Numbers.h"
#include "shell/comp/MyImage.h"

namespace vantor {

// A picture that shows from its left edge up to a share of its full size, and always by one pixel.
class BarFill : public MyImage {
public:
    BarFill(std::string_view path, Size full) : MyImage(path), full_(full) {}

    void show(double amount, double ofTotal) {
        shownWidth_ = std::max(1, toInt(amount / ofTotal * full_.width));
        setClipRect(Rect{0, 0, static_cast<double>(shownWidth_), static_cast<double>(full_.height)});
    }
    int shownWidth() const { return shownWidth_; }

private:
    Size full_;
    int shownWidth_ = 0;
};

}  // namespace vantor
