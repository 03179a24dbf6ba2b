// The yes/no dialog.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// Asks the player to confirm a purchase; the question is part of its picture. The game is busy
// until a button is pressed.
class DialogUI : public Node {
public:
    enum class Answer { yes, no };
    using Handler = std::function<void(Answer)>;

    // In the middle of the screen.
    static std::shared_ptr<DialogUI> show(Handler callBack);
    // The same, for a caller that has nothing to do on a no.
    static void confirm(Callback onYes);

    explicit DialogUI(Handler handler);

private:
    void answer(Answer given);

    Handler callBack;
};

}  // namespace vantor
