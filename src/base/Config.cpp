/*
 * Parses a tab-separated table whose second line names the columns; the first line is not read.
 * Later lines become rows stored under their first cell. The rows share one column index, and
 * numbers are converted only when asked for.
 */
#include "base/Config.h"

#include "platform/core/Numbers.h"
#include "platform/core/Strings.h"

namespace vantor {

namespace {

constexpr std::string_view separator = "\t";
constexpr std::size_t keyLine = 1;

}  // namespace

const std::string& Row::get(std::string_view column) const {
    const std::size_t* slot = columns_ ? columns_->get(column) : nullptr;
    return slot ? cells_[*slot] : none;
}

int Row::integer(std::string_view column) const {
    return toInt(get(column));
}

double Row::number(std::string_view column) const {
    return toNumber(get(column));
}

Config::Config(std::string_view text) {
    text = trimmed(text);
    const auto lines = split(text, text.find('\r') == text.npos ? "\n" : "\r\n");
    // Without a line of column names the table stays empty.
    if (lines.size() <= keyLine) return;

    const auto keys = split(lines[keyLine], separator);
    const auto columns = std::make_shared<ArrayList<std::size_t>>();
    // A repeated name keeps the index of its first column.
    for (std::size_t i = 0; i < keys.size(); ++i) columns->add(keys[i], i);

    for (std::size_t line = keyLine + 1; line < lines.size(); ++line) {
        Row row;
        row.columns_ = columns;
        row.cells_ = split(lines[line], separator);
        // Skips a row whose cell count differs from the heading's.
        if (row.cells_.size() != keys.size()) continue;

        // Copied before the loop below, which may fill an empty first cell.
        std::string key = row.cells_.front();
        // Of columns that share a key, the first with something in it is the one read.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::size_t* first = columns->get(keys[i]);
            if (first && row.cells_[*first].empty()) row.cells_[*first] = row.cells_[i];
        }
        rows_.add(std::move(key), std::move(row));
    }
}

}  // namespace vantor
