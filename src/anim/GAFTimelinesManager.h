// The registry of loaded timelines.
#pragma once

#include <map>

#include "anim/GAFMovieClip.h"

namespace vantor {

// Holds timelines by id from battle to battle, and makes every clip of the battle.
class GAFTimelinesManager {
public:
    GAFTimelinesManager() = delete;

    // Throws std::runtime_error when the id is taken.
    static void addGAFTimeline(const gaf::GAFTimeline& timeline);
    // A new clip, stopped on frame 1; null, and a line in the log, for an unknown id.
    static ClipPtr getGAFMovieClip(std::string_view id);
    // Releases the textures of the timeline's whole bundle. An unknown id is ignored.
    static void disposeById(const std::string& id);

private:
    friend void resetAnim();

    static inline std::map<std::string, gaf::GAFTimeline, std::less<>> _timelinesCollection;
};

}  // namespace vantor
