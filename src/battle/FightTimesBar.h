// The battle's clock.
#pragma once

#include "platform/time/Timer.h"
#include "shell/comp/MyText.h"

namespace vantor {

// Counts whole seconds from the start of the fight to its end. A pause does not stop it.
class FightTimesBar : public MyText {
public:
    static constexpr int boxWidth = 160;

    FightTimesBar();

    int timeN = 0;  // seconds

    void startTimer();
    // The text stays.
    void removeTimer() { timer_.stop(); }

private:
    Timer timer_;
};

}  // namespace vantor
