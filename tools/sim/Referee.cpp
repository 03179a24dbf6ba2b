#include "tools/sim/Referee.h"

#include <fmt/core.h>

#include <bit>

#include "g/Global.h"
#include "g/Role.h"

namespace vantor {
namespace {

constexpr double graceMs = 10000;  // that a state may outlast its cause
constexpr double longestGrabMs = 3000;
constexpr double revivalMsPerLevel = 3000;
constexpr double frameSlackMs = 50;  // a death and a revival are seen only at the next frame
constexpr std::size_t mostViolations = 50;

const char* nameOf(Body body) {
    switch (body) {
        case Body::hero: return "hero";
        case Body::creep: return "creep";
        case Body::base: return "base";
        case Body::tower: return "tower";
        case Body::projectile: break;
    }
    return "projectile";
}

// Null for a state in which a unit may stay.
const char* nameOfPassing(State state) {
    switch (state) {
        case State::skill: return "busy";
        case State::pause: return "held";
        case State::ice: return "frozen";
        case State::floated: return "floated";
        case State::daodi: return "down";
        default: return nullptr;
    }
}

// When the cause of a passing state, which began at `since`, is over.
double endOfCause(const Fighter& fighter, int since) {
    const double statusBegan = std::max(since, fighter.waitTime);
    switch (fighter.state) {
        case State::skill:
            return since + 1000.0 * fighter.mc->totalFrames() / std::max(fighter.mc->fps(), 1.0);
        case State::pause: return since + longestGrabMs;
        case State::ice:
            return statusBegan + (fighter.body == Body::creep ? fighter.iceCDTime : fighter.fk_daodiCDTime);
        default: return statusBegan + fighter.fk_daodiCDTime;
    }
}

}  // namespace

void Referee::check() {
    ++frame_;
    for (GameObject* unit : Global::objectList) noteListed(*unit);
    std::erase_if(watched_, [this](int index) {
        Record& record = records_[static_cast<std::size_t>(index)];
        checkPosition(record);
        checkDeath(record);
        checkStuck(record);
        record.state = record.unit->state;
        // One that has left the stage is looked at again if it is ever listed.
        record.watched = record.revives || record.unit->onStage() || record.listedInFrame == frame_;
        return !record.watched;
    });
    for (const auto& bullet : Global::bullets)
        if (!std::isfinite(bullet->x + bullet->y)) report(*bullet, "is at no finite position");
    checkErrors();
}

void Referee::noteListed(GameObject& unit) {
    const auto index = static_cast<std::size_t>(unit.index);
    if (index >= records_.size()) records_.resize(index + 1);
    Record& record = records_[index];
    if (record.unit == nullptr) {
        const Role* hero = unit.asRole();
        record = {.unit = &unit,
                  .fighter = unit.asFighter(),
                  .revives = hero != nullptr && !hero->isVirtual,
                  .origin = unit.position(),
                  .since = now(),
                  .deaths = unit.deadNum,
                  .level = unit.lv};
    }
    if (!std::exchange(record.watched, true)) watched_.push_back(unit.index);
    if (std::exchange(record.listedInFrame, frame_) == frame_) report(unit, "is listed twice");

    mix(index << 40 ^ static_cast<std::uint64_t>(unit.state) << 32 ^ static_cast<std::uint32_t>(unit.hp));
    mix(std::bit_cast<std::uint64_t>(unit.x));
    mix(std::bit_cast<std::uint64_t>(unit.y));
}

void Referee::checkPosition(const Record& record) {
    const GameObject& unit = *record.unit;
    if (!std::isfinite(unit.x + unit.y)) report(unit, "is at no finite position");
    if (unit.isBuilding() && unit.position() != record.origin) report(unit, "has moved");
}

void Referee::checkDeath(Record& record) {
    const GameObject& unit = *record.unit;
    const bool wasDead = record.state == State::dead;
    // A hero that revives among enemies can fall again before the frame is over.
    const bool revivalDue = wasDead && record.revives && now() >= record.revivalFrom;
    const int newDeaths = unit.deadNum - std::exchange(record.deaths, unit.deadNum);

    if (newDeaths > (wasDead && !revivalDue ? 0 : 1)) report(unit, "died twice");
    if (wasDead && !unit.isDead() && !revivalDue) report(unit, "rose from the dead");
    if (unit.isDead() && (!wasDead || newDeaths > 0)) {
        if (record.fighter != nullptr) record.lastAction = record.fighter->hurtStr;
        // It may have gained a level in the frame of its death, before or after it.
        record.revivalFrom = toInt(now() + revivalMsPerLevel * record.level - frameSlackMs);
        record.revivalBy = toInt(now() + revivalMsPerLevel * unit.lv + frameSlackMs);
    }
    record.level = unit.lv;
    if (unit.isDead()) checkCorpse(record);
}

void Referee::checkCorpse(const Record& record) {
    const GameObject& unit = *record.unit;
    // A creep stays listed while it falls.
    if (unit.body != Body::creep && record.listedInFrame == frame_) report(unit, "is listed while dead");
    if (record.fighter != nullptr && record.fighter->hurtStr != record.lastAction)
        report(unit, "is dead, but shows " + record.fighter->hurtStr);
    if (record.revives && !Global::gameOver && now() > record.revivalBy)
        report(unit, "was not revived on time");
}

void Referee::checkStuck(Record& record) {
    const char* passing = nameOfPassing(record.unit->state);
    if (passing == nullptr || record.fighter == nullptr || record.listedInFrame != frame_) return;
    const Fighter& fighter = *record.fighter;

    // Each new action is a new cause, and nothing is left while the battle stands still.
    const bool newAction = fighter.state == State::skill && record.clip.lock() != fighter.mc;
    if (newAction) record.clip = fighter.mc;
    if (newAction || fighter.state != record.state || Global::gamePause || Global::gameOver)
        record.since = now();

    // A stun holds a unit in whatever state it is.
    const double stunEnds =
        fighter.yunTime > 0 ? static_cast<double>(fighter.yunTime) + fighter.yunCDTime : 0;
    if (now() > std::max(endOfCause(fighter, record.since), stunEnds) + graceMs)
        report(fighter, fmt::format("is still {} in {}", passing, fighter.hurtStr));
}

void Referee::checkErrors() {
    for (; errorsSeen_ < device_.errors.size() && violations_.size() < mostViolations; ++errorsSeen_)
        violations_.push_back(fmt::format("frame {}: error: {}", frame_, device_.errors[errorsSeen_]));
}

void Referee::report(const GameObject& unit, std::string_view fault) {
    if (violations_.size() >= mostViolations) return;
    const std::string text = fmt::format("{} {} (#{}) {}", nameOf(unit.body), unit.id, unit.index, fault);
    if (reported_.insert(text).second) violations_.push_back(fmt::format("frame {}: {}", frame_, text));
}

void Referee::mix(std::uint64_t value) {
    hash_ = std::rotl((hash_ ^ value) * 0x9E3779B97F4A7C15, 29);
}

}  // namespace vantor
