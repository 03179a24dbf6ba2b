/*
 * Checks a zone's signed requests and applies the rules of its accounts. A command passes
 * `refusal`, which needs no account, and then `store`, which runs `dispatch` inside a transaction.
 * The handlers below it refuse by throwing `Refusal`, which must leave the transaction before it
 * becomes a reply, so that whatever they had already written is undone. A "show" command computes
 * the hero's new record, with its gold changes on the way, and saves that record once at the end.
 */
#include "server/ZoneServer.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Strings.h"
#include "platform/files/Codecs.h"
#include "server/Log.h"

namespace vantor {
namespace {

using nlohmann::json;

// The "sid" of a "show" command.
enum class ShowKind { buyHero = 1, unlockSuper = 2, battleResult = 3 };

constexpr std::array kStartingHeroes{1, 2, 3};
constexpr int kStartingGold = 1500;
constexpr int kMostGold = 999'999'999;  // the client holds it in an int
constexpr int kGoldCurrency = 1;

// With `kMostKills`, a win pays at most 500 + 9999 * 100 = 1,000,400 gold, and a loss 9999 * 50 =
// 499,950.
constexpr int kWinReward = 500;
constexpr int kRewardPerKillOnWin = 100;
constexpr int kRewardPerKillOnLoss = 50;
constexpr int kMostKills = 9999;

constexpr std::size_t kLongestName = 24;
constexpr std::size_t kLongestOrder = 14;  // a date and a time, in digits
constexpr std::size_t kLongestStamp = 19;

// Empty when the field is absent.
std::string text(const FormFields& form, const std::string& name) {
    const auto field = form.find(name);
    return field == form.end() ? "" : field->second;
}

// A sign, a space or a decimal point is refused too, so what comes back is one to `longest` plain
// digits.
std::string digits(const FormFields& form, const std::string& name, std::size_t longest) {
    auto value = text(form, name);
    require(!value.empty() && value.size() <= longest &&
                value.find_first_not_of("0123456789") == std::string::npos,
            ErrorCode::malformed);
    return value;
}

// A whole number from 0 that fits an int.
int number(const FormFields& form, const std::string& name) {
    // For a 32-bit int this allows 10 digits. 2147483647 is read, while 2147483648 is as long but
    // out of range, which `from_chars` reports and the check below refuses.
    const auto value = digits(form, name, std::numeric_limits<int>::digits10 + 1);
    int result = 0;
    require(std::from_chars(value.data(), value.data() + value.size(), result).ec == std::errc{},
            ErrorCode::malformed);
    return result;
}

// The limit counts code points, not bytes: 24 Chinese characters of three bytes each pass with 72
// bytes. Encoding the letters again must give the same bytes, so a name that decoding would alter
// is refused. Control characters below the space are refused as well.
bool isValidName(const std::string& name) {
    const auto letters = decodeUtf8(name);
    return !letters.empty() && letters.size() <= kLongestName && encodeUtf8(letters) == name &&
           std::ranges::none_of(letters, [](char32_t letter) { return letter < ' '; });
}

// A battle lasts at least a second, and a best time of 0 would read as no win at all.
BattleReport battleReport(const FormFields& form) {
    const int win = number(form, "win");
    const int seconds = number(form, "time");
    require(win <= 1 && seconds >= 1, ErrorCode::malformed);
    return {.order = digits(form, "order", kLongestOrder),
            .hero = number(form, "htype"),
            .won = win == 1,
            .gold = number(form, "gold"),
            .seconds = seconds};
}

// The report does not say how many heroes fell, but some whole number of them must explain its gold.
bool isPossibleReward(const BattleReport& report) {
    // A win with 700 gold leaves 200 for kills, which is 2 at 100 each. A win with 400 leaves
    // -100, and a loss with 75 is no multiple of 50, so both are refused.
    const int forKills = report.gold - (report.won ? kWinReward : 0);
    const int perKill = report.won ? kRewardPerKillOnWin : kRewardPerKillOnLoss;
    return forKills >= 0 && forKills % perKill == 0 && forKills / perKill <= kMostKills;
}

// In hexadecimal, since the client stores a player id between "_" and "," separators.
std::string newSecret() {
    std::array<unsigned char, 24> bytes;
    if (getentropy(bytes.data(), bytes.size()) != 0)
        throw std::system_error(errno, std::generic_category(), "no random bytes");
    // Two digits for each byte, with leading zeros kept, so the text is always 48 characters long.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

json heroRecord(const OwnedHero& hero, const HeroOffer& offer) {
    json skills = offer.skills;
    if (hero.hasSuper) skills.push_back(offer.superSkill);
    return {{"type", hero.id},
            {"skills", skills},
            {"totalWin", hero.wins},
            {"totalLose", hero.losses},
            {"bestTime", hero.bestTime}};
}

json currency(int gold) {
    return json::array({{{"type", kGoldCurrency}, {"value", gold}}});
}

}  // namespace

// The zone keeps references to the tables and the accounts, so both must outlive it.
ZoneServer::ZoneServer(int zone, std::string signKey, const GameData& data, Accounts& accounts)
    : zone_(zone), signKey_(std::move(signKey)), data_(data), accounts_(accounts) {}

// It comes before any login, so a player id or token that it carries may be another zone's.
std::string ZoneServer::checkVersion(const FormFields& form) const {
    try {
        verify(form);
        return json{{"ver", data_.version()}, {"file_list", data_.fileList()}}.dump();
    } catch (const Refusal& refusal) {
        return errorReply(refusal.code);
    }
}

ZoneServer::Outcome ZoneServer::command(const FormFields& form) {
    if (auto early = refusal(form)) return {.reply = std::move(*early)};
    return store(form);
}

std::optional<std::string> ZoneServer::refusal(const FormFields& form) const {
    try {
        verify(form);
        // This comes after `verify`, so a form with a bad signature gets that error and not the
        // call to update. A request whose tables are stale ends here, before its fields are read
        // against the present ones.
        if (text(form, "fver") != data_.version()) return json{{"needupdate_file", 1}}.dump();
        return std::nullopt;
    } catch (const Refusal& refusal) {
        return errorReply(refusal.code);
    }
}

ZoneServer::Outcome ZoneServer::store(const FormFields& form) {
    try {
        Outcome outcome;
        // The catches stand outside `transact`, so that it sees the exception and rolls back
        // before a reply is made. `changed` is set only once it has returned, and each failure
        // below returns a fresh outcome in which it is false.
        accounts_.transact([&] { outcome.reply = dispatch(form).dump(); });
        outcome.changed = true;
        // `Refusal` does not derive from `std::exception`, so it needs the catch of its own that
        // follows.
        return outcome;
    } catch (const Refusal& refusal) {
        return {.reply = errorReply(refusal.code)};
    } catch (const std::exception& failure) {
        static FailureLog log;
        log.note(fmt::format("Zone {} could not serve a request: {}", zone_, failure.what()));
        return {.reply = errorReply(ErrorCode::storageFailed)};
    }
}

void ZoneServer::verify(const FormFields& form) const {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : form) {
        // `text` takes just one of several fields with the same name, so a repeated name would
        // leave it open which value was meant.
        require(form.count(name) == 1, ErrorCode::malformed);
        if (name != "sign") pairs.push_back(name + "=" + value);
    }
    // The form is sorted by name, so the order in which the fields were sent does not matter.
    // Fields rr=3, fver=1 and cver=2 are hashed as "cver=2&fver=1&rr=3" with the key straight
    // after, and the values are the decoded ones.
    const auto signature = md5(fmt::format("{}{}", fmt::join(pairs, "&"), signKey_));
    require(text(form, "sign") == signature, ErrorCode::badSignature);
    digits(form, "rr", kLongestStamp);
    require(form.contains("fver") && form.contains("cver"), ErrorCode::malformed);
}

json ZoneServer::dispatch(const FormFields& form) {
    const auto method = text(form, "m");
    if (method == "reg") return registerGuest(form);
    if (method == "login") return login(form);
    if (method == "show") return show(form);
    throw Refusal{ErrorCode::malformed};
}

json ZoneServer::registerGuest(const FormFields& form) {
    const auto name = text(form, "name");
    require(isValidName(name), ErrorCode::malformed);
    const auto pid = newSecret();
    // The account, its heroes and its token are written in the one transaction that `store`
    // opened, so a failure part of the way leaves no half-made player.
    const auto account = accounts_.create(zone_, pid, {.name = name, .gold = kStartingGold});
    for (const int id : kStartingHeroes) accounts_.saveHero(account, {.id = id});
    return openSession(account, pid);
}

// The token is not looked at: after a zone change the client still holds the other zone's.
json ZoneServer::login(const FormFields& form) {
    require(!form.contains("acct") && !form.contains("pwd"), ErrorCode::guestsOnly);
    return openSession(identify(form), text(form, "pid"));
}

json ZoneServer::openSession(AccountId account, const std::string& pid) {
    const auto token = newSecret();
    accounts_.setToken(account, token);
    auto heroes = json::array();
    // A hero that has left the tables stays in the database, for the day it returns.
    for (const auto& hero : accounts_.heroes(account))
        if (const auto* offer = data_.hero(hero.id)) heroes.push_back(heroRecord(hero, *offer));
    const auto player = accounts_.player(account);
    return {{"token", token},
            {"uid", fmt::format("guest{}", account)},
            {"pid", pid},
            {"name", player.name},
            {"is_bundle", false},
            {"code", std::to_string(account)},
            {"heros", heroes},
            {"total_pay", 0},
            {"currency", currency(player.gold)}};
}

AccountId ZoneServer::identify(const FormFields& form) {
    // The search is within this zone, so a player id that another zone gave out is unknown here.
    const auto account = accounts_.find(zone_, text(form, "pid"));
    require(account.has_value(), ErrorCode::unknownPlayer);
    return *account;
}

json ZoneServer::show(const FormFields& form) {
    const auto account = identify(form);
    require(accounts_.holdsToken(account, text(form, "token")), ErrorCode::badToken);
    const auto* offer = data_.hero(number(form, "htype"));
    require(offer != nullptr, ErrorCode::unknownHero);

    OwnedHero hero;
    // Any int may be cast to this enum, as its underlying type is int, and the default case
    // refuses those without a name.
    switch (static_cast<ShowKind>(number(form, "sid"))) {
        case ShowKind::buyHero: hero = buyHero(account, *offer); break;
        case ShowKind::unlockSuper: hero = unlockSuper(account, *offer, number(form, "stype")); break;
        case ShowKind::battleResult: hero = recordBattle(account, battleReport(form)); break;
        default: throw Refusal{ErrorCode::malformed};
    }
    // Each case has only returned the new record, and this saves it. The gold is read again below
    // because the case may have changed it.
    accounts_.saveHero(account, hero);
    return {{"hero", heroRecord(hero, *offer)}, {"currency", currency(accounts_.player(account).gold)}};
}

OwnedHero ZoneServer::buyHero(AccountId account, const HeroOffer& offer) {
    require(!accounts_.hero(account, offer.id), ErrorCode::heroOwned);
    // This throws when the player cannot pay, so no record is returned and `show` saves no hero.
    addGold(account, -offer.price);
    return {.id = offer.id};
}

OwnedHero ZoneServer::unlockSuper(AccountId account, const HeroOffer& offer, int skill) {
    require(skill == offer.superSkill, ErrorCode::unknownSkill);
    auto hero = ownedHero(account, offer.id);
    require(!hero.hasSuper, ErrorCode::superOwned);
    addGold(account, -offer.superPrice);
    hero.hasSuper = true;
    return hero;
}

OwnedHero ZoneServer::recordBattle(AccountId account, const BattleReport& report) {
    auto hero = ownedHero(account, report.hero);
    require(isPossibleReward(report), ErrorCode::badReward);
    // When `file` does not take the report, the hero goes back as it was: no gold, win or loss is
    // added, and the client gets the present state as its reply.
    if (!accounts_.file(account, report)) return hero;

    addGold(account, report.gold);
    // A 0 that an older server stored for a win is no time either.
    if (report.won && (hero.bestTime == 0 || report.seconds < hero.bestTime)) hero.bestTime = report.seconds;
    ++(report.won ? hero.wins : hero.losses);
    return hero;
}

OwnedHero ZoneServer::ownedHero(AccountId account, int id) {
    const auto hero = accounts_.hero(account, id);
    require(hero.has_value(), ErrorCode::heroNotOwned);
    return *hero;
}

// A price comes in as a negative amount: 1500 gold less 2000 is -500, which is refused before
// anything is written. Gains stop at the cap without an error. From a balance within the cap, the
// largest reward gives 999,999,999 + 1,000,400 = 1,001,000,399, which a 32-bit int still holds.
void ZoneServer::addGold(AccountId account, int amount) {
    const int gold = accounts_.player(account).gold + amount;
    require(gold >= 0, ErrorCode::tooLittleGold);
    accounts_.setGold(account, std::min(gold, kMostGold));
}

}  // namespace vantor
