// The animation clip of the battle.
#pragma once

#include <any>

#include "platform/gaf/Clip.h"

namespace vantor {

// Every body, building, effect and marker on the field. Hits land on its key frames and actions end
// on its end callbacks. Get one from GAFTimelinesManager, set its fields, add it and call `play`.
//
// A callback may reassign any callback, itself included, and may stop, dispose or drop the clip. It
// runs as a copy, so what it must remember belongs outside its captures.
class GAFMovieClip : public gaf::Clip {
public:
    using ClipCallback = std::function<void(GAFMovieClip&)>;

    // Joins the tick of the GPU stage, or of the display list while there is no GPU stage.
    explicit GAFMovieClip(gaf::GAFTimeline source);

    std::any object;  // the caller's own

    Callback callBack_END;           // one step after the last frame was reached, or the loops are done
    ClipCallback callBack_END_Para;  // right after `callBack_END`

    // Keys count from 0: in the callback of key K, `currentFrame()` is K + 1.
    int keyFrame = 0;            // 0: none
    std::vector<int> keyFrames;  // here 0 is a key like any other
    ClipCallback callBack_KEY;   // once for each match

    bool doLoop = false;        // count the wraps
    int loopNum = 0;            // wraps so far
    int loopTimes = 0;          // the count at which the clip ends
    ClipCallback loopCallBack;  // at each counted wrap but the last

    // Also clears the callbacks, so that none of those still due runs.
    void dispose() override;

protected:
    void onEnd() override;
    void onWrap() override;
    void onStep() override;

private:
    void fire(const ClipCallback& callback);
};

using ClipPtr = std::shared_ptr<GAFMovieClip>;

}  // namespace vantor
