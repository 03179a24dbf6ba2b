// What a request holds, and the reasons for which it is refused. See docs/protocol.md.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vantor {

// A request's decoded fields, sorted by name.
using FormFields = std::multimap<std::string, std::string>;

// The fields of a URL-encoded form, each as often as it comes. A field without a name is dropped.
FormFields decodeForm(std::string_view body);
// A path or query with its "%HH" decoded, but for "%00", which stays as it is: the server hands paths on
// as C strings, and a NUL in one would end it early.
std::string decodePath(std::string_view path);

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

// The JSON text of a reply that refuses a command.
std::string errorReply(ErrorCode code);

// Thrown to end a request. Its changes roll back, so a refusal changes nothing.
struct Refusal {
    ErrorCode code;
};

inline void require(bool condition, ErrorCode otherwise) {
    if (!condition) throw Refusal{otherwise};
}

}  // namespace vantor
