// The battle's lists, its frame and its teardown.
#include "g/Global.h"

#include <algorithm>

#include "g/Clips.h"
#include "g/Magic.h"
#include "g/Monster.h"
#include "g/Tower.h"

namespace vantor {
namespace {

using SpawnPoints = std::array<Point, Global::waveSize>;
constexpr SpawnPoints playerSpawns{{{794, 308}, {721, 256}, {734, 493}, {882, 337}, {882, 412}, {804, 455}}};
constexpr SpawnPoints enemySpawns{
    {{5739, 338}, {5739, 388}, {5822, 282}, {5826, 438}, {5935, 249}, {5932, 490}}};

}  // namespace

void Global::redraw(const std::weak_ptr<HudPanel>& panel) {
    if (const auto shown = panel.lock()) shown->updateShow();
}

void Global::redraw(const std::weak_ptr<HudGauge>& gauge) {
    if (const auto shown = gauge.lock()) shown->drawBar();
}

// Index 0 marks a unit that was never listed: only then is it stored and numbered, the first as 1.
// A unit listed again keeps its number but goes to the end of `objectList`.
void Global::addObject(const std::shared_ptr<GameObject>& obj) {
    if (obj->index == 0) {
        units_.push_back(obj);
        obj->index = static_cast<int>(units_.size());
    }
    if (!std::exchange(obj->listed_, true)) objectList.push_back(obj.get());
    scene->addChild(obj);
}

void Global::removeFromList(GameObject& obj) {
    if (std::exchange(obj.listed_, false)) std::erase(objectList, &obj);
}

void Global::removeObject(GameObject& obj) {
    removeFromList(obj);
    discard(obj);
}

void Global::addBullet(const std::shared_ptr<GameObject>& obj) {
    bullets.push_back(obj);
    scene->addChild(obj);
}

// The erase may drop the last owner, so `obj` must not be touched after it.
void Global::removeBullet(GameObject& obj) {
    obj.removeFromParent();
    std::erase_if(bullets, [&](const auto& bullet) { return bullet.get() == &obj; });
}

void Global::removeAllbullet() {
    for (const auto& bullet : std::exchange(bullets, {})) discard(*bullet);
}

void Global::update() {
    if (!gamePause) {
        // Units leave and join the list during the walk. One that joins waits for the next frame.
        walk_ = objectList;
        for (GameObject* unit : walk_) {
            // An earlier unit may have unlisted this one during the walk; the pointer is still
            // good, as `units_` owns the unit.
            if (unit->listed_) unit->update();
        }
        // A projectile can only take itself out.
        for (std::size_t i = 0; i < bullets.size();) {
            // The copy keeps the projectile alive if it removes itself in `update`. The next one
            // has then slid into its place, so i advances only if this one is still there: when B
            // of A, B, C goes, C is updated next at place 1.
            const auto bullet = bullets[i];
            bullet->update();
            if (i < bullets.size() && bullets[i] == bullet) ++i;
        }
        if (!gameOver) checkBaseIsDead();
    }
    updateDepth();
}

void Global::updateDepth() {
    if (!scene) return;
    // At one y a building must not hide a unit, and units must not flicker.
    walk_ = objectList;
    // At equal y a building sorts before a unit, and two of a kind go by `index`, which is unique
    // among listed units, so the order stays the same from frame to frame.
    std::ranges::sort(walk_, [](const GameObject* a, const GameObject* b) {
        if (a->y != b->y) return a->y < b->y;
        return std::pair(b->isBuilding(), a->index) < std::pair(a->isBuilding(), b->index);
    });
    depthOrder_.assign(walk_.begin(), walk_.end());
    scene->sendToBack(depthOrder_);
}

const Tower* Global::mainBase(Camp camp) {
    const std::size_t place = camp == Camp::player ? 0 : 3;
    return place < baseList.size() ? baseList[place] : nullptr;
}

// If both bases fall in one frame, the player has lost. Setting `gameOver` keeps `update` from
// coming here again.
void Global::checkBaseIsDead() {
    const auto fell = [](const Tower* base) { return base != nullptr && base->isDead(); };
    const bool lost = fell(mainBase(Camp::player));
    if (!lost && !fell(mainBase(Camp::enemy))) return;
    removeAllbullet();
    allPlayWait();
    gameOver = true;
    gameWin = !lost;
    gamePassCGOver = true;
}

void Global::allPlayWait() {
    for (GameObject* unit : objectList) {
        if (Fighter* fighter = unit->asFighter()) fighter->setToWait();
    }
}

void Global::addMonsterWave(Camp camp, int num) {
    const SpawnPoints& spawns = camp == Camp::player ? playerSpawns : enemySpawns;
    // The clamp keeps `first` within the array: 8 gives six creeps, -1 gives none.
    for (const Point at : std::span(spawns).first(std::clamp(num, 0, waveSize))) {
        const auto creep = std::make_shared<Monster>(monsterTypes[static_cast<std::size_t>(camp)]);
        // Side and position come before `addObject`, since that sets the creep up.
        creep->oldCamp = creep->camp = camp;
        creep->moveTo(at);
        addObject(creep);
        scene->place<Magic>({at.x, at.y + 50}, "cloud", 1);
    }
}

void Global::GamePause(bool b) {
    for (GameObject* unit : objectList) unit->pause(b);
}

// A `num` of 25 floats as -25, and a negative one as a gain. With the point at y 400 the number
// starts at 270.
void Global::showBlood(Point at, int num, bool bj, NumberColor color) {
    const double left = toInt(at.x), feet = toInt(at.y);
    const auto number = std::make_shared<Blood>(toInt(-1.0 * num), toInt(left), toInt(feet - 250));
    number->color = color;
    number->bj = bj;
    number->moveTo({left, feet - 130});
    number->setScale(bj ? 4 : 3);
    scene->addChild(number);
}

// The layers go first, while `units_` still owns the units on them. The loop over `units_` then
// also reaches those that had left the field. `gameOver`, `gameWin` and `fightTime` keep their
// values here; `resetBattle` clears them.
void Global::dispose() {
    removeAllbullet();
    // Effects, numbers and bombs would otherwise go on, and reach for a battle that is gone.
    for (const NodePtr& layer : {std::move(scene), std::move(floor)}) {
        if (layer) layer->dispose();
    }
    for (const auto& unit : std::exchange(units_, {})) {
        unit->listed_ = false;
        unit->lockTarget = unit->hurtByWho = nullptr;
        discard(*unit);
    }
    myhero = nullptr;
    objectList.clear();
    baseList.clear();
    hurtList.clear();
    monsterTypes = {};
    gamePause = gamePassCGOver = inFighting = inViewMap = false;
    offX = 0;
    myMonLv = enMonLv = 1;
}

void resetBattle() {
    Global::dispose();
    Global::gameOver = Global::gameWin = false;
    Global::fightTime = 0;
    Global::zoom.reset();
    Global::tophead.reset();
    Global::headItem.reset();
    Global::reSetOffx = {};
}

}  // namespace vantor
