// Lays the frames of timelines out on pages, so that a person can judge them.
#pragma once

#include "platform/gaf/GAFTimeline.h"
#include "platform/scene/Node.h"

namespace vantor {

// Each timeline gets a title and its frames in rows, standing on a ground line. Frames are numbered
// from 0, like the keys of the battle code; key frames are red and never left out. A blue line shows
// the height at which a health bar would sit.
class ContactSheet {
public:
    static constexpr Size pageSize{2000, 1500};

    struct Options {
        double scale = 1;  // at most: a timeline too large for a page is shrunk
        int every = 0;     // show every Nth frame; 0: as many as fit in two rows
    };
    struct Page {
        NodePtr node;
        double height = 0;  // the part in use
    };

    explicit ContactSheet(Options options) : options_(options) {}

    void add(const gaf::GAFTimeline& timeline);
    const std::vector<Page>& pages() const { return pages_; }

private:
    bool fits(double height) const;
    // Puts a strip of the lane below the last, and turns the page when it does not fit.
    NodePtr addStrip(double height);

    Options options_;
    std::vector<Page> pages_;
};

}  // namespace vantor
