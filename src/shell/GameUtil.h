// What the menus and the battle share for the whole run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class Reply;

enum class GameState { idle, busy };

// A hero that the account owns, as the zone server last described it.
struct HeroRecord {
    int type = 0;    // the hero's id
    int skills = 0;  // how many are unlocked
    int totalWin = 0, totalLose = 0;
    int bestTime = 0;  // seconds
};

// The screen's logical size, the busy flag, the account with its heroes, and the dice.
class GameUtil {
public:
    static constexpr int designWidth = 1136, designHeight = 640;
    static constexpr int sceneWidth = 6400, sceneHeight = 500;  // the battlefield
    static constexpr int heroCount = 24;                        // ids run from 1
    static constexpr int skillCount = 4;                        // the last is the super skill
    static constexpr const char* cver = "1.0";                  // client version

    static inline int gameWidth = designWidth, gameHeight = designHeight;
    static inline bool isAndroid = false;  // every other system counts as iOS

    // One flag, not a count: of busy bar, toast and dialog, whichever closes first clears it.
    static inline GameState gameState = GameState::idle;
    static bool busy() { return gameState == GameState::busy; }

    static inline std::string webHost;     // serves the zone list and takes the device report
    static inline std::string addUrl;      // base address of the chosen zone's server
    static inline std::string signKey;     // shared with the zone server
    static inline std::string fver = "0";  // data version in use
    static std::string webUrl() { return webHost + "/Vantor/vantor_zone.txt"; }

    static inline std::string account;
    static inline std::optional<std::string> pid;      // player id in the chosen zone
    static inline std::optional<std::string> token;    // of the last login
    static inline std::optional<std::string> idfaStr;  // the device's advertising identifier
    static inline int Gold = 0, Gem = 0;
    static inline std::vector<HeroRecord> heroList;

    static bool checkHeroUnlock(int id);
    // Whether the hero's super skill is unlocked.
    static bool checkHeroUnlockSkill(int id);
    // 0 for a hero that is not owned.
    static int getHeroWin(int id);
    static int getHeroLose(int id);
    static int getHeroTime(int id);
    // Each takes a hero record out of a reply, and ignores anything else. `heroUpdate` replaces the
    // record of a hero that is owned already.
    static void addHero(const Reply& hero);
    static void heroUpdate(const Reply& hero);

    // From `min` to `max`, both included; `min` when the range is empty by one.
    static int randRange(int min, int max);
    // True with `percent` chance.
    static bool rate(int percent);

    // Milliseconds since the Unix epoch.
    static std::string randTime();
    // "mm:ss", or "hh:mm:ss" from one hour on.
    static std::string getToTime(int seconds);

    static void reset();
};

}  // namespace vantor
