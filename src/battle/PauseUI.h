// The pause panel.
#pragma once

#include "shell/comp/MyText.h"

namespace vantor {

// Holds the battle from the moment it opens, and offers to quit it, to switch the sound, or to go on.
class PauseUI : public Node {
public:
    // `callBack` quits the battle.
    explicit PauseUI(Callback callBack);

    // Stops every unit and tween that exists now. Call it again for what has started since.
    static void holdBattle();

private:
    void switchSound();
    void showSound();
    void resume();

    std::shared_ptr<MyText> soundLabel_;
};

}  // namespace vantor
