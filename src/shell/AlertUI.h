// Toasts.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace vantor {

// A short yellow message on a dark box, which stays a moment and then rises and fades. The game is
// busy until it has gone.
class AlertUI : public Node {
public:
    // In the middle of the screen, above everything; it starts to fade after `seconds`.
    static std::shared_ptr<AlertUI> show(std::string_view text, int fontSize = 30, int seconds = 1);

    AlertUI(std::string_view text, int fontSize, int seconds);

    const std::string& text() const { return text_; }
    Size box() const { return box_; }

private:
    std::string text_;
    Size box_;
};

}  // namespace vantor
