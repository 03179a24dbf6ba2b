/*
 * Turns a clip's text of steps into one pose for each frame and a list of effect cues. The text is
 * parsed into steps, each step gets a frame, and the sorted steps become key poses, to which
 * strikes add a wind-up and a follow-through. Poses between two keys are blended. Timing needs its
 * calls in order: every step by rising frame, then `finish`, and only then `at`.
 */
#include "tools/bake/puppet/Choreography.h"

#include <algorithm>

namespace vantor::bake {
namespace {

constexpr int recovery = 11;  // frames from the last step to the end of a clip, unless it says otherwise
constexpr double unplaced = -1;

struct Step {
    std::string name;
    double frame = unplaced;
    // Words that are not about timing or effects; they alter the pose itself.
    Phrase changes;
    std::optional<Ease> ease;
    std::string effect, tint;
};

struct KeyPose {
    double frame = 0;
    Pose pose;
    Ease ease = Ease::smooth;  // of the way here
    bool shortWay = false;     // whole turns on the way here are left out
};

// A word without a value opens a step, and words with one belong to the step before them. With
// "slash@12" and then "fx=spark", slash stands on frame 12 and brings spark; without the second
// word it would bring the effect named slash.
std::vector<Step> parseSteps(const std::string& text) {
    std::vector<Step> steps;
    for (const Word& word : parsePhrase(text)) {
        if (word.value.empty()) {
            const auto pieces = split(word.name, '@');
            steps.push_back({.name = pieces[0],
                             .frame = pieces.size() > 1 ? parseNumber(pieces[1]) : unplaced,
                             .effect = pieces[0]});
        } else if (steps.empty()) {
            reject("\"do\" must start with a pose, not with \"{}=\"", word.name);
        } else if (word.name == "ease") {
            steps.back().ease = parseEase(word.value);
        } else if (word.name == "fx") {
            steps.back().effect = word.value;
        } else if (word.name == "tint") {
            steps.back().tint = word.value;
        } else {
            steps.back().changes.push_back(word);
        }
    }
    return steps;
}

// Steps without a frame take the keys that no other step stands on, and repeat until none is left.
void placeOnKeys(std::vector<Step>& steps, std::vector<int> keys) {
    std::vector<Step> free;
    for (const Step& step : steps) {
        if (step.frame == unplaced) free.push_back(step);
        // A step that names a key's exact frame uses that key up.
        std::erase(keys, step.frame);
    }
    if (free.size() > keys.size())
        reject("\"{}\" has no key left to fall on; give it an @frame", free[keys.size()].name);
    std::erase_if(steps, [](const Step& step) { return step.frame == unplaced; });
    // With keys 5, 10 and 15 left for steps a and b, a falls on 5 and 15 and b on 10.
    for (std::size_t i = 0; i < keys.size() && !free.empty(); ++i)
        steps.emplace_back(free[i % free.size()]).frame = keys[i];
}

std::vector<Step> placedSteps(const ClipSpec& clip) {
    auto steps = parseSteps(clip.steps);
    // A loop without keys spreads its steps evenly: four steps in 40 frames fall on 0, 10, 20 and
    // 30. A step with its own frame still counts in the division.
    if (clip.loop && clip.keys.empty()) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].frame == unplaced) steps[i].frame = double(clip.frames * i) / double(steps.size());
    } else {
        placeOnKeys(steps, clip.keys);
    }
    // Steps laid on keys were appended behind the others. Both the search for twins among
    // neighbours and Timing need them in order.
    std::ranges::stable_sort(steps, {}, &Step::frame);
    const auto twin = std::ranges::adjacent_find(steps, {}, &Step::frame);
    if (twin != steps.end()) reject("two steps fall on frame {}", twin->frame);
    return steps;
}

// Lays key poses down one after another.
class Timing {
public:
    explicit Timing(const PoseBook& book) : book_(book) {}

    void add(const Step& step, double nextFrame) {
        // Without a key at 0, a frame before the first step would have no key to blend from.
        if (keys_.empty() && step.frame > 0) keys_.push_back({0, book_.pose({})});
        const bool isStrike = book_.has(step.name + ".wind");
        // A strike that opens the clip has nothing to wind up from. An unwound strike takes the
        // short way itself, which otherwise the wind-up does.
        const bool wound = isStrike && !keys_.empty() && windUp(step);
        keys_.push_back({step.frame, phase(step, ""), step.ease.value_or(isStrike ? Ease::in : Ease::smooth),
                         isStrike && !wound});
        if (book_.has(step.name + ".follow")) followThrough(step, nextFrame - step.frame);
    }

    void finish(const ClipSpec& clip, int frames) {
        // A clip without steps holds the pose of an empty phrase throughout.
        if (keys_.empty()) keys_.push_back({0, book_.pose({})});
        // The first pose returns one frame past the end, so that the last frame leads into frame 0
        // instead of repeating it. A step already standing there takes its place.
        if (clip.loop && keys_.back().frame < frames)
            keys_.push_back({double(frames), keys_.front().pose, keys_.front().ease, true});
        if (!clip.loop && !clip.stay && keys_.back().frame < frames - 1)
            keys_.push_back({frames - 1.0, book_.pose({}), Ease::smooth, true});
    }

    Pose at(int frame) const {
        // The first key at or after the frame. Past the last key its pose is held, and on a key
        // the pose is returned unblended.
        const auto to = std::ranges::lower_bound(keys_, frame, {}, &KeyPose::frame);
        if (to == keys_.end()) return keys_.back().pose;
        if (to->frame == frame) return to->pose;
        const KeyPose& from = *std::prev(to);
        Pose start = to->shortWay ? unwound(from.pose, to->pose) : from.pose;
        // A finished somersault is not played backward.
        for (const auto channel : {Pose::spin, Pose::turn})
            if (to->pose[channel] == 0) start.channels[channel] = shortest(start[channel]);
        return blend(start, to->pose, eased(to->ease, (frame - from.frame) / (to->frame - from.frame)));
    }

private:
    Pose phase(const Step& step, const char* suffix) const {
        // The step's own changes also apply to its wind-up and follow-through.
        Phrase phrase{{step.name + suffix}};
        phrase.insert(phrase.end(), step.changes.begin(), step.changes.end());
        return book_.pose(phrase);
    }

    // Snaps most of the way back, then keeps drawing back until the swing. False if there is no room.
    bool windUp(const Step& step) {
        // The last key may be the follow-through of the step before. From 0 to a strike on 10,
        // release is 8, the quick draw ends on 5, the full wind-up falls on 8 and the swing takes
        // the last two frames.
        const double start = keys_.back().frame, room = step.frame - start;
        if (room < 2) return false;
        const Pose wind = phase(step, ".wind");
        const double release = step.frame - (room >= 4 ? 2 : 1);
        if (release - start >= 4) {
            // Still 12 percent of the earlier pose, which leaves some way for the slow draw that
            // follows.
            const Pose nearly = blend(wind, unwound(keys_.back().pose, wind), 0.12);
            keys_.push_back(
                {start + std::min(std::ceil((release - start) * 0.6), 7.0), nearly, Ease::smooth, true});
        }
        keys_.push_back({release, wind, Ease::out, true});
        return true;
    }

    void followThrough(const Step& step, double room) {
        // A room of 10 puts the follow-through 4 frames after the strike. It lies 1 to 6 frames on
        // and before the next step, so the keys stay in order.
        if (room < 4) return;
        keys_.push_back(
            {step.frame + std::clamp(std::floor(room * 0.42), 1.0, 6.0), phase(step, ".follow"), Ease::out});
    }

    const PoseBook& book_;
    std::vector<KeyPose> keys_;
};

}  // namespace

Choreography choreograph(const ClipSpec& clip, const PoseBook& book) {
    if (clip.loop && !clip.frames) reject("a loop needs \"frames\"");
    const auto steps = placedSteps(clip);
    int last = steps.empty() ? 0 : int(steps.back().frame);
    for (const int key : clip.keys) last = std::max(last, key);
    // If the last step or key is 20, the clip gets 32 frames, or 22 if it stays in its last pose.
    const int frames = clip.frames ? clip.frames : last + (clip.stay ? 2 : recovery + 1);
    // `clip.loop` adds one: a loop may have a step on the frame just past its end, where its
    // closing key would stand.
    if (last >= frames + clip.loop) reject("frame {} lies beyond its {} frames", last, frames);

    Choreography result;
    Timing timing(book);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        timing.add(steps[i], i + 1 < steps.size() ? steps[i + 1].frame : frames - 1);
        // Spread steps can fall between frames, and a cue needs a whole one: 26.67 becomes 27.
        result.cues.push_back({steps[i].effect, steps[i].tint, int(std::lround(steps[i].frame))});
    }
    timing.finish(clip, frames);
    for (int frame = 0; frame < frames; ++frame) result.poses.push_back(timing.at(frame));
    return result;
}

}  // namespace vantor::bake
