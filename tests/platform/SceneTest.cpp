// Tweens, set-up on reaching the stage, and where taps go.
#include <gmock/gmock.h>

#include "platform/scene/Shape.h"
#include "tools/harness/Headless.h"

namespace vantor {
namespace {

using testing::ElementsAre;

// A stage of 2000 x 1000 at 100 frames a second, so a frame lasts 10 ms and the times given to
// run() fall on whole frames. Clicks and tween ends are noted in heard, in the order they happen.
class Scene : public testing::Test {
protected:
    Scene() {
        platform().stage.setFrameRate(100);
        device.runFrames(1);
    }

    // The fill is in the shape's own coordinates, hence from 0, 0. Without a name the box gets no
    // click handler and is a mere picture. The handler keeps the bare pointer, so a name must
    // outlive the shape, as a literal does.
    std::shared_ptr<Shape> box(Node& parent, Rect rect, const char* name = nullptr) {
        auto shape = parent.place<Shape>({rect.x, rect.y});
        shape->fillRect({0, 0, rect.width, rect.height});
        if (name != nullptr) shape->on().click = [this, name](PointerEvent&) { heard.emplace_back(name); };
        return shape;
    }

    Headless device{{.device = {.screen = {2000, 1000}}}};
    Node& root = platform().stage.root();
    Tweens& tweens = platform().tweens;
    std::vector<std::string> heard;
};

TEST(Ease, CurvesPassTheirKnownPoints) {
    // Curve, time and expected share, each worked out from the formula: quadOut at 0.5 is 1 - 0.5²
    // = 0.75, expoOut at 0.2 is 1 - 2^-2 = 0.75. The last case wants a full 1 at the end, where 1
    // - 2^-10 would fall short.
    const std::tuple<Ease, double, double> cases[] = {
        {Ease::quadOut, 0.5, 0.75},          {Ease::quintOut, 0.5, 0.96875},
        {Ease::expoOut, 0.2, 0.75},          {Ease::expoInOut, 0.4, 0.125},
        {Ease::expoInOut, 0.6, 0.875},       {Ease::bounceOut, 1 / 2.75, 1},
        {Ease::bounceOut, 1.5 / 2.75, 0.75}, {Ease::bounceOut, 2.625 / 2.75, 0.984375},
        {Ease::elasticOut, 0.3, 0.875},      {Ease::expoOut, 1, 1},
    };
    for (const auto& [curve, t, share] : cases) EXPECT_NEAR(ease(curve, t), share, 1e-9) << int(curve);
}

TEST_F(Scene, OfTwoTweensOnOnePropertyTheLaterWinsAndBothComplete) {
    const auto node = root.place({});
    tweens.to(*node, 1, {.x = 100, .onComplete = [&] { heard.emplace_back("long"); }});
    tweens.to(*node, 0.5, {.x = -100, .onComplete = [&] { heard.emplace_back("short"); }});
    device.run(500);
    // The short tween has just ended and ruled x until now; from here the long one has x to itself
    // and still reaches 100.
    EXPECT_EQ(node->x, -100);
    device.run(500);
    EXPECT_EQ(node->x, 100);
    EXPECT_THAT(heard, ElementsAre("short", "long"));
}

TEST_F(Scene, PausingHoldsTheTweensThatExistAndKillingDropsTheirEnds) {
    const auto held = root.place({0, 100}), later = root.place({});
    // A tween made by from() runs from the given 0 to the node's own y of 100: 30 after 300 ms,
    // held there through the pause, then 50 after 200 ms more, where it is killed.
    tweens.from(*held, 1, {.y = 0, .ease = Ease::linear, .onComplete = [&] { heard.emplace_back("end"); }});
    device.run(300);
    tweens.pauseAll();
    // Made after pauseAll(), so it is not held and ends at 1.1 s, well within the 5 s.
    tweens.to(*later, 0.1, {.x = 5, .delay = 1});
    device.run(5000);
    EXPECT_EQ(later->x, 5);
    tweens.resumeAll();
    device.run(200);
    tweens.killOf(*held);
    device.run(1000);
    EXPECT_NEAR(held->y, 50, 1e-6);
    EXPECT_THAT(heard, ElementsAre());
}

TEST_F(Scene, ATweenRepeatsFromItsStartAndACurvePassesItsPoints) {
    const auto shaken = root.place({}), thrown = root.place({});
    // Two repeats make three passes, 0.6 s in all. At 500 ms the third is half done, so x is 5; it
    // then stays at 10.
    tweens.to(*shaken, 0.2, {.x = 10, .ease = Ease::linear, .repeat = 2});
    // Starts at 0, 0 and is at the middle point at half time. There the path is level, so rotation
    // is 0; at the end it heads down, which turns the node to a positive angle.
    tweens.to(*thrown, 1, {.through = {{100, -200}, {200, 0}}, .ease = Ease::linear});
    device.run(500);
    EXPECT_NEAR(shaken->x, 5, 1e-6);
    EXPECT_EQ(thrown->position(), (Point{100, -200}));
    EXPECT_NEAR(thrown->rotation, 0, 1e-9);
    device.run(500);
    EXPECT_EQ(shaken->x, 10);
    EXPECT_EQ(thrown->position(), (Point{200, 0}));
    EXPECT_GT(thrown->rotation, 1);
}

TEST_F(Scene, ANodeSetsItselfUpOnceWhenItFirstReachesTheStage) {
    struct Counted : Node {
        int setUps = 0;
        void init() override { ++setUps; }
    };
    const auto holder = std::make_shared<Node>();
    const auto counted = holder->place<Counted>({});
    EXPECT_EQ(counted->setUps, 0);
    // Adding the parent brings the child onto the stage too, and that sets it up.
    root.addChild(holder);
    // Moves the node from holder to root, which must not set it up a second time.
    root.addChild(counted);
    EXPECT_EQ(counted->setUps, 1);
    EXPECT_TRUE(holder->children().empty());
}

TEST_F(Scene, ClicksBubbleAndPassThroughPicturesThatTakeNone) {
    const auto panel = box(root, {100, 100, 300, 300}, "panel");
    const auto button = box(*panel, {0, 0, 50, 50}, "button");
    // Lies on top of everything, but has no handler and does not block, so taps reach what is
    // below.
    box(root, {0, 0, 2000, 1000});
    device.tap({110, 110});
    device.drag({110, 110}, {300, 300});
    device.drag({110, 110}, {900, 900});
    // The tap sounds the button and bubbles to the panel. The first drag leaves the button but
    // ends in the panel, so only the panel is clicked; the second ends outside both and clicks
    // neither.
    EXPECT_THAT(heard, ElementsAre("button", "panel", "panel"));

    heard.clear();
    button->setClipRect(Rect{0, 0, 5, 5});
    // 10 units into the button but outside its clip of 5, so the panel alone hears it. The next
    // tap is inside the clip, but the blocking box on top swallows it.
    device.tap({110, 110});
    box(root, {0, 0, 2000, 1000})->blocksPointer = true;
    device.tap({102, 102});
    EXPECT_THAT(heard, ElementsAre("panel"));
}

TEST_F(Scene, AShapeTakesTapsWhereItFillsRoundedCornersIncluded) {
    const auto rounded = root.place<Shape>({100, 200});
    rounded->fillRoundRect({0, 0, 780, 110}, 40);  // corners of radius 20
    rounded->blocksPointer = true;
    const auto plain = root.place<Shape>({100, 400});
    plain->fillRect({0, 0, 100, 50});
    plain->blocksPointer = true;
    struct Case {
        const char* what;
        const std::shared_ptr<Shape>& shape;
        Point local;
        bool taken;
    };
    // The near corner's curve is centred on 20, 20: 7, 7 is 18.4 away and inside the radius of 20,
    // while 5, 5 is 21.2 away and outside. The box includes its top and left edges, but not y =
    // 110 at the bottom.
    for (const auto& [what, shape, local, taken] : {
             Case{"inside", rounded, {390, 55}, true},
             Case{"on the top edge", rounded, {390, 0}, true},
             Case{"on the left edge", rounded, {0, 55}, true},
             Case{"in a corner, inside the curve", rounded, {7, 7}, true},
             Case{"in a corner, outside the curve", rounded, {5, 5}, false},
             Case{"in the far corner, inside the curve", rounded, {773, 103}, true},
             Case{"in the far corner, outside the curve", rounded, {776, 106}, false},
             Case{"past the box", rounded, {390, 110}, false},
             Case{"on a rectangle's diagonal", plain, {50, 25}, true},
             Case{"in a rectangle's corner", plain, {0, 0}, true},
         })
        EXPECT_EQ(root.hitTest({shape->x + local.x, shape->y + local.y}) == shape.get(), taken) << what;
}

TEST_F(Scene, TheOverlayIsStretchedWithTheGpuStageAndLiesBetweenItAndTheDisplayList) {
    GpuStage& gpu = platform().stage.createGpuStage(std::make_shared<Node>(), {1000, 250});
    device.run(1);
    Point tapped;
    box(gpu.root(), {0, 0, 1000, 250})->on().click = [&](PointerEvent& event) { tapped = event.global; };
    box(gpu.overlay(), {0, 0, 100, 100}, "hud");
    box(root, {0, 0, 100, 100}, "list");
    // Before start() the overlay takes no taps, so this one adds nothing to heard.
    device.tap({150, 350});
    gpu.start();
    // 1000 x 250 is stretched to 2000 x 1000, twice across and four times down. The hud thus
    // covers 200 x 400 and takes 150, 350, while the list on top takes 50, 50. The last tap
    // reaches the GPU stage as 500, 200.
    for (const Point at : {Point{50, 50}, Point{150, 350}, Point{1000, 800}}) device.tap(at);
    EXPECT_THAT(heard, ElementsAre("list", "hud"));
    EXPECT_EQ(tapped, (Point{500, 200}));
}

}  // namespace
}  // namespace vantor
