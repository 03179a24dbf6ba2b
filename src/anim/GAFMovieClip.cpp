/*
 * Turns the base clip's steps, wraps and ends into the battle's callbacks. A counted loop that is
 * used up stops the clip and goes through onEnd, so it finishes with the same callbacks as a clip
 * that plays once.
 */
#include "anim/GAFMovieClip.h"

#include "platform/Platform.h"

namespace vantor {
namespace {

Ticker& battleTicker() {
    Stage& stage = platform().stage;
    return stage.gpuStage() ? stage.gpuStage()->ticker() : stage.ticker();
}

}  // namespace

GAFMovieClip::GAFMovieClip(gaf::GAFTimeline source) : Clip(std::move(source), battleTicker()) {}

void GAFMovieClip::dispose() {
    // The callbacks may hold the last reference to this clip, so they go last.
    const std::tuple cleared{std::exchange(callBack_END, {}), std::exchange(callBack_END_Para, {}),
                             std::exchange(callBack_KEY, {}), std::exchange(loopCallBack, {})};
    Clip::dispose();
}

void GAFMovieClip::onEnd() {
    if (const Callback running = callBack_END) running();
    fire(callBack_END_Para);
}

void GAFMovieClip::onWrap() {
    if (!doLoop) return;
    // With loopTimes at 3, wraps 1 and 2 fire loopCallBack and the third ends the clip; at 0 or 1
    // the first wrap ends it.
    if (++loopNum < loopTimes) return fire(loopCallBack);
    stop();
    onEnd();
}

void GAFMovieClip::onStep() {
    const auto reached = [this](int key) { return key == currentFrame() - 1; };
    if (keyFrame != 0 && reached(keyFrame)) fire(callBack_KEY);
    // By index: a callback may replace the list.
    for (std::size_t i = 0; i < keyFrames.size(); ++i) {
        if (reached(keyFrames[i])) fire(callBack_KEY);
    }
}

void GAFMovieClip::fire(const ClipCallback& callback) {
    if (const ClipCallback running = callback) running(*this);
}

}  // namespace vantor
