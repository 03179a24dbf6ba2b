/*
 * Starts clips under a parent node and takes them down again. A strike plays once, calls back on
 * its key frame and discards itself at its end.
 */
#include "g/Clips.h"

#include "anim/GAFTimelinesManager.h"

namespace vantor {
namespace {

// Long enough for the last key of any action.
constexpr int blankFrames = 60;

ClipPtr blankClip() {
    gaf::Config config{.fps = 60};
    config.timelines.push_back({.frames = std::vector<gaf::Frame>(blankFrames)});
    return std::make_shared<GAFMovieClip>(
        gaf::GAFTimeline::makeAll("blank", std::move(config), std::make_shared<gaf::GAFGFXData>()).front());
}

}  // namespace

ClipPtr playClip(Node& parent, std::string_view timeline) {
    ClipPtr clip = GAFTimelinesManager::getGAFMovieClip(timeline);
    // A timeline that isn't found becomes 60 empty frames, so a strike still reaches its key and
    // its end, and callers never get null.
    if (!clip) clip = blankClip();
    parent.addChild(clip);
    clip->play();
    return clip;
}

ClipPtr playStrike(Node& parent, std::string_view timeline, int keyFrame, Callback onKey) {
    ClipPtr clip = playClip(parent, timeline);
    clip->loop = false;
    clip->keyFrame = keyFrame;
    clip->callBack_KEY = [onKey = std::move(onKey)](GAFMovieClip&) { onKey(); };
    clip->callBack_END_Para = [](GAFMovieClip& ended) { discard(ended); };
    return clip;
}

void discard(Node& node) {
    node.dispose();
    node.removeFromParent();
}

void discard(ClipPtr& clip) {
    // Moving empties the caller's pointer before the node is disposed, while the local one keeps
    // the clip alive until it has left its parent. A null pointer is left alone.
    if (const ClipPtr leaving = std::move(clip)) discard(*leaving);
}

}  // namespace vantor
