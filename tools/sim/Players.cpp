#include "tools/sim/Players.h"

#include "battle/FightActBar.h"
#include "battle/Refusal.h"
#include "battle/ZoomUI.h"
#include "g/Global.h"
#include "g/Role.h"
#include "g/Tower.h"
#include "tools/sim/Arena.h"

namespace vantor {
namespace {

constexpr int framesPerDecision = 12;

// Shares of full health.
constexpr double healBelow = 0.35, retreatBelow = 0.3, returnAbove = 0.9;

constexpr double sight = 600;        // it goes for enemies this near, and for the base from twice as far
constexpr double alarmRange = 600;   // an enemy this near to its base calls it home
constexpr double towerDanger = 480;  // a little more than a tower's reach
constexpr double castRow = 120;      // how far up or down a skill is expected to hit
constexpr int crowd = 3;             // so many creeps are worth a super skill
constexpr double behindFront = 120;
constexpr double laneY = 400, topY = 260, bottomY = 490;

double health(const Role& hero) {
    return static_cast<double>(hero.hp) / hero.fullHP;
}

// It goes for a target as if it were that much nearer.
double appealOf(const GameObject& target) {
    switch (target.body) {
        case Body::base: return 1000;
        case Body::tower: return 400;
        case Body::hero: return 150;
        default: return 0;
    }
}

bool isFoe(const GameObject& unit) {
    return unit.camp == Camp::enemy && !unit.isDead();
}

bool isOwnCreep(const GameObject& unit) {
    return unit.body == Body::creep && unit.camp == Camp::player && !unit.isDead();
}

// Whether an enemy tower reaches that point with no creep of the player's under it.
bool isExposed(Point at) {
    return std::ranges::any_of(Global::baseList, [at](const Tower* tower) {
        if (tower->body != Body::tower || !isFoe(*tower) || !tower->isWithin(towerDanger, at)) return false;
        return std::ranges::none_of(Global::objectList, [tower](const GameObject* unit) {
            return isOwnCreep(*unit) && tower->isWithin(towerDanger, *unit);
        });
    });
}

// Behind the foremost creep or building of the player's.
Point rallyPoint() {
    double front = Global::base_1_Pos.x;
    for (const GameObject* unit : Global::objectList) {
        if (isOwnCreep(*unit) || (unit->isBuilding() && unit->camp == Camp::player))
            front = std::max(front, unit->x);
    }
    return {front - behindFront, laneY};
}

// A tap would cut the skill off. The normal attack is worth giving up.
bool isCasting(const Role& hero) {
    return hero.state == State::skill && hero.hurtStr != "atk";
}

bool isWalking(const Role& hero) {
    return hero.state == State::gohelp || hero.state == State::walk;
}

}  // namespace

ActivePlayer::ActivePlayer(Headless& device)
    : device_(device), hero_(*Global::myhero), bar_(findInHud<FightActBar>()), map_(findInHud<ZoomUI>()) {}

void ActivePlayer::play() {
    if (++frames_ % framesPerDecision != 0 || Global::gameOver || Global::gamePause) return;
    if (heal() || shop()) return;
    if (refusalOf(hero_, "") != nullptr || isCasting(hero_)) return;

    if (health(hero_) >= returnAbove) retreating_ = false;
    if (health(hero_) < retreatBelow && hero_.gold < Role::healPrice) retreating_ = true;
    if (retreating_ && !hero_.isWithin(alarmRange / 2, Global::base_1_Pos))
        return walkTo(Global::base_1_Pos, 0);
    if (!cast()) move();
}

bool ActivePlayer::heal() {
    const bool needed = !hero_.isDead() && health(hero_) < healBelow;
    if (!needed || hero_.gold < Role::healPrice || !bar_->healButton().canDo) return false;
    device_.tap(bar_->healButton());
    return true;
}

// Creeps win battles, so towers get a level only when that costs half as much or they are all that is left.
bool ActivePlayer::shop() {
    const auto &creeps = bar_->creeps(), &towers = bar_->towers();
    const bool towersFirst =
        creeps.soldOut() || (!towers.soldOut() && towers.nextPrice() <= creeps.nextPrice() / 2);
    const auto& wanted = towersFirst ? towers : creeps;
    if (wanted.soldOut() || hero_.gold < wanted.nextPrice()) return false;
    device_.tap(*wanted.button);
    return true;
}

bool ActivePlayer::cast() {
    for (const Slot slot : {Slot::super, Slot::skill3, Slot::skill2, Slot::skill1}) {
        const SkillCDItem* button = bar_->skillButton(slot);
        if (button == nullptr || !button->canDo || !isWorthCasting(slot)) continue;
        device_.tap(*button);
        if (slot == Slot::super) ++supers_;
        return true;
    }
    return false;
}

bool ActivePlayer::isWorthCasting(Slot slot) const {
    if (slot == Slot::super && hero_.sp < Role::fullSP) return false;
    const double row = hero_.skill_Y_Range[slot] > 0 ? hero_.skill_Y_Range[slot] : castRow;
    const auto victims = hero_.enemiesWithin(hero_.rangeOf(slot), {.maxDy = row, .alive = true});
    if (slot != Slot::super) return !victims.empty();
    return std::ssize(victims) >= crowd ||
           std::ranges::any_of(victims, [](const GameObject* unit) { return unit->body == Body::hero; });
}

void ActivePlayer::move() {
    if (const GameObject* target = chooseTarget()) return engage(*target);
    walkTo(retreating_ ? Global::base_1_Pos : rallyPoint(), behindFront);
}

const GameObject* ActivePlayer::chooseTarget() const {
    const GameObject* best = nullptr;
    double bestDistance = 0;
    // Close to victory, it races the enemy rather than walk the whole field home.
    const bool committed = hero_.isWithin(sight, Global::base_2_Pos);
    for (const GameObject* unit : Global::objectList) {
        if (!isFoe(*unit)) continue;
        const bool inSight = hero_.isWithin(unit->body == Body::base ? 2 * sight : sight, *unit);
        const bool raider = !committed && unit->isWithin(alarmRange, Global::base_1_Pos);
        if (!raider && (retreating_ || !inSight || isExposed(unit->position()))) continue;
        const double distance = Global::getDistance(hero_, *unit) - appealOf(*unit);
        if (best == nullptr || distance < bestDistance) best = unit, bestDistance = distance;
    }
    return best;
}

// The hero attacks by itself once it stands within reach.
void ActivePlayer::engage(const GameObject& target) {
    const auto inReach = [this](const GameObject* unit) {
        return Global::checkObject(unit) && !unit->isDead() && hero_.isWithin(hero_.atkRange, *unit) &&
               hero_.isLevelWith(*unit, hero_.yRange);
    };
    if (isWalking(hero_)) {
        if (inReach(&target)) return tapField({hero_.x + sign(hero_.dirTo(target)), hero_.y});
    } else if (inReach(&target) || (hero_.state != State::wait && inReach(hero_.lockTarget))) {
        return;
    }
    walkTo({target.x - sign(hero_.dirTo(target)) * hero_.atkRange * 0.6, target.y}, 0);
}

// No tap when the hero is within `slack` of the goal, or on its way there.
void ActivePlayer::walkTo(Point goal, double slack) {
    constexpr double sameGoal = 40;
    // A long walk can miss its goal and go on.
    const bool heading = hero_.speedX * (goal.x - hero_.x) >= 0;
    const bool underWay = heading && hero_.state == State::gohelp &&
                          std::hypot(hero_.targetX - goal.x, hero_.targetY - goal.y) < sameGoal;
    const bool there = hero_.state != State::walk && hero_.isWithin(slack, goal);
    if (!underWay && !there) tapField(goal);
}

// What is off screen is first brought into view with the minimap.
void ActivePlayer::tapField(Point at) {
    at = {std::clamp(at.x, 1.0, GameUtil::sceneWidth - 1.0), std::clamp(at.y, topY, bottomY)};
    if (const double onScreen = at.x + Global::offX; onScreen < 0 || onScreen >= GameUtil::gameWidth)
        device_.tap(map_->localToGlobal({at.x / ZoomUI::fieldPerPixel, 25}));
    device_.tap({at.x + Global::offX, at.y});
}

std::unique_ptr<Player> makePlayer(PlayerKind kind, Headless& device) {
    return kind == PlayerKind::active ? std::make_unique<ActivePlayer>(device) : std::make_unique<Player>();
}

}  // namespace vantor
