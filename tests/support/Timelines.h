// Timelines for tests that need no bundle.
#pragma once

#include "anim/GAFTimelinesManager.h"

namespace vantor {

// Registers a timeline of empty frames, whose clips have the size of `bounds`.
inline void registerTimeline(std::string id, int frames, float fps = 24,
                             gaf::Box bounds = {-40, -150, 80, 150}) {
    gaf::Config config{.fps = fps};
    config.timelines.push_back({.bounds = bounds, .frames = std::vector<gaf::Frame>(frames)});
    GAFTimelinesManager::addGAFTimeline(
        gaf::GAFTimeline::makeAll(std::move(id), std::move(config), std::make_shared<gaf::GAFGFXData>())[0]);
}

}  // namespace vantor
