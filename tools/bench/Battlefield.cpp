#include "tools/bench/Battlefield.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "g/Global.h"
#include "g/Monster.h"
#include "g/Role.h"
#include "shell/UiUtil.h"
#include "shell/comp/MyImage.h"
#include "tools/harness/App.h"

namespace vantor {
namespace {

constexpr const char *pauseButton = "image/ui/pause.png", *quitButton = "image/ui/z1.png";

// The middle of the field, far from every building, and the ground on which units stand.
constexpr double middle = GameUtil::sceneWidth / 2.0;
constexpr double groundTop = 280, groundBottom = 470;
// Half the width of each side of the melee.
constexpr double meleeDepth = 320;
// Between the player's towers and the enemy's, out of view.
constexpr std::array awayCentres{1700.0, 4700.0};
constexpr double awayHalfWidth = 300;

// The `index`-th of `count` points of a side, in rows across the ground, from `near` to `far`.
Point spot(int index, int count, double near, double far) {
    constexpr int rows = 5;
    const int columns = std::max(1, (count + rows - 1) / rows);
    const double row = index % rows, column = index / rows;
    const double x = near + (far - near) * (column + 0.5) / columns;
    return {x, groundTop + (groundBottom - groundTop) * (row + 0.5) / rows};
}

void addCreep(Camp camp, Point at) {
    const auto creep = std::make_shared<Monster>(Global::monsterTypes[static_cast<std::size_t>(camp)]);
    creep->oldCamp = creep->camp = camp;
    creep->moveTo(at);
    Global::addObject(creep);
}

// Both sides face each other across `centre`, each in a band `depth` wide.
void addCreeps(int count, double centre, double depth) {
    const int perSide = count / 2;
    for (const Camp camp : {Camp::player, Camp::enemy}) {
        const int here = camp == Camp::player ? perSide : count - perSide;
        const double sign = camp == Camp::player ? -1 : 1;
        for (int i = 0; i < here; ++i)
            addCreep(camp, spot(i, here, centre + sign * 40, centre + sign * depth));
    }
}

bool inView(const GameObject& unit) {
    const double screenX = unit.x + Global::offX;
    return screenX >= 0 && screenX <= GameUtil::gameWidth;
}

int countAlive(bool wantInView) {
    return static_cast<int>(std::ranges::count_if(Global::objectList, [&](const GameObject* unit) {
        return !unit->isBuilding() && unit->isAlive() && inView(*unit) == wantInView;
    }));
}

}  // namespace

Battlefield::Battlefield(bool realGl) : Arena({.realGl = realGl}), realGl_(realGl) {}

void Battlefield::gather(const Crowd& crowd) {
    if (Global::myhero) leave();
    if (!startBattle(teams)) throw std::runtime_error("the battle could not be set up");
    runFrames(1);

    // The first waves, by their bases, make way for the crowd.
    for (GameObject* unit : std::vector(Global::objectList))
        if (unit->body == Body::creep) Global::removeObject(*unit);

    for (std::size_t slot = 0; slot < Global::hurtList.size(); ++slot) {
        const bool player = slot < 3;
        const int index = static_cast<int>(slot % 3);
        Role& hero = *Global::hurtList[slot];
        hero.moveTo(spot(index, 3, middle + (player ? -20 : 20), middle + (player ? -120 : 120)));
    }
    // The camera follows the player's hero, who stands in the middle.
    Global::myhero->moveTo({middle, (groundTop + groundBottom) / 2});
    addCreeps(crowd.creepsInView, middle, meleeDepth);
    const int firstCluster = crowd.creepsAway / 2;
    addCreeps(firstCluster, awayCentres[0], awayHalfWidth);
    addCreeps(crowd.creepsAway - firstCluster, awayCentres[1], awayHalfWidth);
    Global::reSetOffx();
    runFrames(1);
}

void Battlefield::leave() {
    press(pauseButton);
    press(quitButton);
    runFrames(1);
}

int Battlefield::aliveInView() {
    return countAlive(true);
}

int Battlefield::aliveAway() {
    return countAlive(false);
}

void Battlefield::showBackgroundsOnly() {
    Global::scene->visible = Global::floor->visible = false;
    // The foreground strip is the overlay's only layer made of loaded pictures.
    for (const NodePtr& layer : UiUtil::mGpuStage->overlay().children()) {
        const auto& parts = layer->children();
        layer->visible = !parts.empty() && std::ranges::all_of(parts, [](const NodePtr& part) {
            return dynamic_cast<const MyLoader*>(part.get()) != nullptr;
        });
    }
}

void Battlefield::render() {
    platform().stage.render(platform().renderer);
    if (realGl_) glFinish();
}

void Battlefield::frame() {
    runFrames(1);
    if (realGl_) glFinish();
}

void Battlefield::press(std::string_view picture) {
    const NodePtr button = App::shown(picture);
    if (!button) throw std::runtime_error(std::string(picture) + " is not on the screen");
    tap(*button);
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::ranges::sort(samples);
    const auto rank = static_cast<std::size_t>(std::lround(share * static_cast<double>(samples.size() - 1)));
    return samples[std::min(rank, samples.size() - 1)];
}

}  // namespace vantor
