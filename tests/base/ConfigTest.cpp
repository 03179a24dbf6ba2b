/*
 * Checks how a text of tab-separated cells becomes a table, and how tables are kept by name. The
 * first line of a text is skipped, the second holds the column keys, and each further line is a
 * row stored under its first cell. The rules for empty and repeated keys come from the list
 * beneath, which has a test of its own.
 */
#include <gmock/gmock.h>

#include "base/DataManager.h"

namespace vantor {
namespace {

// Each row as "id=a|b".
std::vector<std::string> listing(const Config& table) {
    // Cells are fetched by column key, so the order of columns in the text does not show here.
    std::vector<std::string> rows;
    for (const Row& row : table.getAllObject().toArray())
        rows.push_back(row.get("id") + "=" + row.get("a") + "|" + row.get("b"));
    return rows;
}

TEST(Config, TakesTheWellFormedRowsInFileOrder) {
    // A row counts only with as many cells as there are keys. The first row with a key wins. With
    // a column twice, the first cell that is not empty wins. A lone CR ends a line, which leaves
    // two rows that are too short.
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"LF", "x\nid\ta\tb\n9\t p \tq\n3\t\tx\n", {"9= p |q", "3=|x"}},
        {"CR LF", "\r\nx\r\nid\ta\tb\r\n1\tp\tq\r\n2\tr\ts\r\n", {"1=p|q", "2=r|s"}},
        {"other columns", "x\nid\tz\tb\ta\n1\tz\tq\tp", {"1=p|q"}},
        {"short, long and blank lines", "x\nid\ta\tb\n1\tp\n2\tp\tq\tr\n\n3\tp\tq", {"3=p|q"}},
        {"a key twice", "x\nid\ta\tb\n7\tp\tq\n7\tr\ts", {"7=p|q"}},
        {"a column twice", "x\nid\ta\ta\n1\t\tp\n2\tq\tr", {"1=p|", "2=q|"}},
        {"an empty last cell", "x\nid\ta\tb\n1\tp\t\n9\tx\t\n", {"1=p|"}},
        {"a lone CR", "x\nid\ta\tb\n1\tp\rq\tr", {}},
        {"keys alone", "x\nid\ta\tb", {}},
        {"nothing", " \n", {}},
    };
    for (const auto& [what, text, rows] : cases) EXPECT_EQ(listing(Config(text)), rows) << what;
}

TEST(Config, FetchesByFirstCellUnlessThatIsEmpty) {
    const Config table("x\nzone\thp\n\t5\n2\t12.9\n3\tmany");
    // The row without a key is counted, though it cannot be fetched.
    EXPECT_EQ(table.getAllObject().length(), 3);
    EXPECT_EQ(table.getSObject(""), nullptr);
    // The fraction is cut off, not rounded: 12.9 gives 12. Text that is no number gives 0.
    EXPECT_EQ(table.getSObject("2")->integer("hp"), 12);
    EXPECT_EQ(table.getSObject("2")->number("hp"), 12.9);
    EXPECT_EQ(table.getSObject("3")->integer("hp"), 0);
}

TEST(Config, RowsWithoutAKeyAreAllCountedButListedAsTheLastOfThem) {
    const Config table("x\nid\ta\tb\n\tp\tq\n1\tr\ts\n\tt\tu\n\tv\tw\n2\tx\ty");
    EXPECT_EQ(table.getAllObject().length(), 5);
    // The three rows without a key overwrite one another in the place of the first, so five
    // counted rows list as three.
    EXPECT_THAT(listing(table), testing::ElementsAre("=v|w", "1=r|s", "2=x|y"));
    EXPECT_EQ(table.getSObject(""), nullptr);
}

TEST(ArrayList, AnEmptyTextIsAbsentAndStoredOverInItsPlace) {
    ArrayList<std::string> cells;
    EXPECT_TRUE(cells.add("a", ""));
    EXPECT_FALSE(cells.contains("a"));
    EXPECT_EQ(cells.get("a"), nullptr);
    EXPECT_TRUE(cells.add("b", "x"));
    EXPECT_TRUE(cells.add("a", "p"));
    EXPECT_FALSE(cells.add("a", "q"));
    EXPECT_EQ(*cells.get("a"), "p");
    // Counts the additions that succeeded, not the places: "a" twice and "b" once.
    EXPECT_EQ(cells.length(), 3);
    EXPECT_THAT(cells.toArray(), testing::ElementsAre("p", "x"));
}

TEST(DataManager, AddKeepsATableAndAFileReplacesIt) {
    // The prefix and the extension are dropped, so both file names used here lead to the table
    // "m_sound".
    DataManager::addFile("sys_m_sound.txt", "x\nid\n1");
    EXPECT_FALSE(DataManager::add("m_sound", Config("x\nid\n2")));
    EXPECT_NE(DataManager::get("m_sound")->getSObject("1"), nullptr);

    DataManager::addFile("m_sound.txt", "x\nid\n3");
    EXPECT_EQ(DataManager::get("m_sound")->getSObject("1"), nullptr);
    EXPECT_EQ(DataManager::getLen(), 1);

    // The tables are shared by the whole program, so they have to be cleared for the tests that
    // follow.
    DataManager::dispose();
    EXPECT_EQ(DataManager::get("m_sound"), nullptr);
}

}  // namespace
}  // namespace vantor
