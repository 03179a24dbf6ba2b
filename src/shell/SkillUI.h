// The hero detail panel.
#pragma once

#include "platform/scene/Node.h"

namespace vantor {

// A skill's name and description on a dark box.
class SkillTip : public Node {
public:
    explicit SkillTip(const std::string& skillId);
};

// Covers the home screen with one hero's skills and record, and sells the hero's super skill.
class SkillUI : public Node {
public:
    // `unlocked` runs after a purchase.
    SkillUI(int heroId, Callback unlocked);

protected:
    void init() override;

private:
    NodePtr placeIcon(int slot, Point at);
    void placeLock();
    void placeRecord();
    void showGold();

    void tapIcon(int slot, PointerEvent& event);
    // False when the tap is left to show the tip.
    bool offerSuperSkill();
    void showTip(int slot);
    void closeTip();
    void goBuyHero();
    void showUnlocked();
    void goClose();

    int selectId;  // the hero
    Callback callBack;
    std::vector<std::string> skills_;  // ids, from slot 1
    int gold;                          // the super skill's price
    NodePtr panel_, superIcon_, lock_, goldDigits_, tip_;
};

}  // namespace vantor
