// The picture of a timeline.
#pragma once

#include "platform/gaf/GAFTimeline.h"
#include "platform/scene/Node.h"

namespace vantor::gaf {

// Draws one frame straight from the shared configuration. Image parts have no nodes, so making a view
// and changing its frame cost next to nothing. Its size is the timeline's `bounds`, when it has them,
// and otherwise that of the frame shown.
class TimelineView : public Node {
public:
    // From then on it shows nothing.
    void dispose() override;

protected:
    explicit TimelineView(GAFTimeline source);

    bool disposed() const { return !timeline_; }
    // Not after `dispose`.
    const GAFTimeline& timeline() const { return *timeline_; }
    // Every nested timeline must be given the node that stands for it.
    void setPartNode(std::size_t part, NodePtr node);
    void showFrame(int index) { shown_ = index; }

    void draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) override;
    Rect contentBounds() const override;

private:
    void drawInstance(Renderer& renderer, const Instance& instance, const Matrix& toScreen,
                      double shownAlpha) const;
    void drawPart(Renderer& renderer, const Instance& instance, const Matrix& partToScreen,
                  double shownAlpha) const;

    std::optional<GAFTimeline> timeline_;
    std::vector<NodePtr> partNodes_;  // by part; empty when all are images
    int shown_ = 0;
};

}  // namespace vantor::gaf
