// A fresh start for the whole game.
#pragma once

#include "g/Global.h"
#include "shell/Reset.h"

namespace vantor {

// Gives the static state of every layer its start values. That state holds nodes and textures, so call
// this while their platform lives.
inline void resetGame() {
    resetBattle();
    resetAnim();
    resetShell();
}

}  // namespace vantor
