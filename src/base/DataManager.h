// The registry of data tables.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/Config.h"

namespace vantor {

// Keeps every table under its name. Pointers into a table last until it is removed.
class DataManager {
public:
    // False, and the old table stays, when the name is taken.
    static bool add(std::string name, Config table);
    static void remove(const std::string& name) { tables_.erase(name); }
    // Registers the text of a file such as "sys_hero.txt" as the table "hero", replacing an older one.
    static void addFile(std::string_view fileName, std::string_view text);

    // Null when absent.
    static const Config* get(std::string_view name);
    static int getLen() { return static_cast<int>(tables_.size()); }
    static void dispose() { tables_.clear(); }

private:
    static inline std::map<std::string, Config, std::less<>> tables_;
};

}  // namespace vantor
