// Playback of a timeline.
#pragma once

#include <string_view>

#include "platform/gaf/TimelineView.h"

namespace vantor::gaf {

// Steps through its frames at its own rate, on the time that a ticker hands it. It starts on frame 1,
// stopped; the clips nested in it start playing. Frame numbers count from 1.
class Clip : public TimelineView {
public:
    Clip(GAFTimeline source, Ticker& ticker);

    bool loop = true;  // false: it stops on its last frame

    int currentFrame() const { return currentFrame_ + 1; }
    int totalFrames() const { return totalFrames_; }
    bool inPlay() const { return inPlay_; }

    // A clip of one frame never plays.
    void play();
    void stop();
    // A frame beyond the last leaves the clip where it is; one below 1 throws std::out_of_range.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);

    double fps() const { return fps_; }
    // 0 or less freezes the clip.
    void setFps(double framesPerSecond) { fps_ = std::max(framesPerSecond, 0.0); }
    bool reverse() const { return reverse_; }
    void setReverse(bool backwards);

    // Confines the clip to a named range, until a jump leaves it. An unknown name changes nothing.
    void setSequence(std::string_view id, bool playing = true);
    void clearSequence() { range_ = {0, totalFrames_ - 1}; }

    // Takes every step that has fallen due, then shows the frame reached.
    void advanceTime(double seconds) override;
    void dispose() override;

protected:
    // Within a step: it ran out of frames and has stopped; it went back to its first frame; and, last
    // in every step, whatever happened. Each may stop, move, dispose or drop the clip.
    virtual void onEnd() {}
    virtual void onWrap() {}
    virtual void onStep() {}

private:
    struct Range {
        int first, last;
        bool contains(int index) const { return index >= first && index <= last; }
    };
    struct Nested {
        int part;
        Clip* clip;
        bool follows = false;  // plays, stops and turns with this clip, once a frame has shown it unmasked
    };

    void changeCurrentFrame();
    void jump(int frame);
    void showCurrentFrame();

    int totalFrames_;
    int currentFrame_ = 0;  // from 0, as is the range
    Range range_;
    bool inPlay_ = false;
    bool reverse_ = false;
    double fps_;
    double elapsedTime_ = 0;    // seconds of play received
    double lastFrameTime_ = 0;  // the time up to which steps have been taken
    std::vector<Nested> nested_;
};

}  // namespace vantor::gaf
