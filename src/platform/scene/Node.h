// The scene graph's container, and the base of everything that shows.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Geometry.h"

namespace vantor {

class Node;
class Ticker;
using NodePtr = std::shared_ptr<Node>;

struct PointerEvent {
    Point global;                   // in the coordinates of the root: display list, overlay or GPU stage
    Node* currentTarget = nullptr;  // the node whose handler runs
    bool stopped = false;

    // The point in the coordinates of `currentTarget`.
    Point local() const;
    // Keeps the event from bubbling further.
    void stopPropagation() { stopped = true; }
};

using PointerHandler = std::function<void(PointerEvent&)>;

// Nodes are made with std::make_shared and owned by their parent. One sets itself up in `init`, when
// it first reaches a stage, so its creator fills its fields before adding it.
//
// A node takes the pointer only when it or an ancestor has a handler or `blocksPointer`; any other
// picture lets taps through. Events bubble from the front-most node under the pointer. A handler may
// capture the node or any ancestor by `this`: they are all kept alive for the call.
class Node : public Object {
public:
    struct Handlers {
        PointerHandler press;
        PointerHandler drag, release;  // follow a press wherever the pointer goes
        PointerHandler click;          // pressed and released on this node, or inside it
    };

    Node();
    ~Node() override;

    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // radians, clockwise
    double alpha = 1;
    bool visible = true;
    std::string name;

    bool pointerEnabled = true;   // false: taps go through this node and its children
    bool pointerChildren = true;  // false: taps on the children count as taps on this node
    bool blocksPointer = false;   // takes taps without a handler

    // Adding takes a node from its former parent.
    void addChild(NodePtr child);
    void addChildAt(NodePtr child, std::size_t index);
    // Makes a child from constructor arguments, and adds it on top at `position`.
    template <class T = Node, class... Args>
    std::shared_ptr<T> place(Point position, Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        child->moveTo(position);
        addChild(child);
        return child;
    }
    // Nothing happens for a node that is not a child.
    void removeChild(Node& child);
    void removeChildren();
    // May destroy this node, unless a dispatcher or the caller holds it.
    void removeFromParent();
    // Moves those children to the back of the drawing order, in this order; the rest keep theirs.
    void sendToBack(std::span<Node* const> order);

    Node* parent() const { return parent_; }
    const std::vector<NodePtr>& children() const { return children_; }
    NodePtr childByName(std::string_view childName) const;
    bool onStage() const { return onStage_; }

    Point position() const { return {x, y}; }
    void moveTo(Point to) { x = to.x, y = to.y; }
    void setScale(double scale) { scaleX = scaleY = scale; }
    // From this node's coordinates to its parent's.
    Matrix matrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Around what this node and its visible children show, in its own coordinates.
    Rect localBounds() const;
    // As they appear in the parent.
    double width() const { return (matrix() * localBounds()).width; }
    double height() const { return (matrix() * localBounds()).height; }

    // The mask is another node on the stage, which from then on is not shown itself.
    void setMask(const NodePtr& mask);
    void setClipRect(std::optional<Rect> clip);
    void setFilter(const std::optional<Filter>& filter);
    const Filter* filter() const;

    // As in `button->on().click = ...`.
    Handlers& on();
    // The front-most node that takes the pointer at a point in the parent's coordinates.
    Node* hitTest(Point inParent, bool listenedTo = false);

    // Draws this node and its children; `parentToScreen` leads from the parent's coordinates.
    void render(Renderer& renderer, const Matrix& parentToScreen, double parentAlpha);

    // Ends this node and its children: their timers, tweens and requests are dropped, and they leave
    // the tick. It stays in its parent, and stays a valid object.
    virtual void dispose();

protected:
    // The first time that the node reaches a stage.
    virtual void init() {}
    // Each time that it leaves one.
    virtual void onRemovedFromStage() {}
    // Once a frame while it is in a Ticker.
    virtual void advanceTime(double /*seconds*/) {}

    // What the node shows behind its children, and the box around that.
    virtual void draw(Renderer& /*renderer*/, const Matrix& /*toScreen*/, double /*alpha*/) {}
    virtual Rect contentBounds() const { return {}; }
    // Whether a tap at that point, in its own coordinates, lands on what it shows behind its children.
    virtual bool takesTapAt(Point local) const { return contentBounds().contains(local); }

private:
    friend class Stage;
    friend class GpuStage;
    friend class Ticker;
    struct Extras;

    Extras& extras();
    const Handlers* handlers() const;
    Matrix toRoot() const;
    bool showsAt(Point local) const;
    void renderContent(Renderer& renderer, const Matrix& toScreen, double shownAlpha);
    void enterStage();
    void leaveStage();

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    std::unique_ptr<Extras> extras_;  // what few nodes have: handlers, mask, clip, filter
    Ticker* ticker_ = nullptr;
    std::size_t tickerSlot_ = 0;
    bool onStage_ = false;
    bool initialised_ = false;
    bool isMask_ = false;
};

}  // namespace vantor
