// A list that scrolls under the finger.
#pragma once

#include "platform/scene/Shape.h"

namespace vantor {

// A window onto taller content. A drag may pull the content a little past either end; the release
// throws it on by the length of the drag, and it settles inside its bounds.
class MyScroll : public Node {
public:
    MyScroll(int width, int height);

    // The scrolled layer, in which callers place their rows. Its y is the scroll position.
    Node& content() const { return *content_; }
    // Sets the content's height, which is never less than the window's.
    void resetScorllArean(int contentHeight);

private:
    void press(const PointerEvent& event);
    void drag(const PointerEvent& event);
    void release(const PointerEvent& event);
    double lowestY() const { return scrollH - mapH; }

    int scrollW, scrollH;  // the window
    int mapH = 0;          // the content
    NodePtr content_;
    std::shared_ptr<Shape> grip_;  // lets the gaps between the rows take drags
    double pressInContent_ = 0, pressInWindow_ = 0;
};

}  // namespace vantor
