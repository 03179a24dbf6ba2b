/*
 * Keeps the loaded timelines in one map and builds each new clip from the entry found there.
 */
#include "anim/GAFTimelinesManager.h"

#include <stdexcept>

namespace vantor {

void GAFTimelinesManager::addGAFTimeline(const gaf::GAFTimeline& timeline) {
    // emplace leaves an existing entry as it was, so a clash throws without replacing the first
    // timeline.
    if (_timelinesCollection.emplace(timeline.id(), timeline).second) return;
    throw std::runtime_error("Trying to add timeline that already exist in collection. Timeline ID: " +
                             timeline.id());
}

ClipPtr GAFTimelinesManager::getGAFMovieClip(std::string_view id) {
    const auto found = _timelinesCollection.find(id);
    if (found != _timelinesCollection.end()) return std::make_shared<GAFMovieClip>(found->second);
    log::missing("timeline", id);
    return nullptr;
}

void GAFTimelinesManager::disposeById(const std::string& id) {
    // The entry leaves the map before it is disposed, so no later lookup finds it.
    if (const auto entry = _timelinesCollection.extract(id)) entry.mapped().dispose();
}

}  // namespace vantor
