// The players of all zones, their gold and their heroes, in SQLite.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace vantor {

// A player's row number. It is public knowledge, unlike the player id.
using AccountId = std::int64_t;

struct Player {
    std::string name;
    int gold = 0;
};

struct OwnedHero {
    int id = 0;
    bool hasSuper = false;
    int wins = 0;
    int losses = 0;
    int bestTime = 0;  // the quickest win in seconds; 0 before the first
};

struct BattleReport {
    std::string order;  // the device's date and time
    int hero = 0;
    bool won = false;
    int gold = 0;
    int seconds = 0;
};

// Keeps what it is given and knows no game rule. Player ids and tokens are stored as digests only.
// Every other method is to be called inside `transact`; all throw std::runtime_error when the
// database fails.
class Accounts {
public:
    // Creates the folder and the database as needed, for the user alone.
    explicit Accounts(const std::filesystem::path& folder);
    ~Accounts();

    // Runs `work` alone; if it throws, none of its changes was made. Inside `commitTogether` its changes
    // are on disk once that commits, and otherwise on return.
    void transact(const std::function<void()>& work);
    // Runs `batch` as one transaction with one synced commit, which its calls of `transact` share, so
    // that a sync serves them all. Throws when the commit fails, and then none of their changes was made;
    // also when a failed `transact` could not be undone alone. Waits for another program's lock for
    // `lockPatience` in all.
    void commitTogether(const std::function<void()>& batch,
                        std::chrono::milliseconds lockPatience = std::chrono::seconds(5));

    AccountId create(int zone, const std::string& pid, const Player& player);
    std::optional<AccountId> find(int zone, const std::string& pid);
    Player player(AccountId account);
    void setGold(AccountId account, int gold);

    void setToken(AccountId account, const std::string& token);
    bool holdsToken(AccountId account, const std::string& token);

    std::vector<OwnedHero> heroes(AccountId account);
    std::optional<OwnedHero> hero(AccountId account, int id);
    void saveHero(AccountId account, const OwnedHero& hero);

    // False when this very report has been filed before.
    bool file(AccountId account, const BattleReport& report);

    // The connection itself, for a test that must make it fail where no SQL can.
    SQLite::Database& database() { return *db_; }

private:
    static int awaitLock(void* self, int attempt);

    std::recursive_mutex mutex_;  // `transact` takes it again inside `commitTogether`
    bool batchOpen_ = false;
    bool batchBroken_ = false;  // a failed `transact` left changes that only the whole batch can undo
    std::chrono::steady_clock::time_point lockDeadline_;
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace vantor
