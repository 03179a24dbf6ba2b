// What heroes and creeps have in common.
#pragma once

#include "anim/GAFMovieClip.h"
#include "g/Unit.h"

namespace vantor {

// A unit that walks, plays action clips and suffers statuses. Heroes and creeps differ in when a
// status takes hold and for how long; how it then shows and runs out is the same, and is here.
//
// The dead stay dead: every operation that would change a fighter's state or clip leaves a dead one
// alone.
class Fighter : public Unit {
public:
    std::string roleName;  // its timelines are named roleName_action
    NodePtr allMC;         // holds the body, so that flipping it leaves bar and markers alone
    ClipPtr mc;            // the body's clip; never null once set up
    std::string hurtStr;   // the action that `mc` shows
    double scaleN = 1;     // a creep's size
    double scaleNum = 1;   // a hero's size

    int kind = 0;                       // the row of its own sounds and voices
    int atkTime = 0, atkCDTime = 1000;  // the last normal attack, and the interval between two
    int atkKeyNum = 0;                  // the frame on which a creep's attack lands
    double rota = 0;                    // heading, in radians
    double speedX = 0, speedY = 0;

    void change_MC(std::string_view str) override;
    void pause(bool b) override;

    // Frozen, knocked down or floating.
    bool isDisabled() const {
        return state == State::ice || state == State::daodi || state == State::floated;
    }

    void setToWait();
    // Decides what to do next.
    virtual void setToFindAttack() = 0;
    virtual void setToDead() = 0;

    virtual void setNormalHurt(int dis) = 0;
    virtual void setFukong() = 0;
    virtual void setToDaodi() = 0;
    virtual void setInIce() = 0;
    virtual void setInFire() = 0;
    virtual void setXuanYun() = 0;
    // The charmer changes `camp` first.
    virtual void setControlled() = 0;
    // The bounce.
    void setToFanTan();
    void setNotInFire();
    // Removes the stars; the stun itself runs on.
    void setNotXuanYUn();
    void setNotControlled();

    // A grab: `carrier` holds this fighter still and moves it, until it is put down on `groundY`.
    void seize(const GameObject& carrier, double groundY);
    bool isCarriedBy(const GameObject& carrier) const { return carrier_ == &carrier; }
    // Ends a grab, if there is one: upright, on the ground, in whatever state it is.
    void putDown();
    void setUpsideDown(bool upsideDown);

    // Every column of table "sound" that an action plays from.
    static std::vector<std::string> soundColumns();

protected:
    static constexpr int fieldTop = 250;     // the least y of the walkable ground
    static constexpr int arrivalRange = 10;  // around a walk target
    static constexpr int approachGap = 50;   // kept from a target

    enum class Moment { cast = 1, hit, kill };

    // The interval between normal attacks that a row of "hero" or "monster" gives.
    static int attackInterval(const Row& row);
    // The column of table "sound" for a moment of an action.
    static std::string soundColumn(Slot slot, Moment moment);
    // The sound that the last attacker's action makes.
    void playAttackerSound(Moment moment) const;
    void playDeathSound() const;

    void addBody();
    // Takes the body's clip away and plays `timeline` in `parent` instead.
    void replaceClip(std::string_view timeline, Node& parent);
    // The clip's scaleX that makes the art look that way.
    virtual double clipScale(Dir dir) const = 0;
    void face(Dir dir);
    // Stops the clip until `resumeClip`, even through the end of a pause, which plays a plain stop on:
    // the frames after it wait for the dash or the flight to end. Seiya's "skill3", which has no keys and
    // outlasts his flight, would otherwise crouch and smash in the air, and again at touch-down.
    void holdClip();
    void resumeClip();
    double barHeight() const override;

    bool canReach(const GameObject& target) const {
        return isWithin(atkRange, target) && isLevelWith(target, yRange);
    }
    // Turns to a target, to attack it.
    void lockOn(GameObject& target);
    void setWalkTarget(Point to);
    Point walkTarget() const { return {static_cast<double>(targetX), static_cast<double>(targetY)}; }
    // The x that lies `gap` short of `target`, seen from here.
    double shortOf(const GameObject& target, double gap) const {
        return target.x - sign(dirTo(target)) * gap;
    }
    Dir dirToWalkTarget() const { return targetX > x ? Dir::right : Dir::left; }
    // Sets heading and speeds for the walk target.
    void aimWalk();
    // One frame's walk; true when it ends within `range` of the walk target.
    bool stepToWithin(double range);
    bool hasWaited() const;
    // Kills every tween that moves this fighter.
    virtual void haltMotion();

    void react(Hurt d, int dis);
    void pushBy(int dis);
    // Plays the hurt clip once.
    void flinch();
    // The hurt clip has ended, and no attack is waiting to go on.
    virtual void recoverFromFlinch() { setToFindAttack(); }
    // A wait, float, freeze or knock-down starts now.
    void enter(State timed, std::string_view action);
    void knockDown(std::string_view action);
    // Walks on as before once the float, freeze or knock-down has lasted that long.
    void recoverAfter(int durationMs);

    void defaultBurn();
    void startBurn();
    void checkFireTime();
    // One tick of a burn.
    virtual void losehp_InFire();

    void defaultStun();
    void startStun();
    // Ends a stun whose time is over.
    void XuanYun();

    void startCharm();
    void checkCharmTime();
    void checkWeakenTime();

    // The last steps of every death: state, markers and bar.
    void lieDead();

private:
    void showMarker(ClipPtr& marker, std::string_view timeline);

    ClipPtr firelMC, ctrlMC, starMC;  // the markers of burn, charm and stun
    bool clipHeld_ = false;
    const GameObject* carrier_ = nullptr;
    double groundY_ = 0;
};

}  // namespace vantor
