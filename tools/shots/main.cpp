// vantor-shots: plays through the game offscreen and keeps a picture of each screen, for the docs.
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "battle/FightActBar.h"
#include "battle/Refusal.h"
#include "battle/WinUI.h"
#include "g/Global.h"
#include "g/Role.h"
#include "g/SuperCG.h"
#include "g/Tower.h"
#include "shell/GameUtil.h"
#include "shell/UiUtil.h"
#include "shell/comp/MyImage.h"
#include "tools/harness/App.h"
#include "tools/sim/Arena.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Holds one running game and takes it from screen to screen. playThrough depends on its order, as
// each step starts from the screen that the last one left. roster covers the stage and does not
// clear it, so it comes after.
class Shots {
public:
    Shots(fs::path folder, std::uint64_t seed)
        : folder_(std::move(folder)), app_({.headless = {.seed = seed, .realGl = true}}) {}

    void playThrough(const BattleFlags::Teams& teams) {
        app_.awaitQuickStart();
        app_.run(1500);
        keep("logo");

        app_.logIn();
        app_.run(1500);
        keep("home");

        app_.press("image/s/skill_btn");
        app_.run(1200);
        keep("detail");
        app_.press("image/s/close");
        app_.awaitIdle();

        // As if the account owned the player's hero with its super skill.
        GameUtil::heroList.push_back({.type = teams[0], .skills = GameUtil::skillCount});
        app_.startBattle(teams);
        walkInto(4200, 20000);
        keep("battle");

        // Waits until refusalOf has nothing to object, since an order given earlier could be
        // turned down.
        await("the hero to take orders", [] { return !refusalOf(*Global::myhero, ""); });
        Global::myhero->addSP_Num(100);
        const auto* super = findInHud<FightActBar>()->skillButton(Slot::super);
        if (!super) throw std::runtime_error("the super skill is locked");
        app_.tap(*super);
        await("the cut-in", [] { return find<SuperCG>(UiUtil::mGpuStage->overlay()) != nullptr; });
        // Counted from the moment the cut-in is on the overlay, not from the tap, so the picture
        // catches it under way.
        app_.run(350);
        keep("cut-in");
        app_.run(3000);

        app_.press("image/ui/pause.png");
        app_.run(500);
        keep("pause");
        app_.press("image/ui/z2.png");

        // Forces the end of the battle, so the result picture does not depend on how the fight
        // would have gone.
        Global::baseList[3]->setToDead();
        await("the result panel", [] { return findInHud<WinUI>() != nullptr; });
        app_.run(2500);
        keep("result");
    }

    // The heroes' full-length pictures, eight to a row, named below.
    void roster() {
        Node& sheet = *platform().stage.root().place({});
        sheet.place<Shape>({})->fillRect({0, 0, 1136, 640}, {0x2b1a2e});
        constexpr double cellWidth = 142, cellHeight = 213;
        for (int id = 1; id <= GameUtil::heroCount; ++id) {
            // Integer division gives the row: id 10 goes to column 1, row 1, at (142, 213). Eight
            // cells fill the width of 1136, and three rows take 639 of the 640 in height, which is
            // room for 24 heroes.
            const Point cell{((id - 1) % 8) * cellWidth, ((id - 1) / 8) * cellHeight};
            const auto body = sheet.place<MyImage>(cell, ButtomCenterImg::bodyOf(id));
            pictures_.push_back(body);
        }
        // A picture has no width until it is loaded, and the scale below divides by it.
        await("the pictures", [&] {
            return std::ranges::all_of(pictures_, [](const auto& one) { return one->width() > 0; });
        });
        for (const auto& picture : pictures_) {
            const double scale = std::min(cellWidth / picture->width(), (cellHeight - 4) / picture->height());
            // Scaled first, because the offsets below need the size as shown. A picture of 200 by
            // 418 gets min(0.71, 0.5) = 0.5, becomes 100 by 209 and moves 21 to the right, with
            // its feet 4 above the cell's bottom edge.
            picture->setScale(scale);
            picture->x += (cellWidth - picture->width()) / 2;
            picture->y += cellHeight - 4 - picture->height();
        }
        app_.run(100);
        keep("roster");
    }

private:
    // Sends the player's hero toward `x`, and lets the battle run until it is there or the time is up.
    void walkInto(int x, double ms) {
        Role& hero = *Global::myhero;
        hero.gotoPos(x, toInt(hero.y));
        // Being within 200 of the goal is enough, so 4200 counts as reached at 4000. The test
        // works for a walk toward larger x. A timeout is accepted here, unlike in await, and the
        // battle is then pictured from wherever the hero stands.
        app_.runUntil([&] { return hero.x >= x - 200; }, ms);
        app_.run(1500);
    }

    // Throws after 20000 ms, so a screen that never comes ends the run with a message that names
    // it.
    void await(std::string_view what, const std::function<bool()>& done) {
        if (!app_.runUntil(done, 20000)) throw std::runtime_error("waited in vain for " + std::string(what));
    }

    void keep(const std::string& name) {
        const fs::path file = folder_ / (name + ".png");
        app_.saveScreenshot(file);
        fmt::print("{}\n", file.string());
    }

    fs::path folder_;
    App app_;
    std::vector<std::shared_ptr<MyImage>> pictures_;
};

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    std::filesystem::path folder = "docs/screens";
    std::uint64_t seed = 3;
    std::vector<int> teams{4, 1, 3, 16, 13, 9};
    CLI::App cli("Plays through the game offscreen and saves a picture of each screen.");
    cli.add_option("-o,--out", folder, "The folder of the pictures");
    cli.add_option("--seed", seed, "Of the battle");
    // Exactly six are demanded because the copy into Teams below checks no bounds.
    cli.add_option("--teams", teams, "Six hero ids: the player, two allies, three enemies")->expected(6);
    CLI11_PARSE(cli, argc, argv);

    try {
        std::filesystem::create_directories(folder);
        // Built inside the try, so a game that fails to start is reported like a step that fails.
        vantor::Shots shots(folder, seed);
        vantor::BattleFlags::Teams six{};
        std::ranges::copy(teams, six.begin());
        shots.playThrough(six);
        shots.roster();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "vantor-shots: {}\n", error.what());
        return 1;
    }
}
