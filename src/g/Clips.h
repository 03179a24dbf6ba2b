// How the battle gets and drops its clips.
#pragma once

#include <string_view>

#include "anim/GAFMovieClip.h"

namespace vantor {

// Adds a playing clip on top of `parent`. For a timeline that is not registered it is a blank one, so
// that whatever waits for its keys or its end goes on.
ClipPtr playClip(Node& parent, std::string_view timeline);

// A clip that plays once, calls back on its key frame and then removes itself.
ClipPtr playStrike(Node& parent, std::string_view timeline, int keyFrame, Callback onKey);

// Disposes a node and takes it from its parent, which may destroy it.
void discard(Node& node);
// The same for a clip that may be null, and is null afterwards.
void discard(ClipPtr& clip);

}  // namespace vantor
