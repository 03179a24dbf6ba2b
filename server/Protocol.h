// What a request holds, and the reasons for which it is refused. See docs/protocol.md.
#pragma once

#include <map>
#include <string>

namespace vantor {

// A request's decoded fields, sorted by name.
using FormFields = std::multimap<std::string, std::string>;

// The "error_code" of a reply. Each has a row in table "error".
enum class ErrorCode {
    malformed = 1,
    badSignature,
    unknownPlayer,
    badToken,
    guestsOnly,
    unknownHero,
    unknownSkill,
    heroOwned,
    heroNotOwned,
    superOwned,
    tooLittleGold,
    badReward,
    storageFailed,
};

// Thrown to end a request. The transaction under way rolls back, so a refusal changes nothing.
struct Refusal {
    ErrorCode code;
};

inline void require(bool condition, ErrorCode otherwise) {
    if (!condition) throw Refusal{otherwise};
}

}  // namespace vantor
