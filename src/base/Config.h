// Data tables.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ArrayList.h"

namespace vantor {

// The cells of one line of a table, by column key. A copy stays good after its table is dropped.
class Row {
public:
    // What a missing cell reads as.
    static inline const std::string none;

    const std::string& get(std::string_view column) const;
    // Whether the table has a column of that key, whatever this row holds in it.
    bool has(std::string_view column) const { return columns_ && columns_->contains(column); }
    // 0 for a cell that is missing or not a number.
    int integer(std::string_view column) const;
    double number(std::string_view column) const;

private:
    friend class Config;

    std::shared_ptr<const ArrayList<std::size_t>> columns_;  // where each key's cell lies
    std::vector<std::string> cells_;
};

// One table, from tab-separated text: a caption line, a line of column keys, then a row a line,
// keyed by its first cell. A line with more or fewer cells than there are keys is dropped.
class Config {
public:
    explicit Config(std::string_view text);

    // Null when absent.
    const Row* getSObject(std::string_view key) const { return rows_.get(key); }
    const ArrayList<Row>& getAllObject() const { return rows_; }

private:
    ArrayList<Row> rows_;
};

}  // namespace vantor
