/*
 * Finds tables through DataManager and answers from the rows they hold, handing out references,
 * pointers and spans rather than copies. Queries by key use the table's own lookup, while queries
 * by column go through its rows in turn and compare cells with `holds`.
 */
#include "shell/Common.h"

#include "base/DataManager.h"
#include "platform/core/Numbers.h"
#include "platform/core/Strings.h"

namespace vantor {

namespace {

// Without the first test, an empty value would match the rows that lack the cell, since those read
// as "".
bool holds(const Row& row, std::string_view column, std::string_view value) {
    return !value.empty() && row.get(column) == value;
}

}  // namespace

const std::string& Common::getValue(std::string_view table, std::string_view key, std::string_view column) {
    const Config* config = DataManager::get(table);
    const Row* row = config ? config->getSObject(key) : nullptr;
    // The result is a reference, so a missing table or row needs a lasting string to refer to.
    return row ? row->get(column) : Row::none;
}

const std::string& Common::getValue(std::string_view table, int key, std::string_view column) {
    return getValue(table, std::to_string(key), column);
}

int Common::getPrice(std::string_view table, std::string_view key) {
    // "3:250" gives 250; a cell without a colon has no second part and gives 0.
    const auto parts = split(getValue(table, key, "need_currency"), ":");
    return parts.size() > 1 ? toInt(parts[1]) : 0;
}

const Row* Common::getValueO(std::string_view table, std::string_view column, std::string_view value) {
    // Passing the same condition twice makes the search for two columns serve for one.
    return getObject(table, column, value, column, value);
}

const Row* Common::getObject(std::string_view table, std::string_view column1, std::string_view value1,
                             std::string_view column2, std::string_view value2) {
    for (const Row& row : getConfigListArray(table))
        if (holds(row, column1, value1) && holds(row, column2, value2)) return &row;
    return nullptr;
}

std::vector<const Row*> Common::getColList(std::string_view table, std::string_view column,
                                           std::string_view value) {
    std::vector<const Row*> found;
    for (const Row& row : getConfigListArray(table))
        if (holds(row, column, value)) found.push_back(&row);
    return found;
}

std::span<const Row> Common::getConfigListArray(std::string_view table) {
    const Config* config = DataManager::get(table);
    if (!config) return {};
    return config->getAllObject().toArray();
}

int Common::getConfigLen(std::string_view table) {
    const Config* config = DataManager::get(table);
    // Can exceed the size of `getConfigListArray`, where rows without a key share one place, so it
    // is no bound for indexing that span.
    return config ? config->getAllObject().length() : 0;
}

}  // namespace vantor
