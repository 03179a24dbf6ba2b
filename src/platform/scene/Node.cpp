/*
 * Keeps the tree of nodes and runs stage entry, drawing and hit tests down through it. Parents own
 * children through shared pointers while a child points back with a plain one, so adding, removing
 * and destroying must keep parent_ in step. Drawing walks the children back to front and hit tests
 * walk them front to back, and both honour the clip and mask held in Extras.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Ticker.h"

namespace vantor {

struct Node::Extras {
    Handlers handlers;
    // Weak, so a mask that has been destroyed simply stops masking.
    std::weak_ptr<Node> mask;
    std::optional<Rect> clip;
    std::optional<Filter> filter;
};

Point PointerEvent::local() const {
    return currentTarget->globalToLocal(global);
}

Node::Node() = default;

Node::~Node() {
    if (ticker_ != nullptr) ticker_->remove(*this);
    // A child that something else still holds outlives its parent, and its plain pointer would
    // dangle.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Node::addChild(NodePtr child) {
    addChildAt(std::move(child), children_.size());
}

void Node::addChildAt(NodePtr child, std::size_t index) {
    // Leaving comes first, so within one parent the index counts the list without the child:
    // moving A of A, B, C to 2 gives B, C, A.
    child->removeFromParent();
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     child);
    if (onStage_) child->enterStage();
}

void Node::removeChild(Node& child) {
    if (child.parent_ != this) return;
    // What leaves is most often an effect, and those are on top.
    const auto place = std::find_if(children_.rbegin(), children_.rend(),
                                    [&](const NodePtr& other) { return other.get() == &child; });
    // Taken out of the list before the erase, which keeps the child alive through leaveStage even
    // if the list was its last owner.
    const NodePtr leaving = std::move(*place);
    children_.erase(std::next(place).base());
    leaving->parent_ = nullptr;
    leaving->leaveStage();
}

void Node::removeChildren() {
    while (!children_.empty()) removeChild(*children_.back());
}

void Node::removeFromParent() {
    if (parent_ != nullptr) parent_->removeChild(*this);
}

void Node::sendToBack(std::span<Node* const> order) {
    // From one frame to the next the order hardly changes, so each is found at or near its place.
    auto place = children_.begin();
    // Nodes that are not children are skipped and take up no place. With children A, B, C, D the
    // order C, A gives C, A, B, D.
    for (const Node* node : order) {
        const auto found =
            std::find_if(place, children_.end(), [&](const NodePtr& child) { return child.get() == node; });
        if (found == children_.end()) continue;
        if (found != place) std::rotate(place, found, found + 1);
        ++place;
    }
}

NodePtr Node::childByName(std::string_view childName) const {
    const auto found = std::ranges::find(children_, childName, &Node::name);
    return found == children_.end() ? nullptr : *found;
}

void Node::enterStage() {
    // Marked before init runs, so children that init adds enter at once and the loop below passes
    // them by.
    if (std::exchange(onStage_, true)) return;
    if (!std::exchange(initialised_, true)) init();
    // A set-up may add and remove children.
    for (std::size_t i = 0; i < children_.size() && onStage_; ++i) NodePtr(children_[i])->enterStage();
}

void Node::leaveStage() {
    if (!std::exchange(onStage_, false)) return;
    onRemovedFromStage();
    for (std::size_t i = 0; i < children_.size(); ++i) NodePtr(children_[i])->leaveStage();
}

void Node::dispose() {
    dropCallbacks();
    if (ticker_ != nullptr) ticker_->remove(*this);
    if (extras_) extras_->handlers = {};
    for (std::size_t i = 0; i < children_.size(); ++i) NodePtr(children_[i])->dispose();
}

Matrix Node::matrix() const {
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
    // Scales, then turns, then moves. As y points down, a quarter turn takes (1, 0) to (0, scaleX)
    // before the move, which is clockwise.
    const double cos = std::cos(rotation), sin = std::sin(rotation);
    return {scaleX * cos, scaleX * sin, -scaleY * sin, scaleY * cos, x, y};
}

Matrix Node::toRoot() const {
    return parent_ != nullptr ? parent_->toRoot() * matrix() : matrix();
}

Point Node::localToGlobal(Point local) const {
    return toRoot() * local;
}

Point Node::globalToLocal(Point global) const {
    return toRoot().inverse() * global;
}

Rect Node::localBounds() const {
    Rect bounds = contentBounds();
    for (const auto& child : children_) {
        if (child->visible && !child->isMask_) bounds = bounds.united(child->matrix() * child->localBounds());
    }
    return bounds;
}

Node::Extras& Node::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Node::setMask(const NodePtr& mask) {
    if (mask) mask->isMask_ = true;
    extras().mask = mask;
}

void Node::setClipRect(std::optional<Rect> clip) {
    extras().clip = clip;
}

void Node::setFilter(const std::optional<Filter>& filter) {
    if (filter || extras_) extras().filter = filter;
}

const Filter* Node::filter() const {
    return extras_ && extras_->filter ? &*extras_->filter : nullptr;
}

Node::Handlers& Node::on() {
    return extras().handlers;
}

const Node::Handlers* Node::handlers() const {
    return extras_ ? &extras_->handlers : nullptr;
}

bool Node::showsAt(Point local) const {
    if (!extras_) return true;
    if (extras_->clip && !extras_->clip->contains(local)) return false;
    const auto mask = extras_->mask.lock();
    // The mask counts by its box, not its outline. The point goes up to the root and down again,
    // which needs both nodes under one root.
    return !mask || mask->localBounds().contains(mask->globalToLocal(localToGlobal(local)));
}

Node* Node::hitTest(Point inParent, bool listenedTo) {
    if (!visible || !pointerEnabled || isMask_) return nullptr;
    const Point local = matrix().inverse() * inParent;
    if (!showsAt(local)) return nullptr;

    const Handlers* own = handlers();
    // Handed down to the children, so a click handler on a button lets the pictures inside it take
    // taps.
    listenedTo = listenedTo || blocksPointer ||
                 (own != nullptr && (own->press || own->drag || own->release || own->click));
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        if (Node* hit = (*child)->hitTest(local, listenedTo)) return pointerChildren ? hit : this;
    }
    return listenedTo && takesTapAt(local) ? this : nullptr;
}

void Node::render(Renderer& renderer, const Matrix& parentToScreen, double parentAlpha) {
    if (!visible || alpha <= 0 || isMask_) return;
    const Matrix toScreen = parentToScreen * matrix();
    const double shownAlpha = parentAlpha * alpha;
    if (!extras_) return renderContent(renderer, toScreen, shownAlpha);

    // Nested from the inside out: content, filter, clip, mask, so the clip also cuts what the
    // filter draws. The lambdas are passed by reference and live only until this method returns.
    const auto content = [&] { renderContent(renderer, toScreen, shownAlpha); };
    const auto filtered = [&] {
        if (!extras_->filter) return content();
        renderer.filtered(*extras_->filter, localBounds(), toScreen, std::cref(content));
    };
    const auto clipped = [&] {
        if (!extras_->clip) return filtered();
        renderer.clipped(*extras_->clip, toScreen, std::cref(filtered));
    };
    const auto mask = extras_->mask.lock();
    if (!mask) return clipped();
    // Undoing toRoot leaves the way from root to screen: at scale 2, with this node at x 10 and
    // the mask at 30, the mask lands at 60. It is drawn by renderContent because render turns
    // masks away.
    const Matrix maskToScreen = toScreen * toRoot().inverse() * mask->toRoot();
    renderer.masked([&] { mask->renderContent(renderer, maskToScreen, 1); }, std::cref(clipped));
}

void Node::renderContent(Renderer& renderer, const Matrix& toScreen, double shownAlpha) {
    draw(renderer, toScreen, shownAlpha);
    for (const auto& child : children_) child->render(renderer, toScreen, shownAlpha);
}

}  // namespace vantor
