/*
 * Fixes the reward at construction, draws the result panel around it, and sends the same figure to
 * the server. The report is tried in `init` and again on each tick for as long as the game is
 * busy, and `reported_` lets it through only once. The reply's hero data goes to
 * `GameUtil::heroUpdate`.
 */
#include "battle/WinUI.h"

#include <fmt/chrono.h>

#include "g/Global.h"
#include "g/Role.h"
#include "platform/Platform.h"
#include "shell/GameSound.h"
#include "shell/Net.h"
#include "shell/UiUtil.h"
#include "shell/comp/EmbedRes.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MyScroll.h"
#include "shell/comp/NumImage.h"
#include "shell/comp/Panel.h"

namespace vantor {
namespace {

constexpr int goldForWin = 500, goldPerKillInWin = 100, goldPerKillInLoss = 50;
constexpr int tilePitch = 150;

// Three kills pay 3 * 100 + 500 = 800 in a win and 3 * 50 = 150 in a loss. A loss without kills
// pays nothing.
int reward() {
    const int kills = Global::myhero->killHero;
    return Global::gameWin ? kills * goldPerKillInWin + goldForWin : kills * goldPerKillInLoss;
}

// A column for each side, as the heroes stand now.
void placeHeroes(Node& panel) {
    const auto list = panel.place<MyScroll>({30, 30}, 744, 450);
    // Each side counts its own rows, so both columns fill from the top without gaps, however the
    // sides are mixed in the list.
    int left = 0, right = 0;
    for (const Role* hero : Global::hurtList) {
        const bool ours = hero->camp == Camp::player;
        const int row = ours ? left++ : right++;
        list->content().place<HurtItem>({ours ? 35.0 : 490.0, 5.0 + tilePitch * row}, *hero);
    }
    // The longer column sets the scroll length: five rows against three give 5 * 150 + 80 = 830.
    list->resetScorllArean(std::max(left, right) * tilePitch + 80);
}

// The local date and time, without separators or leading zeros.
std::string orderNumber() {
    const std::tm at = fmt::localtime(std::chrono::system_clock::to_time_t(platform().loop.date()));
    // `std::tm` counts years from 1900 and months from 0, hence the two additions.
    return fmt::format("{}{}{}{}{}{}", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min,
                       at.tm_sec);
}

}  // namespace

HurtItem::HurtItem(const Role& role) {
    const auto head = place<MyImage>({}, "image/r_head/b" + std::to_string(role.id) + ".png");
    if (role.camp == Camp::enemy) {
        // A scale of -1 flips the head to the left of its own x, so x moves right to bring it back
        // over the item.
        head->x = 130;
        head->scaleX = -1;
    }
    place<MyImage>({0, 75}, "image/ui/win/z_04.png");
    place<NumImage>({57, 87}, role.killHero, "f_");
    place<NumImage>({70, 118}, role.deadNum, "f_");
}

WinUI::WinUI(Callback callBack) : gold(reward()) {
    placeDimLayer(*this, 0.3);
    const auto panel = place(centred({748, 531}));
    panel->place<MyImage>({}, EmbedRes::backImg3);
    panel->place<ButtomCenterImg>({360, 460}, ButtomCenterImg::bodyOf(Global::myhero->id));
    placeCloseButton(*panel, std::move(callBack));

    // One word names both the picture and the sound, so the two can't disagree.
    const std::string outcome = Global::gameWin ? "win" : "lose";
    panel->place<MyImage>({190, -50}, "image/ui/win/" + outcome + ".png");
    GameSound::playEffSound(outcome);

    placeHeroes(*panel);
    panel->place<MyImage>({215, 370}, "image/ui/win/z_24.png");
    panel->place<MyImage>({265, 390}, "image/ui/gold.png");
    panel->place<NumImage>({315, 395}, gold, "i_");
    panel->place<NumTimeImage>({315, 475}, Global::fightTime, "h_");
}

void WinUI::init() {
    UiUtil::mGpuStage->ticker().add(*this);
    sendWin();
}

void WinUI::advanceTime(double /*seconds*/) {
    sendWin();
}

void WinUI::sendWin() {
    // A busy game returns before the flag is set, which leaves the next tick free to try again.
    if (reported_ || GameUtil::busy()) return;
    // Set before the call and not in the reply, so that ticks passing while the answer is awaited
    // send nothing more.
    reported_ = true;
    Net::call({{"m", "show"},
               {"sid", "3"},
               {"win", Global::gameWin ? "1" : "0"},
               {"gold", std::to_string(gold)},
               {"time", std::to_string(Global::fightTime)},
               {"htype", std::to_string(Global::teams[0])},
               {"order", orderNumber()}},
              [](const Reply& reply) { GameUtil::heroUpdate(reply["hero"]); });
}

}  // namespace vantor
