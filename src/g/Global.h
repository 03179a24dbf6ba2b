// The one battle.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "anim/BundleCache.h"
#include "g/Blood.h"
#include "g/GameObject.h"
#include "g/Hud.h"
#include "shell/BattleScreen.h"
#include "shell/GameUtil.h"

namespace vantor {

class Tower;

// The lists of units and projectiles, the battle's flags and layers, and the queries that every unit
// asks. The battle screen fills it, calls `update` once a frame and `dispose` at the teardown.
//
// It owns every unit from `addObject` until `dispose`, also one that has died or been removed. So a
// plain pointer to a unit is good for the whole battle, and for no longer.
struct Global : BattleFlags, BundleCache {
    static constexpr Point base_1_Pos{500, 400}, base_2_Pos{GameUtil::sceneWidth - 500, 400};
    static constexpr int waveSize = 6;

    static inline Role* myhero = nullptr;               // the player's hero
    static inline std::vector<GameObject*> objectList;  // the units in play, in the order of listing
    static inline std::vector<std::shared_ptr<GameObject>> bullets;
    static inline std::vector<Tower*> baseList;  // the player's base and two towers, then the enemy's
    static inline std::vector<Role*> hurtList;   // the six heroes, in team order

    static inline std::array<int, 2> monsterTypes{};  // the creeps' rows: the player's, the enemy's
    static inline int myMonLv = 1, enMonLv = 1;       // the creeps' levels

    static inline bool gameOver = false;        // ended, or being left
    static inline bool gameWin = false;         // the enemy's base fell
    static inline bool gamePassCGOver = false;  // either base fell
    static inline bool gamePause = false;
    static inline bool inViewMap = false;  // the minimap has the camera
    static inline int fightTime = 0;       // seconds, once it has ended

    static inline NodePtr floor;  // corpses and ground effects
    static inline NodePtr scene;  // units, projectiles, effects and numbers, above the floor
    static inline int offX = 0;   // a screen x is a scene x plus this

    // Any of these may be absent or gone.
    static inline std::weak_ptr<HudPanel> zoom;      // the minimap
    static inline std::weak_ptr<HudPanel> tophead;   // the player's panel
    static inline std::weak_ptr<HudGauge> headItem;  // the energy gauge
    static inline Callback reSetOffx;                // centres the camera on the player's hero

    static void redraw(const std::weak_ptr<HudPanel>& panel);
    static void redraw(const std::weak_ptr<HudGauge>& gauge);

    // Lists a unit and puts it on top of `scene`, which sets it up.
    static void addObject(const std::shared_ptr<GameObject>& obj);
    static void addObjectToHurtList(Role& obj) { hurtList.push_back(&obj); }
    // Whether it is listed; false for null.
    static bool checkObject(const GameObject* obj) { return obj != nullptr && obj->listed_; }
    // It stays on its layer.
    static void removeFromList(GameObject& obj);
    // Unlists it, disposes it and takes it from its layer.
    static void removeObject(GameObject& obj);
    static void addBullet(const std::shared_ptr<GameObject>& obj);
    static void removeBullet(GameObject& obj);
    static void removeAllbullet();

    static constexpr Point homeOf(Camp camp) { return camp == Camp::enemy ? base_2_Pos : base_1_Pos; }
    static double getDistance(const GameObject& a, const GameObject& b);
    // The nearest enemy within `dis` that is not dead, or null: of any kind unless it floats; a hero;
    // of any kind.
    static GameObject* findNearMonster(const GameObject& r, int dis);
    static GameObject* findNearHero(const GameObject& r, int dis);
    static GameObject* findNearRole(const GameObject& m, int dis);
    // The first enemy of the list within both reaches, dying or not.
    static GameObject* findNearObject_Yrange(const GameObject& m, int dis, int yRange);
    static bool checkHaveTarget(const GameObject& r, int dis);
    // How many units born on the other side stand near that side's base.
    static int getEmenyNum(Camp camp);
    static bool getBaseHpLess50(Camp camp);
    // How many listed units were born on that side.
    static int getCampNum(Camp c);
    // The id of a random living hero of the player's side other than `id`; 0 when there is none.
    static int getRandomLive(int id);
    // The class name of each hero id; empty for one that table "class" lacks.
    static std::vector<std::string> getFileNames(std::span<const int> ids);

    static void update();
    static void updateDepth();
    static void checkBaseIsDead();
    static void allPlayWait();
    static void addMonsterWave(Camp camp, int num);
    static void GamePause(bool b);
    // Floats the number -`num` above a point.
    static void showBlood(Point at, int num, bool bj, NumberColor color);

    // Frees every unit, `myhero` included. The teams, the result and the bundle cache stay.
    static void dispose();

private:
    static const Tower* mainBase(Camp camp);

    static inline std::vector<std::shared_ptr<GameObject>> units_;
    // Kept between frames only for their room.
    static inline std::vector<GameObject*> walk_;
    static inline std::vector<Node*> depthOrder_;
};

// Puts this layer's static state back as it is in a fresh app. Call it while the platform lives.
void resetBattle();

}  // namespace vantor
