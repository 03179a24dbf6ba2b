/*
 * Builds the battlefield that the rule tests share: a scene, blank timelines, an atlas and data
 * tables, all in place before a test adds its first unit. The tables are kept as maps and written
 * out as text again after each change, so the battle reads them through DataManager. Units go into
 * the Global lists, which outlive a test, and the destructor resets them. The frame handler runs
 * either the whole battle or the projectiles alone, as the last call to advance time chose.
 */
#include "tests/g/Field.h"

#include <fmt/format.h>

#include <set>

#include "base/DataManager.h"
#include "g/Magic.h"
#include "g/heroes/Roster.h"
#include "platform/core/Strings.h"
#include "shell/Reset.h"
#include "tests/support/Timelines.h"

namespace vantor {
namespace {

std::vector<std::string> words(std::string_view text) {
    return split(text, " ");
}

void addTimelines(int frames) {
    const auto prefixes = words(
        "Naruto zz lf zoro yh dsl bs xs al swk cj qyc jx bjt Trunks cjTrunks Usopp Sanji kkx Gaara Gin xmbz "
        "Sesshou Shanks Mihawk Uchiha creep");
    const auto actions = words(
        "wait walk hurt fk ice dead atk skill1 skill2 skill3 super lxw fen ti qns_1 qns_2 tss ywy s1 s2 s3 "
        "jgq zf hjp bw win a0 daodi dead0 dead1 dead2 dead3 dead4 dead5");
    for (const auto& prefix : prefixes) {
        // Registers each prefix with each action, as in "zz_skill1", whether or not a unit uses
        // that pair.
        for (const auto& action : actions) registerTimeline(prefix + "_" + action, frames);
    }
    const auto plain = words(
        "base ta tower_sd m_fire yun star m_ice fire_dead hit_blood hp big_eff cloud shanguang bomb_eff "
        "kkx_super_eff lf_bw_eff swk_s1_eff Uchiha_super_eff yh_super_eff jx_ljf bjt_dead_eff xmbz_s3_eff "
        "Gin_skill1_eff zz_shandian zz_s4 al_skill1_eff Shanks_skill2_eff qyc_skill2_ljf Gaara_skill2_eff "
        "Gaara_skill3_eff Gaara_super_eff Sesshou_super_eff Mihawk_skill2_eff zoro_s2_eff zoro_s3_eff "
        "zoro_super_eff");
    for (const auto& timeline : plain) registerTimeline(timeline, frames);
}

// Every region is 12 x 20.
void addAtlas() {
    auto names = words(
        "bar_back bar_lv bar_g bar_r bar_b foot gui fly red_bullet renzhebiao ball qtou feibiao Uchiha "
        "qiandan choujidan lxw sld");
    for (const auto& prefix : words("bar_ a_ b_ c_ d_")) {
        // Twelve glyphs for each of the five fonts, named like "b_3" or "d_+".
        for (const char glyph : std::string_view("0123456789+-")) names.push_back(prefix + glyph);
    }
    std::string xml;
    for (const auto& name : names) {
        xml += fmt::format(R"(<SubTexture name="{}" x="0" y="0" width="12" height="20"/>)", name);
    }
    // Four bytes a pixel, all zero. The regions all cover this one picture, as tests look at names
    // and sizes and not at pixels.
    const auto texture =
        platform().renderer.createTexture({12, 20, std::vector<std::uint8_t>(12 * 20 * 4)}, {});
    Global::sAssets.addAtlas("all", *TextureAtlas::parse(texture, "<Atlas>" + xml + "</Atlas>"));
}

int idOf(std::string_view className) {
    // Makes a hero just to read its id. createHero gives null for a name it does not know, so the
    // name must be a real one.
    return createHero(className)->id;
}

}  // namespace

Field::Field() {
    const auto root = std::make_shared<Node>();
    // Placed before the scene, so the floor is drawn beneath the units.
    Global::floor = root->place({});
    Global::scene = root->place({});
    GpuStage& stage = platform().stage.createGpuStage(root, platform().stage.screen());
    platform().stage.setFrameRate(60);
    stage.start();
    stage.setFrameHandler(Owner::app(), [this] {
        if (unitsAct_) return Global::update();
        // Walks a copy, so that a bullet may leave the list during its own update.
        for (const auto& bullet : std::vector(Global::bullets)) bullet->update();
    });
    addTimelines(clipFrames);
    addAtlas();
    addTables();
    // Both kinds of creep in a wave come from the same row, so its units differ by side and level
    // only.
    Global::monsterTypes = {creepRow, creepRow};
    // No battle starts with the clock at zero.
    device.run(2000);
}

Field::~Field() {
    // The errors of the whole test are checked here, so each test fails on an error that it did
    // not look for. The device is a member and still exists while this body runs.
    EXPECT_THAT(device.errors, testing::IsEmpty());
    resetBattle();
    resetAnim();
    resetShell();
}

void Field::addTables() {
    // Fills each cell with its own row and column, such as "19.atk_2", so that a played file tells
    // which cell it came from.
    const auto named = [](int row, std::string_view columns) {
        Cells cells;
        for (const auto& column : words(columns)) cells[column] = fmt::format("{}.{}", row, column);
        return cells;
    };
    for (int id = 1; id <= GameUtil::heroCount; ++id) {
        tables_["hero"][id] = {{"type", std::to_string(id)},
                               {"hp", "10000"},
                               {"att", "120"},
                               {"tower_att", "60"},
                               {"act_spd", "900"},
                               {"act_range", "150,60"},
                               {"skills", fmt::format("{0}01,{0}02,{0}03,{0}04", id)}};
        // A skill's row is the hero's id times 100 plus its place: hero 19 has 1901 to 1904, the
        // same numbers as in the hero's "skills" cell.
        for (int skill = id * 100 + 1; skill <= id * 100 + GameUtil::skillCount; ++skill) {
            tables_["skill"][skill] = {
                {"type", std::to_string(skill)}, {"level", "1"},       {"power", "2"}, {"tower_power", "1"},
                {"att_ext_type", "2"},           {"act_range", "400"}, {"cd", "600"}};
        }
        tables_["sound"][id] =
            named(id, "atk_1 atk_2 atk_3 skill1_1 skill1_2 skill1_3 skill4_1 skill4_2 skill4_3");
        tables_["dubbing"][id] = named(id, "skill1 skill4 die1 die2");
    }
    tables_["monster"][creepRow] = {{"file", "creep"},   {"hp", "1000"},         {"att", "50"},
                                    {"tower_att", "30"}, {"speed", "2"},         {"act_spd", "900"},
                                    {"keyNum", "10"},    {"act_range", "100,40"}};
    tables_["tower"][1] = tables_["tower"][2] = {{"hp", "5000"}, {"att", "200"}};
    tables_["tower"][3] = {{"hp", "8000"}};
    for (const auto& [table, rows] : tables_) publish(table);
}

// Writes a table as tab-separated text with the union of its rows' columns, since rows may have
// different cells. A "hero_exp" table with just "exp" 1 in row 2 becomes the lines "captions",
// "id, exp" and "2, 1", with tabs between the cells.
void Field::publish(const std::string& table) {
    std::set<std::string> columns;
    for (const auto& [key, cells] : tables_[table]) {
        for (const auto& [column, cell] : cells) columns.insert(column);
    }
    std::string text = "captions\nid";
    for (const auto& column : columns) text += "\t" + column;
    for (auto& [key, cells] : tables_[table]) {
        text += fmt::format("\n{}", key);
        // The lookup adds an empty cell where a row lacks the column, which keeps the later cells
        // under their headings.
        for (const auto& column : columns) text += "\t" + cells[column];
    }
    DataManager::addFile("sys_" + table + ".txt", text);
}

void Field::setCells(const std::string& table, int key, const Cells& cells) {
    // Overwrites the named cells and leaves the others. A table or row that does not exist yet is
    // created.
    for (const auto& [column, cell] : cells) tables_[table][key][column] = cell;
    publish(table);
}

void Field::setHero(std::string_view className, const Cells& cells) {
    setCells("hero", idOf(className), cells);
}

void Field::setSkill(std::string_view className, Slot slot, const Cells& cells) {
    // Relies on the slot's number being the skill's place in the row number: slot 2 of hero 19 is
    // row 1902.
    setCells("skill", idOf(className) * 100 + static_cast<int>(slot), cells);
}

Role& Field::enlist(std::string_view className, Camp camp, Point at, bool autoFight) {
    const auto made = createHero(className);
    made->autoFight = autoFight;
    // A hero that does not fight by itself is the player's. Its id and pointer are set before it
    // joins the battle, and a second such hero would take over both.
    if (!autoFight) {
        Global::teams[0] = made->id;
        Global::myhero = made.get();
    }
    made->camp = made->oldCamp = camp;
    made->moveTo(at);
    // The battle's list keeps the unit alive once the local pointer is gone, so the returned
    // reference is good only until the unit is freed.
    Global::addObject(made);
    made->moveDir = Dir::right;
    made->setToWait();
    return *made;
}

Role& Field::player(std::string_view className, Point at) {
    return enlist(className, Camp::player, at, false);
}

Role& Field::hero(std::string_view className, Camp camp, Point at) {
    return enlist(className, camp, at, true);
}

Monster& Field::creep(Camp camp, Point at) {
    const auto made = std::make_shared<Monster>(creepRow);
    made->camp = made->oldCamp = camp;
    made->moveTo(at);
    Global::addObject(made);
    return *made;
}

Tower& Field::building(Body body, Camp camp, Point at) {
    const auto made = std::make_shared<Tower>();
    made->body = body;
    made->camp = made->oldCamp = camp;
    made->moveTo(at);
    Global::addObject(made);
    return *made;
}

void Field::addBuildings() {
    for (const Camp camp : {Camp::player, Camp::enemy}) {
        for (const double fromEdge : {500, 1300, 2100}) {
            const Point at{camp == Camp::player ? fromEdge : GameUtil::sceneWidth - fromEdge, groundY};
            // The order counts, as tests use the index: 0 is the player's base, 1 and 2 its
            // towers, 3 the enemy's base, 4 and 5 its towers.
            Global::baseList.push_back(&building(fromEdge == 500 ? Body::base : Body::tower, camp, at));
        }
    }
}

void Field::advance(double ms, bool unitsAct) {
    // The choice stays in force after the call, until the next run or animate changes it.
    unitsAct_ = unitsAct;
    device.run(ms);
}

bool Field::runUntil(const std::function<bool()>& done, double limitMs) {
    unitsAct_ = true;
    return device.runUntil(done, limitMs);
}

bool Field::animateUntil(const std::function<bool()>& done, double limitMs) {
    unitsAct_ = false;
    return device.runUntil(done, limitMs);
}

void Field::animateToKey(const Fighter& unit, int key) {
    // The clip is fixed at the start, so a clip that the unit changes to later does not count.
    // Passing the key means a frame above it: for key 10, frame 11 or later.
    const ClipPtr clip = unit.mc;
    EXPECT_TRUE(animateUntil([&] { return clip->currentFrame() > key; })) << "key " << key << " never came";
}

void Field::setPaused(bool paused) {
    Global::gamePause = paused;
    Global::GamePause(paused);
    // The tweens have a pause of their own, apart from the battle's flag; without this, movements
    // would go on in a paused battle.
    paused ? platform().tweens.pauseAll() : platform().tweens.resumeAll();
}

void Field::cast(Role& caster, Slot slot, GameObject* target) {
    // Set even when null, so a target from an earlier cast does not linger.
    caster.lockTarget = target;
    if (target != nullptr) caster.moveDir = caster.dirTo(*target);
    caster.doAction(slot);
}

void Field::hit(GameObject& attacker, GameObject& victim, int amount, Hurt reaction) {
    // The stamp comes first, so that the damage and a death it causes are put down to this
    // attacker. It carries the side the attacker was born on, even if it fights for the other now.
    victim.stamp(&attacker, attacker.oldCamp, attacker.id,
                 attacker.body == Body::hero ? Slot::normal : Slot::none);
    victim.hurt(amount, reaction);
}

std::vector<std::string> Field::effects(const Node& inside) {
    std::vector<std::string> timelines;
    for (const auto& effect : findAll<Magic>(inside)) timelines.push_back(effect->timeline());
    return timelines;
}

std::vector<int> Field::numbers() {
    std::vector<int> shown;
    for (const auto& number : findAll<Blood>(*Global::scene)) shown.push_back(number->num);
    return shown;
}

}  // namespace vantor
