/*
 * Builds the button row and turns its taps into purchases, healing and skills of `Global::myhero`.
 * The constructor lays out two upgrades, the heal button and the hero's skills, and gives each a
 * click handler that captures its own upgrade or button. A handler checks first and changes things
 * after: a refusal or a lack of silver shows a tip and costs nothing. `goUpdate` then redraws the
 * buttons whose `canDo` is false.
 */
#include "battle/FightActBar.h"

#include "battle/HeadItem.h"
#include "battle/Refusal.h"
#include "battle/Upgrades.h"
#include "g/Global.h"
#include "g/PopText.h"
#include "g/Role.h"
#include "platform/core/Strings.h"
#include "shell/Common.h"

namespace vantor {
namespace {

constexpr double buttonPitch = 110;
constexpr double barCornerRadius = 20;
constexpr Point priceOffset{20, 75};
constexpr int healCooldown = 3;  // seconds

// The label is a sibling of the button, not its child, so the button must already have a parent.
// Only x follows the button; y is the bare offset, as the buttons stand at y 0.
std::shared_ptr<NeedYin> placePrice(const Node& button, int price) {
    return button.parent()->place<NeedYin>({button.x + priceOffset.x, priceOffset.y}, price);
}

// Does not check the funds; the callers compare the price with the gold beforehand.
void pay(int silver) {
    Global::myhero->gold = toInt(static_cast<double>(Global::myhero->gold) - silver);
    Global::redraw(Global::tophead);
}

// Keeps a lock that is still good for that range, else takes the nearest enemy, heroes first.
void aim(Role& hero, int range) {
    // A reference to the hero's own field, so clearing or setting it here changes the hero's
    // target.
    GameObject*& lock = hero.lockTarget;
    if (!Global::checkObject(lock) || lock->isDead() || !hero.isWithin(range, *lock)) lock = nullptr;
    if (!lock) lock = Global::findNearHero(hero, range);
    if (!lock) lock = Global::findNearMonster(hero, range);
    if (lock) hero.moveDir = hero.dirTo(*lock);
}

}  // namespace

bool FightActBar::Upgrade::soldOut() const {
    // With a table length of 10, level 9 can still buy row 10, and level 10 is sold out.
    return cost->lv >= Common::getConfigLen(table);
}

int FightActBar::Upgrade::nextPrice() const {
    return toInt(Common::getValue(table, cost->lv + 1, "money"));
}

FightActBar::FightActBar(int heroId) : id(heroId) {
    const auto touchArea = place<Shape>({});
    // Invisible, but it catches the taps that fall between the buttons.
    touchArea->fillRoundRect({0, 0, 780, 110}, 2 * barCornerRadius, {.alpha = 0});
    touchArea->blocksPointer = true;

    addUpgrade(towers_, 0, "image/ui/up_ta.png", [] { upgradeBuildings(Camp::player); });
    addUpgrade(creeps_, buttonPitch, "image/ui/up_m.png", [] { upgradeCreeps(Camp::player); });

    // Must be the first `addButton` call, since `healButton` returns the front of the list.
    SkillCDItem& healing = addButton(SkillCDItem::healId, Slot::normal, healCooldown);
    healing.on().click = [this, &healing](PointerEvent&) { heal(healing); };
    placePrice(healing, Role::healPrice);

    addSkills();
}

void FightActBar::addUpgrade(Upgrade& upgrade, double left, const char* picture, void (*apply)()) {
    upgrade.button =
        place<MyImage>({left, 0}, picture, [this, &upgrade, apply](PointerEvent&) { buy(upgrade, apply); });
    upgrade.cost = placePrice(*upgrade.button, toInt(Common::getValue(upgrade.table, 2, "money")));
}

SkillCDItem& FightActBar::addButton(int skill, Slot slot, int cooldown) {
    // The upgrades take the first two places, so a slot of value 1 lies at 110 * 3 = 330.
    const auto button = place<SkillCDItem>({buttonPitch * (2 + static_cast<int>(slot)), 0}, skill);
    button->idx = slot;
    button->cdTime = cooldown;
    return *buttons_.emplace_back(button);
}

void FightActBar::addSkills() {
    const bool hasSuper = GameUtil::checkHeroUnlockSkill(id);
    const auto entries = split(Common::getValue("hero", id, "skills"), ",");
    // Without the super skill one entry fewer is allowed, which cuts the last one off a full list.
    const auto count = std::min<std::size_t>(entries.size(), GameUtil::skillCount - (hasSuper ? 0 : 1));
    for (std::size_t i = 0; i < count; ++i) {
        const int cooldown = toInt(Common::getValue("skill", entries[i], "cd"));
        SkillCDItem& button = addButton(toInt(entries[i]), static_cast<Slot>(i + 1), cooldown);
        button.on().click = [this, &button](PointerEvent&) { cast(button); };
    }

    const auto gauge = place<HeadItem>({655, 80});
    gauge->visible = hasSuper;
    Global::headItem = gauge;
}

const SkillCDItem* FightActBar::skillButton(Slot slot) const {
    const auto found = std::ranges::find(buttons_, slot, &SkillCDItem::idx);
    return found == buttons_.end() ? nullptr : found->get();
}

void FightActBar::goUpdate() {
    for (const auto& button : buttons_)
        if (!button->canDo) button->updateShow();
}

void FightActBar::buy(Upgrade& upgrade, void (*apply)()) {
    if (upgrade.soldOut()) return;
    // Read before the level rises, as `nextPrice` depends on `cost->lv`. After `++label.lv` the
    // same call gives the price of the following level.
    const int price = upgrade.nextPrice();
    if (Global::myhero->gold < price) return tip(*upgrade.button, "银币不足" + std::to_string(price));

    apply();
    pay(price);
    NeedYin& label = *upgrade.cost;
    ++label.lv;
    label.num = upgrade.nextPrice();
    label.updateShow();
    label.visible = !upgrade.soldOut();
}

void FightActBar::heal(SkillCDItem& button) {
    if (!button.canDo) return;
    if (Global::myhero->gold < Role::healPrice) return tip(button, "银币不足50哦");
    button.doAction();
    pay(Role::healPrice);
    Global::myhero->addHpNum(Role::healAmount);
}

void FightActBar::cast(SkillCDItem& button) {
    Role& hero = *Global::myhero;
    if (const char* refusal = refusalOf(hero, "已经死了哦")) return tip(button, refusal);

    const bool isSuper = button.idx == Slot::super;
    if (!isSuper) {
        if (!button.canDo) return;
        button.doAction();
    }
    aim(hero, hero.rangeOf(button.idx));
    // The super skill skips the cooldown and is paid from `sp` instead: it needs a full gauge and
    // empties it.
    if (isSuper) {
        if (hero.sp < Role::fullSP) return;
        hero.sp = 0;
        Global::redraw(Global::headItem);
    }
    hero.doAction(button.idx);
}

void FightActBar::tip(const Node& button, std::string text) {
    place<PopText>(button.position(), std::move(text));
}

}  // namespace vantor
