// The shipped bundles hold every clip that a hero's actions play, each key before the clip's last frame.
#include <fmt/format.h>

#include <set>

#include "anim/BundleCache.h"
#include "tests/battle/BattleTest.h"

namespace vantor {
namespace {

using testing::IsEmpty;

class HeroClipsTest : public BattleTest, public testing::WithParamInterface<BattleFlags::Teams> {
protected:
    // Each frame: the clip the caster shows, and the keys of every clip on the field.
    void watch(const Role& caster) {
        if (caster.mc != nullptr) {
            const std::string timeline = fmt::format("{}_{}", caster.roleName, caster.hurtStr);
            // The timelines that the caster's own bundle offers; the clip shown is named after the
            // role and its current action.
            const auto& own = BundleCache::gafTimeLine[fmt::format("bun_{}", caster.id)];
            if (std::ranges::find(own, timeline) == own.end()) notInBundle_.insert(timeline);
        }
        // Searches the whole scene, so effects and the other units are included.
        for (const auto& clip : findAll<GAFMovieClip>(*Global::scene)) {
            std::vector<int> keys = clip->keyFrames;
            // Zero means that no single key is set.
            if (clip->keyFrame != 0) keys.push_back(clip->keyFrame);
            for (const int key : keys) {
                // Counting from 0, a clip of 10 frames may have its last key at 8; 9 is the last
                // frame and already too late.
                if (key >= clip->totalFrames() - 1)
                    lateKeys_.insert(fmt::format("{} {}: key {} of {} frames", caster.roleName,
                                                 caster.hurtStr, key, clip->totalFrames()));
            }
        }
    }

    // Gathered over all actions and checked once at the end, so one run names each fault.
    std::set<std::string> notInBundle_, lateKeys_;
};

TEST_P(HeroClipsTest, EveryActionFindsItsClipsAndReachesItsKeys) {
    ASSERT_TRUE(arena.startBattle(GetParam()));
    // Nobody decides or walks: each hero acts only when told.
    UiUtil::mGpuStage->setFrameHandler(Owner::app(), {});
    std::vector<Role*> heroes;
    for (GameObject* unit : Global::objectList) {
        if (Role* hero = unit->asRole()) heroes.push_back(hero);
    }
    ASSERT_EQ(heroes.size(), 6U);
    for (Role* caster : heroes) {
        // The first hero of the other camp. One star is for the iterator and one for the pointer
        // it yields.
        Role& foe = **std::ranges::find_if(heroes, [&](Role* one) { return one->camp != caster->camp; });
        for (const Slot slot : {Slot::normal, Slot::skill1, Slot::skill2, Slot::super, Slot::skill3}) {
            // A caster that has died cannot act, so its remaining actions are left out.
            if (caster->isDead()) break;
            // Set again before each action, as the last one may have moved or hurt the foe: it has
            // to stand within reach and survive.
            foe.moveTo({caster->x + 100, caster->y});
            foe.hp = 1000000;
            caster->lockTarget = &foe;
            caster->moveDir = Dir::right;
            caster->doAction(slot);
            // The condition doubles as the watcher: it looks at the clips first, so the frame that
            // ends the action is seen as well. An action that never ends is given up after 15
            // seconds.
            arena.runUntil(
                [&] {
                    watch(*caster);
                    return caster->state != State::skill;
                },
                15000);
            // Lets effects that outlast the action finish before the next one.
            arena.run(3000);
        }
    }
    EXPECT_THAT(notInBundle_, IsEmpty());
    EXPECT_THAT(lateKeys_, IsEmpty());
    std::vector<std::string> timelines;
    // Other things may be missing from the arena's list; here just the timelines matter.
    for (const auto& line : arena.missing) {
        if (line.find("timeline") != std::string::npos) timelines.push_back(line);
    }
    EXPECT_THAT(timelines, IsEmpty());
}

// All 24 heroes, six to a battle, so that each group reports as a test of its own.
INSTANTIATE_TEST_SUITE_P(Roster, HeroClipsTest,
                         testing::Values(BattleFlags::Teams{1, 2, 3, 4, 5, 6},
                                         BattleFlags::Teams{7, 8, 9, 10, 11, 12},
                                         BattleFlags::Teams{13, 14, 15, 16, 17, 18},
                                         BattleFlags::Teams{19, 20, 21, 22, 23, 24}));

}  // namespace
}  // namespace vantor
