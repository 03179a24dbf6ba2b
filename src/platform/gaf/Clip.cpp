/*
 * Plays a timeline by turning the ticker's seconds into whole frame steps and then showing only
 * the frame reached. Each nested timeline becomes a child clip with its own clock; play, stop and
 * direction pass down to the children that follow this clip. Jumps and ticks both end in
 * `showCurrentFrame`, which also decides who follows. Hooks run inside a step and may change the
 * clip, so its state is tested again before the next one.
 */
#include "platform/gaf/Clip.h"

#include <stdexcept>

#include "platform/Platform.h"

namespace vantor::gaf {
namespace {

// In frames. Without it, rounding makes ticks of exactly one frame take no step now and then, and two
// the next time.
constexpr double roundingSlack = 1e-6;

}  // namespace

// `totalFrames_` is declared before `range_` and so is ready for it: 10 frames give the range 0 to
// 9. A timeline without a rate takes the stage's.
Clip::Clip(GAFTimeline source, Ticker& ticker)
    : TimelineView(std::move(source)),
      totalFrames_(static_cast<int>(timeline().data().frames.size())),
      range_{0, totalFrames_ - 1},
      fps_(timeline().fps() > 0 ? timeline().fps() : platform().stage.frameRate()) {
    const auto& parts = timeline().data().parts;
    for (int i = 0; i < std::ssize(parts); ++i) {
        if (parts[i].kind != PartKind::timeline) continue;
        auto clip = std::make_shared<Clip>(timeline().nested(parts[i]), ticker);
        clip->play();
        // Only a bare pointer is noted here, taken before the shared one is moved away in the next
        // line.
        nested_.push_back({i, clip.get()});
        setPartNode(i, std::move(clip));
    }
    ticker.add(*this);
    showCurrentFrame();
}

void Clip::play() {
    // A clip of one frame stays still, but the order still reaches its children.
    inPlay_ = totalFrames_ > 1 && !disposed();
    for (const auto& nested : nested_) {
        if (nested.follows) nested.clip->play();
    }
}

void Clip::stop() {
    inPlay_ = false;
    for (const auto& nested : nested_) {
        if (nested.follows) nested.clip->stop();
    }
}

void Clip::setReverse(bool backwards) {
    reverse_ = backwards;
    for (const auto& nested : nested_) {
        if (nested.follows) nested.clip->setReverse(backwards);
    }
}

void Clip::gotoAndPlay(int frame) {
    jump(frame);
    play();
}

void Clip::gotoAndStop(int frame) {
    jump(frame);
    stop();
}

void Clip::jump(int frame) {
    if (frame < 1) throw std::out_of_range("Frame numbers start at 1, not " + std::to_string(frame));
    if (frame <= totalFrames_) currentFrame_ = frame - 1;
    // With a range of indices 4 to 7, a jump to frame 6 keeps it, while one to frame 3 (index 2)
    // widens it to the whole timeline.
    if (!range_.contains(currentFrame_)) clearSequence();
    showCurrentFrame();
}

void Clip::setSequence(std::string_view id, bool playing) {
    if (disposed()) return;
    const auto& sequences = timeline().data().sequences;
    const auto sequence = std::ranges::find(sequences, id, &Sequence::name);
    if (sequence == sequences.end()) return;
    // Set before the jump, which would otherwise test the new frame against the old range and
    // might clear it.
    range_ = {sequence->first - 1, sequence->last - 1};
    playing ? gotoAndPlay(sequence->first) : gotoAndStop(sequence->first);
}

void Clip::advanceTime(double seconds) {
    const auto running = [this] { return inPlay_ && fps_ > 0; };
    if (!running()) return;
    elapsedTime_ += seconds;
    // At 20 frames a second, with steps taken up to 1.0 s and 1.11 s received, 2.2 frames are due:
    // two steps are taken and 0.01 s is left for the next tick.
    int steps = toInt((elapsedTime_ - lastFrameTime_) * fps_ + roundingSlack);
    if (steps <= 0) return;

    // A hook may drop the last outside reference, so this one keeps the clip alive until the
    // function returns.
    const auto keepAlive = weak_from_this().lock();
    while (steps-- > 0 && running()) changeCurrentFrame();
    showCurrentFrame();
}

void Clip::changeCurrentFrame() {
    const int next = currentFrame_ + (reverse_ ? -1 : 1);
    if (range_.contains(next)) {
        currentFrame_ = next;
        // Moves on by one frame's time, not to `elapsedTime_`, so that the remainder is not lost.
        lastFrameTime_ += 1 / fps_;
    } else if (loop) {
        currentFrame_ = reverse_ ? range_.last : range_.first;
        lastFrameTime_ += 1 / fps_;
        onWrap();
    } else {
        // Stopped before the hook runs, so that a `play` called from `onEnd` stays in force.
        stop();
        onEnd();
    }
    onStep();
}

void Clip::showCurrentFrame() {
    showFrame(currentFrame_);
    for (auto& nested : nested_) {
        // Once set, `follows` is not cleared by later frames. Until then a child ignores this
        // clip's `stop` and plays on as the constructor started it.
        if (nested.follows || timeline().data().parts[nested.part].isMask) continue;
        nested.follows = std::ranges::any_of(timeline().data().frames[currentFrame_], [&](auto& instance) {
            return instance.part == nested.part && instance.mask == none;
        });
    }
}

void Clip::dispose() {
    // Comes first, while the list can still pass the stop on. The bare pointers are then dropped
    // before the base class disposes of the view.
    stop();
    nested_.clear();
    setFilter(std::nullopt);
    TimelineView::dispose();
}

}  // namespace vantor::gaf
