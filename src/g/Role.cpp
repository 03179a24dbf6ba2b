// A hero's set-up, the common start of its actions, and its energy.
#include "g/Role.h"

#include <fmt/format.h>

#include <algorithm>

#include "g/Global.h"
#include "g/Magic.h"
#include "g/Regions.h"
#include "g/Rules.h"
#include "g/SuperCG.h"
#include "platform/core/Strings.h"
#include "shell/Common.h"
#include "shell/GameSound.h"

namespace vantor {
namespace {

constexpr double heroSpeed = 5;
constexpr int shortestAttackMs = 400, fallbackAttackMs = 1000;
// Chances, in percent.
constexpr int skillChance = 70, superHoldChance = 70, attackVoiceChance = 10;

// Where a hero keeps the figures of one of its actions.
struct ActionFields {
    int Role::*range;
    int Role::*stamp;
    int Role::*cooldown;
    void (Role::*start)();
};

// The rows must stand in the order of Slot, since PerSlot is indexed by it; a swapped row would
// give one action the range, stamp and start of another.
constexpr PerSlot<ActionFields> actions{
    {&Role::atkRange, &Role::atkTime, &Role::atkCDTime, &Role::doNormalAttack},
    {&Role::skill_1_Range, &Role::skill_1_Time, &Role::skill_1_CDTime, &Role::doSkill1},
    {&Role::skill_2_Range, &Role::skill_2_Time, &Role::skill_2_CDTime, &Role::doSkill2},
    {&Role::skill_3_Range, &Role::skill_3_Time, &Role::skill_3_CDTime, &Role::doSkill3},
    {&Role::super_4_Range, &Role::skill_4_Time, &Role::skill_4_CDTime, &Role::doSuperSkill}};

}  // namespace

void Role::init() {
    addBody();
    readTables();

    // Skills start half charged, the normal attack ready.
    for (const Slot slot : {Slot::skill1, Slot::skill2, Slot::skill3}) {
        // A cooldown of 8000 puts the stamp 4000 back, so the skill is ready 4000 ms after the
        // start.
        this->*actions[slot].stamp = toInt(now() - this->*actions[slot].cooldown / 2.0);
    }
    skill_4_Time = now();
    // readSkill leaves the super's cooldown out, so it is rolled here, between 11000 and 15000,
    // and it starts uncharged.
    skill_4_CDTime = 10000 + GameUtil::randRange(1000, 5000);
    atkTime = now() - atkCDTime;
    waitTime = now();
    targetX = GameUtil::sceneWidth / 2;
    targetY = GameUtil::randRange(fieldTop, GameUtil::sceneHeight);

    if (!autoFight) footMC = &placeRegion(*allMC, {-78, -38}, "foot");
    addBar(oldCamp == Camp::player && !isPlayersHero() ? BarColor::blue : sideColor());
    updateAttrib();
    hp = fullHP;
    setToWalk(false);
    if (!autoFight) setToWait();
}

// All but what the level rule gives.
void Role::readTables() {
    const Row& row = rowById("hero", id);
    hp = row.integer("hp");
    kind = row.integer("type");
    crit = row.integer("crit");
    speed = heroSpeed;
    atkCDTime = attackInterval(row);
    if (atkCDTime < shortestAttackMs) atkCDTime = fallbackAttackMs;
    skillActDis[Slot::normal] = row.integer("act_dis");

    const auto skills = split(row.get("skills"), ",");
    // Names beyond skillCount are ignored. Slot 0 is the normal attack, so the third name, at i =
    // 2, fills skill3.
    for (int i = 0; i < std::min<int>(std::ssize(skills), GameUtil::skillCount); ++i) {
        readSkill(static_cast<Slot>(i + 1), skills[i]);
    }

    const CellNumbers reach(row.get("act_range"), ",");
    atkRange = reach[0];
    yRange = reach.size() == 2 ? reach[1] : atkRange;
}

void Role::readSkill(Slot slot, const std::string& type) {
    const Row* row = Common::getObject("skill", "type", type, "level", "1");
    if (row == nullptr) return log::missing("row", "skill " + type);
    const auto seconds = [&](std::string_view column) {
        return toNumber(Common::getValue("skill", row->get("id"), column));
    };

    const double power = row->number("power");
    // The rate must not be 0, because setCrit divides by it.
    skillAtkRate[slot] = power == 0 ? 1 : power;
    skillAtkTowerRate[slot] = row->number("tower_power");
    skillActDis[slot] = row->integer("act_dis");
    skillActExt[slot] = row->get("att_ext_type");
    skillActProb[slot] = skillChance;

    const CellNumbers reach(row->get("act_range"), ",");
    this->*actions[slot].range = reach[0];
    skill_Y_Range[slot] = reach[1];
    if (slot != Slot::super) {
        // Only whole seconds count: 8.5 becomes 8, and the interval lies between 8100 and 8300 ms.
        this->*actions[slot].cooldown = toInt(toInt(seconds("cd")) * 1000.0 + GameUtil::randRange(100, 300));
    }
    // Unlike the cooldown, these two keep their fractions of a second.
    if (const double life = seconds("call_time"); life != 0) virtualCDTime = toInt(life * 1000);
    // Both times exist once per hero, so the last skill read with a figure other than 0 decides.
    if (const double length = seconds("reverge_time"); length != 0)
        transformationCDTime = toInt(length * 1000);
}

bool Role::isPlayersHero() const {
    return id == Global::teams[0];
}

void Role::doAction(Slot slot) {
    (this->*actions[slot].start)();
}

int Role::rangeOf(Slot slot) const {
    return this->*actions[slot].range;
}

bool Role::isReady(Slot slot) const {
    return hasPassed(this->*actions[slot].cooldown, this->*actions[slot].stamp);
}

void Role::restartCooldown(Slot slot) {
    this->*actions[slot].stamp = now();
}

void Role::say(std::string_view column) const {
    GameSound::talk(Common::getValue("dubbing", kind, column));
}

void Role::announce(Slot slot) const {
    // The super is 4 in Slot, so its column is skill4. Only heroes whose oldCamp is the player's
    // speak; the sound plays for both sides.
    if (oldCamp == Camp::player) say(fmt::format("skill{}", static_cast<int>(slot)));
    GameSound::playAtk(kind, soundColumn(slot, Moment::cast));
}

void Role::doNormalAttack() {
    if (GameUtil::rate(attackVoiceChance)) say("atk");
    GameSound::playAtk(kind, soundColumn(Slot::normal, Moment::cast));
    becomeBusy();
}

void Role::becomeBusy() {
    if (!isDead()) state = State::skill;
}

void Role::startSkill(Slot slot) {
    announce(slot);
    restartCooldown(slot);
}

// Neither spends the energy nor restarts the cooldown; addSP_Num does both after calling it.
void Role::doSuperSkill() {
    announce(Slot::super);
    place<Magic>({0, -50}, "big_eff", 2);
    const Point corner =
        oldCamp == Camp::player ? Point{0, 327} : Point{GameUtil::gameWidth - SuperCG::bannerWidth, 0};
    platform().stage.gpuStage()->overlay().place<SuperCG>(corner, oldCamp, id);
}

bool Role::canSkill(Slot slot, GameObject& m) {
    if (!isReady(slot) || !isWithin(rangeOf(slot), m)) return false;
    if (skill_Y_Range[slot] != 0 && !isLevelWith(m, skill_Y_Range[slot])) return false;
    // Rolled last, and a failed roll costs no cooldown, so the skill can be tried again at the
    // next call.
    if (!GameUtil::rate(skillActProb[slot])) return false;
    lockTarget = &m;
    moveDir = dirTo(m);
    doAction(slot);
    return true;
}

bool Role::canNormalAtk(GameObject& m) {
    if (!canReach(m)) return false;
    lockOn(m);
    doNormalAttack();
    return true;
}

// Losing 300 of 2000 health gives 150 / 20 = 7.5, cut to 7 points. A fullHP of 0 gives 0 points
// instead of a division by zero.
void Role::addSP_After_hurt(int n) {
    if (isTransformation || isVirtual || isSummon) return;
    // Half a point for each percent of full health lost.
    addSP_Num(fullHP == 0 ? 0 : toInt((n * 0.5) / (fullHP * 0.01)));
}

void Role::receiveSP(int n) {
    // Added as double, so that a large n cannot overflow the int before the cap applies.
    sp = std::min(toInt(static_cast<double>(sp) + n), fullSP);
}

void Role::addSP_Num(int n) {
    receiveSP(n);
    if (isPlayersHero()) Global::redraw(Global::headItem);

    if (sp != fullSP || !autoFight || isDead() || isDisabled() || inXuanYun) return;
    // At full energy each call releases the super with a chance of 30 percent, if its cooldown has
    // run out; otherwise the energy stays full and the next call tries again.
    if (GameUtil::rate(superHoldChance) || !isReady(Slot::super)) return;
    doSuperSkill();
    sp = 0;
    restartCooldown(Slot::super);
}

// Against a building, a tower_Att of 200 with a tower rate of 1.5 and a unit rate of 2 stores 150,
// which the later factor of 2 brings to 300.
void Role::setCrit(Slot skill, GameObject& obj) {
    isCrit = GameUtil::rate(crit);
    obj.stamp(this, oldCamp, id, skill);
    // The hit multiplies by the rate against units again.
    damage = obj.isBuilding() ? toInt(tower_Att * skillAtkTowerRate[skill] / skillAtkRate[skill]) : oldDamage;
}

void Role::change_MC(std::string_view str) {
    Fighter::change_MC(str);
    if (scaleY < 0) scaleY = scaleNum;
    cutOff_ = false;
}

// Remembers deadNum at the time of wrapping. isDead alone would let a step from before a death run
// once the hero lives again.
Callback Role::whileAlive(Callback step) {
    return guard([this, deaths = deadNum, step = std::move(step)] {
        if (!isDead() && deadNum == deaths) step();
    });
}

void Role::glide(Tween tween, Callback then) {
    if (isDead()) return;
    ++glides_;
    tween.onComplete = [this, then = whileAlive(std::move(then))] {
        // Lowered outside the whileAlive wrapper, so the count is right even when the step is
        // dropped, and ahead of the step, which may start another glide.
        --glides_;
        then();
    };
    platform().tweens.to(*this, glideSeconds, std::move(tween));
}

void Role::haltMotion() {
    Fighter::haltMotion();
    // The count is zeroed here for the glides that were cut off, and cutOff_ stays set until the
    // next change_MC clears it.
    if (std::exchange(glides_, 0) > 0) cutOff_ = true;
}

}  // namespace vantor
