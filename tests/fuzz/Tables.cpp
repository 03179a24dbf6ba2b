// Any text as a data table, read the way the game reads its tables.
#include "base/Config.h"
#include "base/DataManager.h"
#include "platform/core/Strings.h"
#include "tests/fuzz/Fuzz.h"

VANTOR_FUZZ(tables, data, size) {
    const std::string_view text = vantor::fuzz::view(data, size);
    vantor::DataManager::addFile("sys_fuzz.txt", text);
    const vantor::Config* table = vantor::DataManager::get("fuzz");
    if (!table) return 0;
    // The column keys as the text has them, wherever the line breaks fall.
    auto columns = vantor::split(text.substr(0, 2048), "\t");
    columns.emplace_back();
    for (const vantor::Row& row : table->getAllObject().toArray()) {
        for (const auto& column : columns) {
            (void)row.integer(column);
            (void)row.number(column);
            (void)table->getSObject(row.get(column));
        }
    }
    vantor::DataManager::dispose();
    return 0;
}
