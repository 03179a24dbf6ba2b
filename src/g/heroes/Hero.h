// The vocabulary in which the heroes' moves are written.
#pragma once

#include <string_view>
#include <vector>

#include "g/Bullet.h"
#include "g/Global.h"
#include "g/Role.h"
#include "g/Rules.h"

namespace vantor {

// What a hero class says of itself.
struct Identity {
    int id;
    const char* roleName;
    int atkCDTime, atkKeyNum;  // the table's interval replaces the first at set-up
};

// The frames of a clip, counted from 0, on which something happens.
using Keys = std::vector<int>;

enum class Rounding {
    down,       // of damage x rate / divisor
    up,         // of the same
    rateFirst,  // down, of damage x (rate / divisor)
};

// Which way the victim is set to drift in a bounce, this one or a later one.
enum class Drift { unchanged, away, toward };

// One hit. A blow of kind `fire` also writes the burn of its slot's cell, seconds:divisor.
struct Blow {
    Slot slot;
    int divisor = 1;  // for a move of several hits
    Rounding rounding = Rounding::down;
    Hurt kind = Hurt::Normal;
    int push = 0;              // takes the victim away from the hero, whichever side it is on
    bool pushesRight = false;  // on both sides alike, instead
    Drift drift = Drift::unchanged;
    bool timed = false;  // a creep suffers the status for the seconds of the slot's cell
    bool canCrit = true;
};

// One projectile. It is never critical, and hits whichever enemy it meets first.
struct Shot {
    Slot slot;
    const char* picture;
    int divisor = 1;
    int push = 0;
    Point from{0, -100};    // seen from the hero's feet
    double aimHeight = 50;  // above the target's
};

// One effect clip.
struct Effect {
    static constexpr int slow = 12;

    const char* timeline;
    double scale = 1;
    int fps = 24;
    bool facing = false;  // mirrored like the hero's clip
    Callback then;
};

// The steps from which every hero's five actions are put together: perform a clip, choose victims,
// strike, shoot, show an effect, dash. An action ends early, with its remaining keys, when its clip is
// replaced; a dash or an effect under way still takes its next step, unless the hero has died.
class Hero : public Role {
protected:
    explicit Hero(const Identity& identity);

    // A step of an action: nothing, or a member function with or without the clip.
    class Step {
    public:
        Step() = default;
        template <class H>
        Step(void (H::*method)(GAFMovieClip&))  // NOLINT(google-explicit-constructor)
            : call_([method](Hero& hero) { (static_cast<H&>(hero).*method)(*hero.mc); }) {}
        template <class H>
        Step(void (H::*method)())  // NOLINT(google-explicit-constructor)
            : call_([method](Hero& hero) { (static_cast<H&>(hero).*method)(); }) {}

        void operator()(Hero& hero) const {
            if (call_) call_(hero);
        }

    private:
        std::function<void(Hero&)> call_;
    };

    // Starts an action: the hero is busy, and plays the clip once.
    void perform(std::string_view action, Keys keys, Step onKey, Step onEnd);
    void perform(std::string_view action, Step onEnd) { perform(action, {}, {}, std::move(onEnd)); }
    // The next clip of an action, after a dash.
    void followUp(std::string_view action, Keys keys, Step onKey, Step onEnd);
    void setKeys(Keys keys, Step onKey);
    static bool isAtKey(const GAFMovieClip& clip, int key) { return clip.currentFrame() == key + 1; }

    // The end of a normal attack.
    void awaitNextAttack();
    // A skill's cooldown counts from its end.
    void skill_1_end() { endSkill(Slot::skill1); }
    void skill_2_end() { endSkill(Slot::skill2); }
    void skill_3_end() { endSkill(Slot::skill3); }
    void super_end() { setToFindAttack(); }

    // The lock while it lives, wherever it stands; else null.
    GameObject* livingLock() const {
        return lockTarget != nullptr && lockTarget->isAlive() ? lockTarget : nullptr;
    }
    // The same for a lock that is a hero or creep.
    Fighter* livingFighter() const { return livingLock() != nullptr ? lockTarget->asFighter() : nullptr; }
    // For a super that picks its own target: the nearest enemy in its reach, if any.
    void lockNearest();
    // In front, and within the vertical reach of the normal attack.
    Area lane() const { return {.maxDy = static_cast<double>(yRange), .frontal = true}; }
    // The same on both sides.
    Area wholeLane() const { return {.maxDy = static_cast<double>(yRange)}; }

    void strike(GameObject& victim, const Blow& blow);
    // Strikes the lock if it lives, and returns it; else null.
    GameObject* strikeLock(const Blow& blow);
    // Strikes the enemies within the reach of the blow's slot, and returns them.
    std::vector<GameObject*> strikeArea(const Area& area, const Blow& blow);
    // Knocks down everyone in the lane.
    void fellLane(Slot slot);
    // Launches a shot, which the caller may dress up further.
    Bullet& shoot(const GameObject& target, const Shot& shot);
    // One shot at each of the first three enemies within the reach of its slot.
    void volley(const Shot& shot);
    // Floats the lock and slides it away, unless it is a building.
    void floatAndPushLock();
    // Gives a creep the seconds of a slot's cell as the length of that status.
    void writeTime(GameObject& victim, Hurt status, Slot slot) const;

    // A slot's cell, as one number or as two with a colon between.
    int cellNumber(Slot slot) const { return toInt(skillActExt[slot]); }
    CellNumbers cellPair(Slot slot) const { return {skillActExt[slot], ":"}; }
    // Starts the buff of a slot's cell, percent:seconds, and returns its percentage.
    int startDefenceBuff(Slot slot);

    // On a unit, which it follows; on the scene, where it stays.
    void showOn(GameObject& unit, const Effect& effect, Point offset = {});
    void showAt(Point place, const Effect& effect);

    // These turn the clip alone, not `moveDir`.
    void turnClip(Dir dir) { mc->scaleX = sign(dir) * scaleNum; }
    Dir clipDir() const { return mc->scaleX < 0 ? Dir::left : Dir::right; }
    bool lockIsLeft() const { return lockTarget != nullptr && lockTarget->x < x; }
    void turnIfLockIsLeft();

    // Beside the lock, which must be set: `gap` short of it, or that far beyond it.
    Point shortOfLock(double gap) const { return {shortOf(*lockTarget, gap), lockTarget->y}; }
    Point pastLock(double gap) const { return shortOfLock(-gap); }
    void dash(Point to, Step then);
    // Holds the clip during the dash, and plays it on before the step.
    void dashHeld(Point to, Step then = {});
    enum class Turn { toLock, none };
    // A held dash up to the lock. Without a lock the step comes at once.
    void lunge(Turn turn, Step then = {});

    // Whether the computer answers a hit with that skill.
    bool canAnswerWith(Slot slot) const;

    double tranRate = 1;  // a factor of every blow

private:
    void playAction(std::string_view action, Keys keys, Step onKey, Step onEnd);
    void endSkill(Slot slot);
    void dashThen(Point to, Callback then);
    void show(Node& parent, Point at, const Effect& effect);
};

}  // namespace vantor
