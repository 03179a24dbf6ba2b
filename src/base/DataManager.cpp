/*
 * Turns table texts into entries of one shared map and finds them by name.
 */
#include "base/DataManager.h"

#include "platform/core/Strings.h"

namespace vantor {

bool DataManager::add(std::string name, Config table) {
    return tables_.emplace(std::move(name), std::move(table)).second;
}

void DataManager::addFile(std::string_view fileName, std::string_view text) {
    const std::string name = withoutFirst(withoutFirst(fileName, ".txt"), "sys_");
    // `add` keeps a table that is already there, so the old one has to go first, and pointers into
    // it end here.
    remove(name);
    add(name, Config(text));
}

const Config* DataManager::get(std::string_view name) {
    const auto found = tables_.find(name);
    return found == tables_.end() ? nullptr : &found->second;
}

}  // namespace vantor
