#include "shell/SkillUI.h"

#include <fmt/core.h>

#include "platform/core/Numbers.h"
#include "platform/core/Strings.h"
#include "platform/scene/Shape.h"
#include "shell/AlertUI.h"
#include "shell/Common.h"
#include "shell/DialogUI.h"
#include "shell/GameSound.h"
#include "shell/GameUtil.h"
#include "shell/Net.h"
#include "shell/UiUtil.h"
#include "shell/comp/ColorFilter.h"
#include "shell/comp/EmbedRes.h"
#include "shell/comp/MyImage.h"
#include "shell/comp/MyText.h"
#include "shell/comp/NumImage.h"
#include "shell/comp/Panel.h"

namespace vantor {

namespace {

constexpr int superSlot = GameUtil::skillCount;

// Always four ids, with 0 for any that the table lacks.
std::vector<std::string> skillsOf(int heroId) {
    auto skills = split(Common::getValue("hero", heroId, "skills"), ",");
    skills.resize(GameUtil::skillCount);
    for (std::string& id : skills) id = std::to_string(toInt(id));
    return skills;
}

}  // namespace

SkillTip::SkillTip(const std::string& skillId) {
    place<Shape>({})->fillRoundRect({0, 0, 420, 120}, 20, {.alpha = 0.7});
    const auto text = place<MyText>({5, 5}, 400, 200, 20, yellowText);
    text->pointerEnabled = false;
    if (const Row* skill = Common::getObject("skill", "type", skillId, "level", "1"))
        text->setText(skill->get("name") + ":\n  " + skill->get("info"));
}

SkillUI::SkillUI(int heroId, Callback unlocked)
    : selectId(heroId),
      callBack(std::move(unlocked)),
      skills_(skillsOf(heroId)),
      gold(Common::getPrice("skill", skills_.back())) {}

void SkillUI::init() {
    placeDimLayer(*this, 0.6);
    GameSound::talk(Common::getValue("dubbing", selectId, "rune"));
    on().click = [this](PointerEvent&) { closeTip(); };

    panel_ = place(centred({757, 502}));
    panel_->y = std::max(panel_->y, 0.0);
    panel_->place<MyImage>({}, EmbedRes::backImg2);
    slideTo(*panel_->place<ButtomCenterImg>({110, 460}, ButtomCenterImg::bodyOf(selectId)), 210);
    panel_->place<MyImage>({350, 20}, "image/ui/skill_1.png");
    placeCloseButton(*panel_, [this] { goClose(); });
    panel_->place<MyImage>({30, 330}, "image/ui/ui_18.png");
    panel_->place<MyImage>({73, 365}, "image/ui/gold.png");

    superIcon_ = placeIcon(superSlot, {464, 190});
    superIcon_->setScale(1.2);
    placeIcon(2, {606, 200});
    placeIcon(3, {464, 325});
    placeIcon(1, {606, 325});
    placeLock();
    placeRecord();
    showGold();
}

NodePtr SkillUI::placeIcon(int slot, Point at) {
    return panel_->place<MyImage>(at, fmt::format("image/skill/{}.png", skills_[slot - 1]),
                                  [this, slot](PointerEvent& event) { tapIcon(slot, event); });
}

void SkillUI::placeLock() {
    lock_ = panel_->place({});
    if (GameUtil::checkHeroUnlockSkill(selectId)) return;
    superIcon_->setFilter(ColorFilter::setGrayscale());
    // The lock and the coin pass taps on to the icon; the price takes them, as the panel does.
    lock_->place<MyImage>({504, 215}, "image/ui/lock.png")->pointerEnabled = false;
    lock_->place<MyImage>({480, 260}, "image/ui/gold2.png")->pointerEnabled = false;
    lock_->place<NumImage>({510, 275}, gold, "e_", NumImage::priceOffset);
}

void SkillUI::placeRecord() {
    const int wins = GameUtil::getHeroWin(selectId), losses = GameUtil::getHeroLose(selectId);
    panel_->place<WinAndLoseImage>({550, 53}, fmt::format("{}w/{}l", wins, losses));
    panel_->place<NumTimeImage>({485, 130}, GameUtil::getHeroTime(selectId), "h_");
}

void SkillUI::showGold() {
    if (goldDigits_) goldDigits_->removeFromParent();
    goldDigits_ = panel_->place<NumImage>({120, 376}, GameUtil::Gold, "i_");
}

void SkillUI::tapIcon(int slot, PointerEvent& event) {
    if (slot == superSlot && offerSuperSkill()) return;
    event.stopPropagation();  // the panel would close the tip again
    showTip(slot);
}

bool SkillUI::offerSuperSkill() {
    if (!GameUtil::checkHeroUnlock(selectId)) {
        AlertUI::show("对不起,该英雄还没有解锁哦.");
        return true;
    }
    if (GameUtil::checkHeroUnlockSkill(selectId) || GameUtil::Gold < gold) return false;
    // The icons work while the game is busy, but a second offer beside an open one could be paid twice.
    if (!UiUtil::awaitsAnswer()) DialogUI::confirm(guard(&SkillUI::goBuyHero));
    return true;
}

void SkillUI::showTip(int slot) {
    GameSound::talk(fmt::format("{}_skill{}", selectId, slot));
    closeTip();
    tip_ = place<SkillTip>({240, 180}, skills_[slot - 1]);
}

void SkillUI::closeTip() {
    if (tip_) tip_->removeFromParent();
    tip_.reset();
}

void SkillUI::goBuyHero() {
    const Callback showBought = guard(&SkillUI::showUnlocked);
    Net::call({{"m", "show"}, {"sid", "2"}, {"htype", std::to_string(selectId)}, {"stype", skills_.back()}},
              [showBought](const Reply& reply) {
                  GameUtil::heroUpdate(reply["hero"]);
                  showBought();
              });
}

void SkillUI::showUnlocked() {
    GameSound::playEffSound("task");
    lock_->removeChildren();
    superIcon_->setFilter(std::nullopt);
    showGold();
    callBack();
}

void SkillUI::goClose() {
    GameSound::playClick();
    removeFromParent();
}

}  // namespace vantor
