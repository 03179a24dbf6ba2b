// One zone's signed requests: the version check, logins, purchases and battle results.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "server/Accounts.h"
#include "server/GameData.h"
#include "server/Protocol.h"

namespace vantor {

// The rules of an account. It takes a request's fields and gives the reply's JSON text; each command
// is kept whole or not at all. Any thread may call it.
class ZoneServer {
public:
    ZoneServer(int zone, std::string signKey, const GameData& data, Accounts& accounts);

    struct Outcome {
        std::string reply;
        bool changed = false;  // it wrote, and what it wrote is lost unless its transaction commits
    };

    std::string checkVersion(const FormFields& form) const;
    // Both of the below.
    Outcome command(const FormFields& form);
    // The reply to a command that is refused before it reads or writes any account, as one badly signed
    // or made for stale tables is, or nothing.
    std::optional<std::string> refusal(const FormFields& form) const;
    // Runs a command that `refusal` let through, in a transaction of its own or in the open batch.
    Outcome store(const FormFields& form);

private:
    void verify(const FormFields& form) const;
    nlohmann::json dispatch(const FormFields& form);

    nlohmann::json registerGuest(const FormFields& form);
    nlohmann::json login(const FormFields& form);
    nlohmann::json openSession(AccountId account, const std::string& pid);
    AccountId identify(const FormFields& form);

    nlohmann::json show(const FormFields& form);
    OwnedHero buyHero(AccountId account, const HeroOffer& offer);
    OwnedHero unlockSuper(AccountId account, const HeroOffer& offer, int skill);
    OwnedHero recordBattle(AccountId account, const BattleReport& report);
    OwnedHero ownedHero(AccountId account, int id);
    void addGold(AccountId account, int amount);

    int zone_;
    std::string signKey_;
    const GameData& data_;
    Accounts& accounts_;
};

}  // namespace vantor
