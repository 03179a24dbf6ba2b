// One zone's signed requests: the version check, logins, purchases and battle results.
#pragma once

#include <nlohmann/json_fwd.hpp>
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

    std::string checkVersion(const FormFields& form) const;
    std::string command(const FormFields& form);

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
