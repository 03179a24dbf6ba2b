#include "shell/Reset.h"

#include "base/DataManager.h"
#include "shell/GameSound.h"
#include "shell/GameUtil.h"
#include "shell/UiUtil.h"
#include "shell/comp/PackImage.h"

namespace vantor {

void resetShell() {
    DataManager::dispose();
    GameUtil::reset();
    GameSound::reset();
    UiUtil::reset();
    PackImage::reset();
    BattleFlags::teams = {};
    BattleFlags::inFighting = false;
}

}  // namespace vantor
