// The questions that units and the action bar ask of the battle.
#include <algorithm>

#include "g/Global.h"
#include "g/Role.h"
#include "g/Tower.h"
#include "shell/Common.h"

namespace vantor {
namespace {

constexpr int threatRange = 400;  // around a base

// Goes by camp, whereas the counts further down go by oldCamp. The asker itself never passes, as
// its camp equals its own.
bool isLivingEnemy(const GameObject& asker, const GameObject& other, int range) {
    return asker.isWithin(range, other) && other.camp != asker.camp && !other.isDead();
}

// Of two at one distance, the one listed first.
template <class Test>
GameObject* nearestEnemy(const GameObject& asker, int range, Test passes) {
    GameObject* nearest = nullptr;
    double least = std::numeric_limits<double>::infinity();
    for (GameObject* other : Global::objectList) {
        if (!isLivingEnemy(asker, *other, range) || !passes(*other)) continue;
        // Squared distances rank the units as the real ones would, so no root is taken for each
        // candidate.
        const double distance = asker.squaredDistance(other->position());
        if (distance < least) {
            least = distance;
            nearest = other;
        }
    }
    return nearest;
}

}  // namespace

double Global::getDistance(const GameObject& a, const GameObject& b) {
    return std::sqrt(a.squaredDistance(b.position()));
}

GameObject* Global::findNearMonster(const GameObject& r, int dis) {
    return nearestEnemy(r, dis, [](const GameObject& other) { return other.state != State::floated; });
}

GameObject* Global::findNearHero(const GameObject& r, int dis) {
    return nearestEnemy(r, dis, [](const GameObject& other) { return other.body == Body::hero; });
}

GameObject* Global::findNearRole(const GameObject& m, int dis) {
    return nearestEnemy(m, dis, [](const GameObject&) { return true; });
}

// No distances are compared here: the result is whichever enemy enemiesWithin lists first inside
// the band, and null when the band is empty.
GameObject* Global::findNearObject_Yrange(const GameObject& m, int dis, int yRange) {
    const auto found = m.enemiesWithin(dis, {.maxDy = static_cast<double>(yRange), .most = 1});
    return found.empty() ? nullptr : found.front();
}

bool Global::checkHaveTarget(const GameObject& r, int dis) {
    return std::ranges::any_of(objectList,
                               [&](const GameObject* other) { return isLivingEnemy(r, *other, dis); });
}

// There is no test for death, so a killed creep still counts until its death clip ends and it
// leaves objectList. Monster::init sends a new creep home when the result is 1 or more.
int Global::getEmenyNum(Camp camp) {
    return static_cast<int>(std::ranges::count_if(objectList, [&](const GameObject* unit) {
        return unit->isWithin(threatRange, homeOf(camp)) && unit->oldCamp != camp;
    }));
}

// Exactly half counts as low: with fullHP 101 the limit is 50.5, so 50 hp gives true and 51 false.
// A missing base gives false.
bool Global::getBaseHpLess50(Camp camp) {
    const Tower* base = mainBase(camp);
    return base != nullptr && base->hp <= base->fullHP * 0.5;
}

int Global::getCampNum(Camp c) {
    return static_cast<int>(std::ranges::count(objectList, c, &GameObject::oldCamp));
}

int Global::getRandomLive(int id) {
    std::vector<int> ids;
    for (GameObject* unit : objectList) {
        const Role* hero = unit->asRole();
        if (hero != nullptr && !hero->isVirtual && hero->oldCamp == Camp::player && hero->id != id) {
            ids.push_back(hero->id);
        }
    }
    // The empty case is split off because the range would otherwise run from 0 to -1.
    return ids.empty() ? 0 : ids[GameUtil::randRange(0, static_cast<int>(ids.size()) - 1)];
}

std::vector<std::string> Global::getFileNames(std::span<const int> ids) {
    std::vector<std::string> names;
    for (const int id : ids) {
        // A name is pushed even when it is empty, so names[i] still belongs to ids[i].
        names.push_back(Common::getValue("class", id, "class"));
        if (names.back().empty()) log::missing("row", "class " + std::to_string(id));
    }
    return names;
}

}  // namespace vantor
