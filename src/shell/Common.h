// Queries over the data tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Config.h"

namespace vantor {

// How the game reads its tables. No query fails: a missing table, row or cell gives "", 0, null or
// no rows. What a query returns lasts until its table is read anew or dropped.
class Common {
public:
    static const std::string& getValue(std::string_view table, std::string_view key, std::string_view column);
    static const std::string& getValue(std::string_view table, int key, std::string_view column);
    // The amount of a row's "need_currency" cell, which reads kind:amount.
    static int getPrice(std::string_view table, std::string_view key);

    // The first row with that value in the column, or with both values. An empty cell matches nothing.
    static const Row* getValueO(std::string_view table, std::string_view column, std::string_view value);
    static const Row* getObject(std::string_view table, std::string_view column1, std::string_view value1,
                                std::string_view column2, std::string_view value2);
    static std::vector<const Row*> getColList(std::string_view table, std::string_view column,
                                              std::string_view value);

    // In file order, with one row for all those without a key.
    static std::span<const Row> getConfigListArray(std::string_view table);
    // Every row that was read, with or without a key.
    static int getConfigLen(std::string_view table);
};

}  // namespace vantor
