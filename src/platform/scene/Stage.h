// The roots of the scene graph, and the way in for the pointer.
#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/Ticker.h"

namespace vantor {

class Loop;
class TextField;

// The layer on which battles are drawn: a scene and an overlay above it, both of one logical size
// that is stretched over the whole screen. While stopped it neither advances, shows nor takes taps.
class GpuStage {
public:
    // `root` reaches the stage, and so sets itself up, once the present callback has returned.
    GpuStage(Loop& loop, NodePtr root, Size logicalSize);

    Node& root() const { return *root_; }
    Node& overlay() const { return *overlay_; }
    Ticker& ticker() { return ticker_; }

    void start() { started_ = true; }
    void stop() { started_ = false; }
    bool started() const { return started_; }

    // The frame event: called once a frame, after the tick. An empty callback detaches it.
    void setFrameHandler(Owner owner, Callback handler);

private:
    friend class Stage;

    void advance(double seconds);

    Ticker ticker_;
    NodePtr scene_, root_, overlay_;
    Size logicalSize_;
    bool started_ = false;
    Owner frameOwner_ = Owner::app();
    Callback frameHandler_;
};

// The device's screen. Back to front it shows the GPU stage, its overlay and the display list, all
// aligned to the top left corner.
class Stage {
public:
    Stage(Loop& loop, Size screen);

    Size screen() const { return screen_; }
    // The root of the display list.
    Node& root() const { return *root_; }
    // Advances the display list's clips, on every frame.
    Ticker& ticker() { return ticker_; }

    // Scales the display list so that `reference` fits the screen, keeping its proportions.
    void scaleToFit(Size reference);
    void noScale() { scale_ = 1; }
    double frameRate() const;
    void setFrameRate(double framesPerSecond);

    GpuStage& createGpuStage(NodePtr root, Size logicalSize);
    // Null until it is created.
    GpuStage* gpuStage() const { return gpu_.get(); }

    // The app goes to the background, and comes back.
    Callback onDeactivate, onActivate;

    // Input, in pixels of the screen.
    void press(Point at);
    void drag(Point to);
    void release(Point at);
    // The input field that has the keyboard, if any. Any press takes it away first.
    std::shared_ptr<TextField> focus() const;
    void setFocus(const std::shared_ptr<TextField>& field) { focus_ = field; }

    void advance(double seconds);
    void render(Renderer& renderer);

private:
    struct Layer {
        Node* root;
        Matrix toScreen;
    };

    // Back to front.
    std::vector<Layer> layers() const;
    NodePtr nodeAt(Point at) const;
    // When the pressed node has left, as digits that were redrawn have, its nearest ancestor.
    NodePtr pressedNode() const;
    void bubble(Node& target, PointerHandler Node::Handlers::*kind, Point at) const;

    Loop& loop_;
    Size screen_;
    double scale_ = 1;
    Ticker ticker_;
    NodePtr root_;
    std::unique_ptr<GpuStage> gpu_;
    std::vector<std::weak_ptr<Node>> pressed_;  // the pressed node and its ancestors
    std::weak_ptr<TextField> focus_;
};

}  // namespace vantor
