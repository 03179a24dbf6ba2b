/*
 * Stores players, heroes and filed battles through one SQLite connection and groups the changes
 * into transactions. commitTogether opens the transaction, and each transact inside it runs its
 * work in a savepoint, so one failed command is undone while the others stay. A transact outside a
 * batch opens a batch of one for itself. The query methods take no lock of their own and rely on
 * the mutex that transact holds.
 */
#include "server/Accounts.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <sha2.h>
#include <sqlite3.h>

#include <algorithm>
#include <thread>

#include "platform/files/Files.h"

namespace vantor {
namespace {

// Two copies of the game, or a backup, may share one database.
constexpr auto kLockPatience = std::chrono::seconds(5);

// An order alone does not tell battles apart: without leading zeros, 1:11:05 and 11:01:05 are one text.
constexpr const char* kSchema = R"(
    PRAGMA synchronous = EXTRA;
    PRAGMA foreign_keys = ON;
    CREATE TABLE IF NOT EXISTS player (
        account      INTEGER PRIMARY KEY,
        zone         INTEGER NOT NULL,
        pid_digest   TEXT NOT NULL UNIQUE,
        token_digest TEXT,
        name         TEXT NOT NULL,
        gold         INTEGER NOT NULL CHECK (gold >= 0));
    CREATE TABLE IF NOT EXISTS hero (
        account      INTEGER NOT NULL REFERENCES player,
        id           INTEGER NOT NULL,
        has_super    INTEGER NOT NULL,
        wins         INTEGER NOT NULL,
        losses       INTEGER NOT NULL,
        best_time    INTEGER NOT NULL,
        PRIMARY KEY (account, id)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS battle (
        account      INTEGER NOT NULL REFERENCES player,
        order_text   TEXT NOT NULL,
        hero         INTEGER NOT NULL,
        won          INTEGER NOT NULL,
        gold         INTEGER NOT NULL,
        seconds      INTEGER NOT NULL,
        PRIMARY KEY (account, order_text, hero, won, gold, seconds)) WITHOUT ROWID;
)";

// The secrets are long and random, so they need neither salt nor a slow hash.
std::string digest(const std::string& secret) {
    char hex[SHA256_DIGEST_STRING_LENGTH];
    return SHA256Data(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size(), hex);
}

SQLite::Statement sql(SQLite::Database& db, const char* text, const auto&... parameters) {
    SQLite::Statement statement(db, text);
    SQLite::bind(statement, parameters...);
    return statement;
}

}  // namespace

Accounts::Accounts(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    makePrivateFolder(folder);
    const auto file = folder / "accounts.db";
    db_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    sqlite3_busy_handler(db_->getHandle(), awaitLock, this);
    // Set before the schema runs, which may meet another program's lock: at its default the
    // deadline would already have passed, and awaitLock would give up at its first call.
    lockDeadline_ = std::chrono::steady_clock::now() + kLockPatience;
    db_->exec(kSchema);
}

// Until the deadline, however many statements wait, so that a batch gives up on a lock in time.
int Accounts::awaitLock(void* self, int attempt) {
    // Zero tells SQLite to stop waiting, and the statement fails as busy. Attempts count from 0,
    // so the pauses are 1, 2, 3 ms and so on, up to 10 ms each.
    if (std::chrono::steady_clock::now() >= static_cast<Accounts*>(self)->lockDeadline_) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(attempt + 1, 10)));
    return 1;
}

Accounts::~Accounts() = default;

void Accounts::transact(const std::function<void()>& work) {
    const std::lock_guard lock(mutex_);
    if (!batchOpen_) return commitTogether([&] { transact(work); });
    // Some failures, such as a full disk, roll the whole batch back. What comes after must then not be
    // committed on its own.
    if (sqlite3_get_autocommit(db_->getHandle())) throw std::runtime_error("the transaction was rolled back");
    if (batchBroken_) throw std::runtime_error("an earlier command could not be undone");
    db_->exec("SAVEPOINT work");
    try {
        work();
    } catch (...) {
        // With autocommit back on, SQLite has already ended the transaction and the savepoint with
        // it, so there is nothing left to roll back to.
        if (!sqlite3_get_autocommit(db_->getHandle())) {
            try {
                // ROLLBACK TO undoes the changes but keeps the savepoint open, so it must be
                // released as well.
                db_->exec("ROLLBACK TO work; RELEASE work");
            } catch (...) {
                // Its changes are still in the transaction, and must not be committed with the rest.
                batchBroken_ = true;
                throw;
            }
        }
        throw;
    }
    try {
        db_->exec("RELEASE work");
    } catch (...) {
        // Kept in the transaction, yet the command would be answered that nothing was stored.
        batchBroken_ = true;
        throw;
    }
}

// The batch may catch what a transact throws and go on, and the rest is still committed; an
// exception that leaves the batch undoes everything. Not to be called from inside a batch, as
// SQLite refuses to begin a transaction within another.
void Accounts::commitTogether(const std::function<void()>& batch, std::chrono::milliseconds lockPatience) {
    const std::lock_guard lock(mutex_);
    // Counted from when the mutex is held, so that waiting for another thread's batch uses up none
    // of the patience.
    lockDeadline_ = std::chrono::steady_clock::now() + lockPatience;
    // IMMEDIATE takes the write lock at the start, so a batch does not do its work only to find
    // the lock taken. Unless commit succeeds, the destructor rolls back.
    SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
    batchOpen_ = true;
    batchBroken_ = false;
    try {
        batch();
    } catch (...) {
        batchOpen_ = false;
        throw;
    }
    batchOpen_ = false;
    if (batchBroken_) throw std::runtime_error("a failed command could not be undone alone");
    transaction.commit();
}

// A pid that is already stored, in whatever zone, breaks the UNIQUE rule and throws, as does
// negative gold. The token stays NULL until setToken.
AccountId Accounts::create(int zone, const std::string& pid, const Player& player) {
    sql(*db_, "INSERT INTO player (zone, pid_digest, name, gold) VALUES (?, ?, ?, ?)", zone, digest(pid),
        player.name, player.gold)
        .exec();
    return db_->getLastInsertRowid();
}

std::optional<AccountId> Accounts::find(int zone, const std::string& pid) {
    auto row = sql(*db_, "SELECT account FROM player WHERE zone = ? AND pid_digest = ?", zone, digest(pid));
    if (!row.executeStep()) return std::nullopt;
    return row.getColumn(0).getInt64();
}

// The account must exist: without a row, getColumn throws.
Player Accounts::player(AccountId account) {
    auto row = sql(*db_, "SELECT name, gold FROM player WHERE account = ?", account);
    row.executeStep();
    return {row.getColumn("name").getString(), row.getColumn("gold").getInt()};
}

void Accounts::setGold(AccountId account, int gold) {
    sql(*db_, "UPDATE player SET gold = ? WHERE account = ?", gold, account).exec();
}

void Accounts::setToken(AccountId account, const std::string& token) {
    sql(*db_, "UPDATE player SET token_digest = ? WHERE account = ?", digest(token), account).exec();
}

// An account whose token was never set matches nothing, since comparing NULL with a digest is not
// true in SQL.
bool Accounts::holdsToken(AccountId account, const std::string& token) {
    return sql(*db_, "SELECT 1 FROM player WHERE account = ? AND token_digest = ?", account, digest(token))
        .executeStep();
}

std::vector<OwnedHero> Accounts::heroes(AccountId account) {
    std::vector<OwnedHero> owned;
    auto row = sql(*db_, "SELECT * FROM hero WHERE account = ? ORDER BY id", account);
    while (row.executeStep())
        owned.push_back({.id = row.getColumn("id").getInt(),
                         .hasSuper = row.getColumn("has_super").getInt() != 0,
                         .wins = row.getColumn("wins").getInt(),
                         .losses = row.getColumn("losses").getInt(),
                         .bestTime = row.getColumn("best_time").getInt()});
    return owned;
}

std::optional<OwnedHero> Accounts::hero(AccountId account, int id) {
    for (const auto& owned : heroes(account))
        if (owned.id == id) return owned;
    return std::nullopt;
}

// Replaces the whole row of this account and hero id, so the caller passes full totals, not
// changes. The values go in by position and must follow the column order of the schema.
void Accounts::saveHero(AccountId account, const OwnedHero& hero) {
    sql(*db_, "REPLACE INTO hero VALUES (?, ?, ?, ?, ?, ?)", account, hero.id, int{hero.hasSuper}, hero.wins,
        hero.losses, hero.bestTime)
        .exec();
}

// The key spans all columns, so only a report equal in every field is ignored: the same order with
// 61 instead of 60 seconds is a new row. exec returns the rows changed, 1 for a new report and 0
// for a repeat.
bool Accounts::file(AccountId account, const BattleReport& report) {
    return sql(*db_, "INSERT OR IGNORE INTO battle VALUES (?, ?, ?, ?, ?, ?)", account, report.order,
               report.hero, int{report.won}, report.gold, report.seconds)
               .exec() == 1;
}

}  // namespace vantor
