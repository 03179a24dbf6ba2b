// What the game remembers from run to run.
#pragma once

#include <optional>
#include <string>

namespace vantor {

// The key-value store "moorwick": the version of the stored tables, the zones used last, and the
// guest account of each zone. Every change is on disk when its call returns.
class Cookies {
public:
    // "0" when no tables are stored.
    static std::string version();
    static void setVersion(const std::string& version);
    static void dropVersion();

    static std::optional<int> zone();
    static std::optional<int> formerZone();
    static void setZone(int zone);

    // Of the last login; "" before the first.
    static std::string account();
    // The player id kept for a zone; none when there is no entry or its check value is wrong.
    static std::optional<std::string> getCookieServer_Pid(int zone);
    // Remembers a login.
    static void setCookies(int zone, const std::string& account, const std::string& pid);
};

}  // namespace vantor
