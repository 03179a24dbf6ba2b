/*
 * Bakes animations for a small stick figure from sources in a scratch directory and checks poses,
 * reach, effects and error messages. A test writes a moves file, a troupe is built from it, and
 * the bundle made from the troupe's films holds the timelines to be measured. The figure comes out
 * at half the size of its drawing, so results are doubled before they are compared with drawn
 * positions.
 */
#include <gmock/gmock.h>

#include "tests/bake/Scratch.h"
#include "tools/bake/puppet/Animations.h"
#include "tools/bake/puppet/Bundle.h"

namespace vantor::bake {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr const char* stickFigure = R"(
    <g id="hips" pivot="0 -100"><rect x="-20" y="-200" width="40" height="100" fill="#22b39c" ink="8"/></g>
    <g id="thigh-near" pivot="-12 -100"/><g id="shin-near" pivot="-12 -55"/><g id="foot-near" pivot="-12 -10"/>
    <g id="arm-far" pivot="10 -180"/><g id="forearm-far" pivot="10 -140"/><g id="hand-far" pivot="10 -100"/>
    <g id="weapon" pivot="0 -150" grip="40 -150"><rect y="-152" width="90" height="4" fill="#fff"/></g>
    <g id="tail" parent="hips" pivot="-20 -110" sway="1"><rect x="-60" y="-112" width="40" height="4" fill="#fff"/></g>)";

class Puppets : public testing::Test {
protected:
    Puppets() {
        scratch.write("shared.svg", "<svg/>");
        scratch.write("motions/shapes.svg", R"(<svg><circle id="dot" r="4" fill="#f80"/></svg>)");
        // The angles tell the phases apart in the checks: -120 for the wind-up, 30 for the impact,
        // 60 for the follow-through and 0 at rest.
        scratch.write("motions/poses.json", R"({"poses": {
            "stance": "weapon=0", "cut.wind": "weapon=-120", "cut": "weapon=30", "cut.follow": "weapon=60"}})");
        draw(stickFigure);
    }

    void draw(const std::string& parts) const {
        scratch.write("bundles/x/puppet.svg", "<svg>" + parts + "</svg>");
    }

    MoveFile moves(const std::string& fields) const {
        scratch.write("bundles/x/moves.json", R"({"prefix": "p", "shadow": 0, )" + fields + "}");
        return readMoveFile(scratch.path, scratch.path / "bundles/x/moves.json", MoveKind::bundle);
    }

    Bundle bundle(const std::string& fields) const {
        Troupe troupe(moves(fields));
        return makeBundle(troupe.films(), troupe.sprites(), false);
    }

    Scratch scratch;
};

TEST_F(Puppets, TheImpactFallsOnEachKeyHoweverCloseTheyAre) {
    const auto configs = bundle(R"("clips": {"atk": {"keys": [1, 2, 4, 7, 30], "do": "cut"}})").configs;
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].first, "p_atk");
    const gaf::Timeline& timeline = configs[0].second.timelines.at(0);
    const auto weaponAngle = [&](int frame) {
        const gaf::Transform& transform = timeline.frames.at(frame).at(1).transform;
        return angleOf({transform.a, transform.b});
    };
    std::vector<int> keys;
    for (const gaf::Sequence& key : timeline.sequences) {
        // Sequences count frames from 1, the keys of the moves file from 0.
        keys.push_back(key.first - 1);
        EXPECT_NEAR(weaponAngle(keys.back()), 30, 0.01);
    }
    EXPECT_THAT(keys, ElementsAre(1, 2, 4, 7, 30));
    // Frame 3 is the only one between the keys 2 and 4, yet the weapon swings all the way back in
    // it. Between the keys 1 and 2 there is no frame for that.
    for (const int windUp : {3, 6, 28}) EXPECT_NEAR(weaponAngle(windUp), -120, 0.01);
    EXPECT_GT(weaponAngle(32), 40);
    EXPECT_NEAR(weaponAngle(std::ssize(timeline.frames) - 1), 0, 0.01);
    // The standing figure, ink included, at half the size of its drawing.
    EXPECT_NEAR(timeline.bounds->height, 102, 1);
}

TEST_F(Puppets, FeetAndTheSecondHandReachTheirPlaces) {
    Troupe troupe(moves(R"("clips": {})"));
    const Figure figure = troupe.lead().figure({.steps = "stance@0 body=10,30 feet=-30,8 grip=1"});
    const auto at = [&](const char* part) {
        return figure.bones[troupe.lead().puppet().find(part)].origin * 2.0;
    };
    // The foot's pivot lies 10 above the ground and `feet` lifts it by 8, hence -18. The far hand
    // has to hold the weapon's grip, which moves with the body: (40 + 10, -150 + 30) = (50, -120).
    EXPECT_LT(std::abs(at("foot-near") - Point(-30, -18)), 0.01);
    EXPECT_GT(at("shin-near").real(), at("thigh-near").real()) << "knees bend forward";
    EXPECT_LT(std::abs(at("hand-far") - Point(50, -120)), 0.01);
}

TEST_F(Puppets, AnEffectIsDividedByTheScaleItIsShownAtAndWrapsInALoop) {
    // The dot covers 80 in 4 frames, so it is at 0, 20, 40 and 60, and division by the 2 it is
    // shown at gives 0, 10, 20 and 30. It starts at frame 4 of 6: frames 4 and 5 take the first
    // two places, and the rest wraps to frames 0 and 1.
    const auto configs = bundle(R"("timelines": {"e": {"shown": 2, "loop": true, "frames": 6,
        "fx": "dot t=4 for=4 at=0,0>80,0"}})")
                             .configs;
    std::vector<std::vector<float>> places;
    for (const gaf::Frame& frame : configs.at(0).second.timelines.at(0).frames) {
        places.emplace_back();
        for (const gaf::Instance& instance : frame) places.back().push_back(instance.transform.tx);
    }
    EXPECT_EQ(places, (std::vector<std::vector<float>>{{20}, {30}, {}, {}, {0}, {10}}));
}

TEST_F(Puppets, TwoFormsShareTheirEffectSprites) {
    Sprites sprites;
    const auto file = scratch.path / "motions/shapes.svg";
    // Two separate readings of one file stand for the two forms. Sprites have to be matched by
    // what is drawn and its colour, not by the object they come from.
    const Svg first(file, {}), second(file, {});
    const int dot = sprites.add(first, first.find("dot"), "#ff0000", false);
    EXPECT_EQ(sprites.add(second, second.find("dot"), "#ff0000", false), dot);
    EXPECT_NE(sprites.add(second, second.find("dot"), "#0000ff", false), dot);
}

TEST_F(Puppets, TheSameSourcesGiveTheSameBytes) {
    moves(R"("clips": {"atk": {"keys": [5], "do": "cut", "fx": "dot n=9 t=k fly=20,90 twirl=90"}})");
    Plan plan;
    planAnimations(scratch.path, plan);
    const auto outputs = plan.at(0).run();
    EXPECT_EQ(outputs.at(0).path, "image/g/x");
    // The job runs a second time, so the placing of the nine dots must not depend on what a former
    // run left behind.
    EXPECT_EQ(outputs.at(0).bytes, plan[0].run().at(0).bytes);
}

TEST_F(Puppets, ABadSourceIsNamedWithItsPlace) {
    const struct {
        std::string parts, clip, place, problem;
    } cases[] = {
        {"", R"("cutt@3")", R"(moves.json: clip "p_atk")", R"(no pose "cutt")"},
        {"", R"("cut@3 wepon=3")", R"(moves.json: clip "p_atk")", R"("wepon" is neither)"},
        {"", R"({"keys": [9], "frames": 10, "do": "cut"})", R"(clip "p_atk")", "key 9 must come before"},
        {"", R"({"fx": "dot at=1;2"})", R"("dot at=1;2")", "not a number"},
        {"", R"({"fx": "dot on=wing"})", R"("dot on=wing")", R"(no part "wing")"},
        {"", R"({"key": [3]})", R"(moves.json: clip "atk")", R"("key" is none of)"},
        {R"(<g id="hat" parent="hed"/>)", "{}", R"(puppet.svg:7: in "hat")", "parent is no part"},
        {R"(<g id="head"><circle r="9" fill="red" ink="5"/></g>)", "{}", R"(puppet.svg:7: in "head")",
         "not a colour"},
        {R"(<g id="head"><use href="#head"/></g>)", "{}", R"(in "head")", "contains itself"},
    };
    for (const auto& bad : cases) {
        draw(stickFigure + ('\n' + bad.parts));
        EXPECT_THAT([&] { bundle(R"("clips": {"atk": )" + bad.clip + "}"); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(bad.place), HasSubstr(bad.problem))));
    }
}

}  // namespace
}  // namespace vantor::bake
