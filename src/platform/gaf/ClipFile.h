// The looping pictures of the menus and the HUD.
#pragma once

#include <map>

#include "platform/gaf/GAFTimeline.h"
#include "platform/scene/Node.h"

namespace vantor {

// Loads clip files, such as "image/s/bar": bundles whose first timeline loops on the display list's
// ticker. Each file is decoded once for the whole run. There is one of these, `platform().clipFiles`.
class ClipFiles {
public:
    // Hands over a new playing clip as a later event. A file that cannot be loaded is logged instead.
    void load(Owner owner, std::string path, std::function<void(NodePtr)> done);

private:
    const gaf::GAFTimeline* find(const std::string& path);

    std::map<std::string, gaf::GAFTimeline> loaded_;
};

}  // namespace vantor
