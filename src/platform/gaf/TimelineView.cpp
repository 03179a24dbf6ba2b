/*
 * Draws the current frame of a timeline and measures it. Images go straight from the atlas to the
 * renderer, while texts and nested timelines are drawn by nodes kept by part number. `draw` splits
 * the frame into runs under one mask, `drawInstance` adds placement, alpha and filter, and
 * `drawPart` puts out the content. Indexes are used without checks, which relies on a
 * configuration that has passed `validate` and on a valid frame number from `showFrame`.
 */
#include "platform/gaf/TimelineView.h"

#include <cmath>

#include "platform/scene/TextField.h"

namespace vantor::gaf {
namespace {

Rect toRect(const Box& box) {
    return {box.x, box.y, box.width, box.height};
}

NodePtr makeText(const TextBox& box) {
    // In the order of `Align`, whose value is the index.
    constexpr TextAlign alignments[] = {TextAlign::left, TextAlign::center, TextAlign::right};
    auto field = std::make_shared<TextField>(box.width, box.height,
                                             TextStyle{.size = box.size,
                                                       .color = box.color,
                                                       .bold = box.bold,
                                                       .align = alignments[static_cast<int>(box.align)]});
    field->setText(box.text);
    return field;
}

// The four lines that cut one axis of a nine-slice picture, such that its borders keep their size when
// it is stretched. Where they no longer fit, they shrink together.
std::array<double, 4> cuts(double start, double length, double before, double after, double stretch) {
    // The lines are in the picture's coordinates, before the stretch, so borders are divided by
    // it. Length 100 with borders 10 and 20 at stretch 2 gives 0, 5, 90, 100, and on the stage the
    // borders are 10 and 20 again. At stretch 0.1 the divisor is 0.3 instead: the borders become
    // 33.3 and 66.7 and the middle closes.
    const double shrink = std::max(stretch, (before + after) / length);
    return {start, start + before / shrink, start + length - after / shrink, start + length};
}

void drawNineSlice(Renderer& renderer, const Texture& texture, const Element& element,
                   const Transform& stretch, const Matrix& toScreen, double alpha) {
    const Box &box = element.box, &grid = *element.grid;
    const double right = box.width - grid.x - grid.width, bottom = box.height - grid.y - grid.height;
    const auto fromX = cuts(box.x, box.width, grid.x, right, 1);
    const auto fromY = cuts(box.y, box.height, grid.y, bottom, 1);
    // The length of (a, b) is the stretch along x, also under rotation: (3, 4) gives 5. Only the
    // instance's own transform counts, so a scale on the whole clip enlarges the borders as well.
    const auto toX = cuts(-element.pivotX, box.width, grid.x, right, std::hypot(stretch.a, stretch.b));
    const auto toY = cuts(-element.pivotY, box.height, grid.y, bottom, std::hypot(stretch.c, stretch.d));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& xs, const auto& ys) {
                return Rect{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            };
            const Rect target = cell(toX, toY);
            if (!target.empty()) renderer.drawImage(texture, cell(fromX, fromY), target, toScreen, alpha);
        }
    }
}

}  // namespace

TimelineView::TimelineView(GAFTimeline source) : timeline_(std::move(source)) {
    const Timeline& data = timeline_->data();
    // Keeps `partNodes_` empty when there is no text; nested timelines get their nodes later,
    // through `setPartNode`.
    if (data.texts.empty()) return;
    for (std::size_t i = 0; i < data.parts.size(); ++i) {
        if (data.parts[i].kind == PartKind::text) setPartNode(i, makeText(data.texts[data.parts[i].index]));
    }
}

void TimelineView::setPartNode(std::size_t part, NodePtr node) {
    partNodes_.resize(timeline_->data().parts.size());
    partNodes_[part] = std::move(node);
}

void TimelineView::dispose() {
    // Reset first, so that the view already counts as disposed while its nodes go. The exchange
    // below empties the list before the first of them is disposed, so a second call finds none.
    timeline_.reset();
    for (const auto& node : std::exchange(partNodes_, {})) {
        if (node) node->dispose();
    }
    Node::dispose();
}

void TimelineView::draw(Renderer& renderer, const Matrix& toScreen, double shownAlpha) {
    // Tests the extent over all frames, which is measured once, so skipping a clip off the screen
    // costs no walk through its instances.
    if (disposed() || !(toScreen * timeline_->extent()).intersects(renderer.view())) return;

    const Timeline& data = timeline_->data();
    const Frame& frame = data.frames[shown_];
    // Masks none, none, 3, 3, none make three runs. Joining the two outer ones would change what
    // lies in front.
    for (auto first = frame.begin(); first != frame.end();) {
        // Neighbours under one mask share one pass of it.
        const auto last =
            std::find_if(first, frame.end(), [&](auto& next) { return next.mask != first->mask; });
        const auto drawRun = [&] {
            for (const auto& instance : std::span(first, last)) {
                if (!data.parts[instance.part].isMask) drawInstance(renderer, instance, toScreen, shownAlpha);
            }
        };
        if (first->mask == none) {
            drawRun();
        } else {
            // `checkFrame` has made sure that the mask is in this frame. The mask goes to
            // `drawPart` directly at alpha 1, so its own alpha and filter and the clip's alpha
            // have no effect on the cut.
            const Instance& mask = *std::ranges::find(frame, first->mask, &Instance::part);
            renderer.masked([&] { drawPart(renderer, mask, toScreen * timeline_->placement(mask), 1); },
                            drawRun);
        }
        first = last;
    }
}

void TimelineView::drawInstance(Renderer& renderer, const Instance& instance, const Matrix& toScreen,
                                double shownAlpha) const {
    if (instance.alpha <= 0) return;
    const Matrix partToScreen = toScreen * timeline_->placement(instance);
    const auto content = [&] {
        // An alpha above 1 counts as 1: 3 in a clip shown at 0.5 gives 0.5.
        drawPart(renderer, instance, partToScreen, shownAlpha * std::min(instance.alpha, 1.f));
    };
    if (instance.filter == none) return content();

    const Timeline& data = timeline_->data();
    const Filter& effect = data.filters[instance.filter];
    renderer.filtered({effect.colorMatrix, effect.blurX, effect.blurY},
                      timeline_->partBounds(data.parts[instance.part]), partToScreen, content);
}

void TimelineView::drawPart(Renderer& renderer, const Instance& instance, const Matrix& partToScreen,
                            double shownAlpha) const {
    const Part& part = timeline_->data().parts[instance.part];
    // Such a part must have its node by now: texts get theirs in the constructor, nested timelines
    // from the derived class.
    if (part.kind != PartKind::image)
        return partNodes_[instance.part]->render(renderer, partToScreen, shownAlpha);

    const Element& element = timeline_->atlas().elements[part.index];
    const Texture* texture = timeline_->texture(element);
    if (!texture) return;
    if (element.grid) {
        drawNineSlice(renderer, *texture, element, instance.transform, partToScreen, shownAlpha);
    } else {
        // The first rectangle is the place in the image, the second the same size moved by the
        // pivot.
        renderer.drawImage(*texture, toRect(element.box), timeline_->partBounds(part), partToScreen,
                           shownAlpha);
    }
}

Rect TimelineView::contentBounds() const {
    if (disposed()) return {};
    const Timeline& data = timeline_->data();
    const double scale = timeline_->atlas().scale;
    // `bounds` is in unscaled units: a width of 100 at atlas scale 2 gives 200.
    if (data.bounds) return Matrix::scaling(scale, scale) * toRect(*data.bounds);

    Rect bounds;
    for (const auto& instance : data.frames[shown_]) {
        const Part& part = data.parts[instance.part];
        if (part.isMask) continue;
        // A nested timeline is measured by its node, since `partBounds` would cover all its frames
        // and not the one shown. Blur is left out here, unlike in `extentOf`.
        const Rect own = part.kind == PartKind::image ? timeline_->partBounds(part)
                                                      : partNodes_[instance.part]->localBounds();
        bounds = bounds.united(timeline_->placement(instance) * own);
    }
    return bounds;
}

}  // namespace vantor::gaf
