/*
 * Splits table cells into parts and finds rows by their id, with an empty row to fall back on.
 */
#include "g/Rules.h"

#include <fmt/format.h>

#include "platform/core/Strings.h"
#include "shell/Common.h"

namespace vantor {

CellNumbers::CellNumbers(std::string_view cell, std::string_view delimiter)
    : parts_(split(cell, delimiter)) {}

const Row& rowById(std::string_view table, int id) {
    // Static, because the caller gets a reference that must outlive the call.
    static const Row empty;
    if (const Row* row = Common::getValueO(table, "id", std::to_string(id))) return *row;
    log::missing("row", fmt::format("{} {}", table, id));
    return empty;
}

}  // namespace vantor
