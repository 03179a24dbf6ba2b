// A small battlefield for tests of the rules.
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>

#include "g/Global.h"
#include "g/Monster.h"
#include "g/Role.h"
#include "g/Tower.h"
#include "tools/harness/Headless.h"

namespace vantor {

// An empty field at 60 frames a second, with tables and timelines of its own. Every timeline is blank,
// has `clipFrames` frames at 24 a second, and stands 150 px high. Unless a test says otherwise:
//
//   hero    10000 hp, attack 120, 60 on buildings, reach 150 x 60, one attack a second
//   skill   power 2, 1 on buildings, reach 400, cell "2", ten minutes of cooldown
//   creep   1000 hp, attack 50, 30 on buildings, reach 100 x 40, speed 2, key 10, one attack a second
//   tower   5000 hp, attack 200; a base has 8000 hp
//
// Nobody has defence, push, resistance or a critical chance. Sounds and voices are named after their
// row and column, as in "sound/eff/19.atk_2.mp3".
class Field : public testing::Test {
protected:
    using Cells = std::map<std::string, std::string>;

    static constexpr int clipFrames = 60;
    static constexpr double clipMs = clipFrames * 1000.0 / 24;
    static constexpr double frameMs = 1000.0 / 60;
    static constexpr double groundY = 400;
    static constexpr int creepRow = 40;

    Field();
    ~Field() override;

    // Tables are read at a unit's set-up, so change them before adding it.
    void setCells(const std::string& table, int key, const Cells& cells);
    void setHero(std::string_view className, const Cells& cells);
    void setSkill(std::string_view className, Slot slot, const Cells& cells);
    void setCreep(const Cells& cells) { setCells("monster", creepRow, cells); }

    // The player's hero, waiting and facing right.
    Role& player(std::string_view className, Point at = {3000, groundY});
    // A hero of the computer, waiting and facing right.
    Role& hero(std::string_view className, Camp camp, Point at);
    Monster& creep(Camp camp, Point at);
    Tower& building(Body body, Camp camp, Point at);
    // Both bases and their towers, where a battle has them.
    void addBuildings();

    // The whole battle runs.
    void run(double ms) { advance(ms, true); }
    bool runUntil(const std::function<bool()>& done, double limitMs = 20000);
    // Clips, tweens and projectiles run, but no unit takes its step: nobody walks, decides or recovers.
    void animate(double ms) { advance(ms, false); }
    bool animateUntil(const std::function<bool()>& done, double limitMs = 20000);
    // Until the unit's present clip has passed that key.
    void animateToKey(const Fighter& unit, int key);
    // As the pause panel does it.
    static void setPaused(bool paused);

    // Starts an action on a target, which may be null, as the action bar does.
    static void cast(Role& caster, Slot slot, GameObject* target);
    // A stamped hit, as a normal attack would land it.
    static void hit(GameObject& attacker, GameObject& victim, int amount, Hurt reaction = Hurt::noAct);
    static int lost(const GameObject& unit) { return unit.fullHP - unit.hp; }
    // The timelines of the effects anywhere inside a node; the floating numbers on the scene.
    static std::vector<std::string> effects(const Node& inside);
    static std::vector<int> numbers();
    // The files played since the last call.
    std::vector<std::string> takeSounds() { return std::exchange(device.audio.effects, {}); }

    Headless device;

private:
    void addTables();
    void publish(const std::string& table);
    Role& enlist(std::string_view className, Camp camp, Point at, bool autoFight);
    void advance(double ms, bool unitsAct);

    std::map<std::string, std::map<int, Cells>> tables_;
    bool unitsAct_ = false;
};

}  // namespace vantor
