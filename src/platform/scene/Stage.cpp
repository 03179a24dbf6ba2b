/*
 * Passes pointer input, ticks and frames on to as many as three node trees: the GPU scene, its
 * overlay and the display list. For drawing, layers() lists them back to front, and nodeAt
 * searches them in reverse. A press remembers the hit node and its ancestors; drag and release go
 * to the nearest of these still on stage, and a release may add a click.
 */
#include "platform/scene/Stage.h"

#include "platform/scene/TextField.h"
#include "platform/time/Loop.h"

namespace vantor {
namespace {

// The node and its ancestors, held so that a handler may remove any of them.
std::vector<NodePtr> lineage(Node& node) {
    std::vector<NodePtr> nodes;
    // Runs from the node up to its root, an order that commonAncestor and bubble rely on.
    for (Node* at = &node; at != nullptr; at = at->parent()) nodes.push_back(Object::share(*at));
    return nodes;
}

NodePtr commonAncestor(Node& one, Node& other) {
    const auto ones = lineage(one), others = lineage(other);
    // The first match is the nearest: press one digit of a button and release on another, and the
    // click goes to the button. Null when the trees differ.
    const auto found = std::ranges::find_first_of(ones, others);
    return found == ones.end() ? nullptr : *found;
}

}  // namespace

GpuStage::GpuStage(Loop& loop, NodePtr root, Size logicalSize)
    : scene_(std::make_shared<Node>()),
      root_(std::move(root)),
      overlay_(std::make_shared<Node>()),
      logicalSize_(logicalSize) {
    // Both enter while empty, so nodes added later enter the stage as they arrive.
    scene_->enterStage();
    overlay_->enterStage();
    loop.post(*scene_, [this] { scene_->addChild(root_); });
}

void GpuStage::setFrameHandler(Owner owner, Callback handler) {
    frameOwner_ = std::move(owner);
    frameHandler_ = std::move(handler);
}

void GpuStage::advance(double seconds) {
    if (started_) ticker_.advance(seconds);
    // Asked again, as a tick may have stopped the stage.
    if (!started_ || !frameHandler_) return;
    // A copy, as the handler may detach itself.
    contain([this, handler = frameHandler_] { frameOwner_.call(handler); });
}

Stage::Stage(Loop& loop, Size screen) : loop_(loop), screen_(screen), root_(std::make_shared<Node>()) {
    root_->enterStage();
}

void Stage::scaleToFit(Size reference) {
    // The smaller ratio fits both ways: 960 by 640 on 1920 by 1080 gives 1.6875, not 2.
    scale_ = std::min(double(screen_.width) / reference.width, double(screen_.height) / reference.height);
}

double Stage::frameRate() const {
    return loop_.frameRate();
}

void Stage::setFrameRate(double framesPerSecond) {
    loop_.setFrameRate(framesPerSecond);
}

GpuStage& Stage::createGpuStage(NodePtr root, Size logicalSize) {
    gpu_ = std::make_unique<GpuStage>(loop_, std::move(root), logicalSize);
    return *gpu_;
}

std::vector<Stage::Layer> Stage::layers() const {
    const Layer displayList{root_.get(), Matrix::scaling(scale_, scale_)};
    if (!gpu_ || !gpu_->started()) return {displayList};
    // Each axis has its own factor, so proportions may change: 1000 by 500 on 2000 by 1500 gives 2
    // and 3.
    const auto stretch = Matrix::scaling(double(screen_.width) / gpu_->logicalSize_.width,
                                         double(screen_.height) / gpu_->logicalSize_.height);
    return {{gpu_->scene_.get(), stretch}, {gpu_->overlay_.get(), stretch}, displayList};
}

NodePtr Stage::nodeAt(Point at) const {
    const auto shown = layers();
    for (auto layer = shown.rbegin(); layer != shown.rend(); ++layer) {
        if (Node* hit = layer->root->hitTest(layer->toScreen.inverse() * at)) return Object::share(*hit);
    }
    return nullptr;
}

void Stage::bubble(Node& target, PointerHandler Node::Handlers::*kind, Point at) const {
    const auto nodes = lineage(target);
    const auto shown = layers();
    const auto layer = std::ranges::find(shown, nodes.back().get(), &Layer::root);
    // A tree whose root is not a shown layer, such as one cut loose by a handler, gets no event.
    if (layer == shown.end()) return;

    PointerEvent event{layer->toScreen.inverse() * at};
    for (const auto& node : nodes) {
        const Node::Handlers* handlers = node->handlers();
        // The line of nodes was fixed before the first handler ran, so one that has since left the
        // stage is passed over.
        if (handlers == nullptr || !(handlers->*kind) || !node->onStage()) continue;
        event.currentTarget = node.get();
        // The handler is copied, as it may replace or clear itself while it runs.
        contain([&event, handler = handlers->*kind] { handler(event); });
        if (event.stopped) return;
    }
}

void Stage::press(Point at) {
    // Cleared before the handlers run, so that a field's own press handler can take the focus.
    focus_.reset();
    const NodePtr target = nodeAt(at);
    pressed_.clear();
    if (!target) return;
    for (const auto& node : lineage(*target)) pressed_.push_back(node);
    bubble(*target, &Node::Handlers::press, at);
}

NodePtr Stage::pressedNode() const {
    for (const auto& candidate : pressed_) {
        if (auto node = candidate.lock(); node && node->onStage()) return node;
    }
    return nullptr;
}

void Stage::drag(Point to) {
    if (const auto pressed = pressedNode()) bubble(*pressed, &Node::Handlers::drag, to);
}

void Stage::release(Point at) {
    const auto pressed = pressedNode();
    pressed_.clear();
    if (!pressed) return;
    // Looked up first: a release handler may change what takes taps.
    const NodePtr under = nodeAt(at);
    bubble(*pressed, &Node::Handlers::release, at);
    if (!under) return;
    if (const auto clicked = commonAncestor(*pressed, *under)) bubble(*clicked, &Node::Handlers::click, at);
}

std::shared_ptr<TextField> Stage::focus() const {
    auto field = focus_.lock();
    return field && field->onStage() ? field : nullptr;
}

void Stage::advance(double seconds) {
    ticker_.advance(seconds);
    if (gpu_) gpu_->advance(seconds);
}

void Stage::render(Renderer& renderer) {
    renderer.beginFrame(screen_);
    // An empty view skips the drawing only, which keeps beginFrame and endFrame paired.
    if (!renderer.view().empty()) {
        for (const auto& layer : layers()) contain([&] { layer.root->render(renderer, layer.toScreen, 1); });
    }
    renderer.endFrame();
}

}  // namespace vantor
