// The action bar's cooldown button.
#pragma once

#include "battle/LiveNumber.h"
#include "g/Kinds.h"
#include "platform/scene/Shape.h"

namespace vantor {

// An icon that, after each use, counts its seconds down under a dark sector that shrinks. Time passes
// for it only in `updateShow`, so a pause delays it.
class SkillCDItem : public Node {
public:
    static constexpr int healId = 0;

    // `n` is the skill's row, or `healId`.
    explicit SkillCDItem(int n);

    const int id;
    Slot idx = Slot::normal;  // the action that it fires; the heal button has none of its own
    int cdTime = 0;           // seconds
    bool canDo = false;       // ready

    // Starts the cooldown.
    void doAction();
    // Once a frame while it is not ready.
    void updateShow();

protected:
    Rect contentBounds() const override;

private:
    void tick();
    void becomeReady();
    void showSecondsLeft();
    void drawSector(int sweep);

    int step = 0;      // degrees that the sector loses at each tick
    int angle = 0;     // its sweep
    int passTime = 0;  // the last tick, or the use
    int passN = 0;     // seconds left
    int readyAt_ = 0;  // for a cooldown too short or too long to have a step
    int drawnSweep_ = 0;
    std::shared_ptr<Shape> shade_, sector_;
    std::shared_ptr<LiveNumber> countdown_;
};

}  // namespace vantor
