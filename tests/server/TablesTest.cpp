// Guards the shipped tables against the slips that tuning invites.
#include <algorithm>
#include <set>

#include "base/Config.h"
#include "platform/core/Numbers.h"
#include "platform/core/Strings.h"
#include "platform/files/Files.h"
#include "tests/server/ServerFixture.h"

namespace vantor {
namespace {

using testing::MatchesRegex;

const std::filesystem::path kTables = VANTOR_TABLES;
// A positive whole number without leading zeros: "30" matches, "0" and "05" do not.
const std::string kFigure = "[1-9][0-9]*";
constexpr int kHeroes = 24;

Config table(const std::string& name) {
    // A table that can't be read throws here, so a wrong name can't pass as an empty table.
    return Config(readFile(kTables / ("sys_" + name + ".txt")).value());
}

const Row& row(const Config& table, const std::string& key) {
    // The result refers to a row that the table gave out, so callers keep the table in a variable
    // for as long as they use it.
    if (const auto* found = table.getSObject(key)) return *found;
    throw std::runtime_error("no row " + key);
}

TEST(Tables, TheParserDropsNoLine) {
    for (const auto& file : std::filesystem::directory_iterator(kTables)) {
        const auto text = readFile(file).value();
        // Two lines of each file are its heading, so 26 line ends must give 24 rows. The last row
        // needs a line end too, or the count comes out one short.
        EXPECT_EQ(Config(text).getAllObject().length() + 2, std::ranges::count(text, '\n')) << file;
    }
}

TEST(Tables, EveryHeroHasFourUsableSkills) {
    // Counted in UTF-16 units, not in bytes, which matters for the Chinese descriptions.
    constexpr int kTipCapacity = 65;
    const auto heroes = table("hero");
    const auto skills = table("skill");
    for (int id = 1; id <= kHeroes; ++id) {
        const auto& hero = row(heroes, std::to_string(id));
        EXPECT_THAT(hero.get("act_range"), MatchesRegex(kFigure + "," + kFigure));
        const auto keys = split(hero.get("skills"), ",");
        // Stops the test on a wrong count, as keys.back() below needs a list that isn't empty.
        ASSERT_EQ(keys.size(), 4u);
        for (const auto& key : keys) {
            SCOPED_TRACE(key);
            const auto& skill = row(skills, key);
            // A skill's id is its hero's id followed by two digits: 1503 / 100 = 15.
            EXPECT_EQ(skill.integer("id") / 100, id);
            EXPECT_EQ(skill.get("type"), key);
            EXPECT_EQ(skill.get("level"), "1");
            // A skill has one figure or two, whereas a hero must have exactly two.
            EXPECT_THAT(skill.get("act_range"), MatchesRegex(kFigure + "(," + kFigure + ")?"));
            // Only the last of the four may have a cd of 0.
            EXPECT_TRUE(key == keys.back() || skill.integer("cd") > 0);
            EXPECT_LE(utf16Length(skill.get("info")), kTipCapacity);
        }
    }
}

TEST(Tables, ParametersHaveTheFormThatTheirSkillReadsAndMatchItsDescription) {
    struct Use {
        std::string column;
        std::vector<std::string> units;  // what follows each figure in the description; empty: not told
        std::vector<int> skills;
    };
    // Each entry gives one unit for each figure that the column must hold. With {"%", "秒"} a value
    // "30:5" needs both "30%" and "5秒" in the description. A skill whose parameter changes its
    // form has to move to the entry that fits.
    const std::vector<Use> uses{
        {"att_ext_type", {"秒"}, {102, 103, 202, 302,  304,  501,  504,  601,  604,  701,  703,  803, 804,
                                  902, 903, 904, 1001, 1002, 1003, 1104, 1401, 1403, 1901, 2104, 2204}},
        {"att_ext_type", {"秒", ""}, {401, 1304, 1402, 1703}},
        {"att_ext_type", {"%", "秒"}, {603, 1503, 1504, 1801}},
        {"att_ext_type", {"点"}, {503, 2203}},
        {"call_time", {"秒"}, {104}},
        {"reverge_time", {"秒"}, {1004, 1404}},
    };
    const auto skills = table("skill");
    for (const auto& use : uses)
        for (const int id : use.skills) {
            SCOPED_TRACE(id);
            const auto& skill = row(skills, std::to_string(id));
            const auto figures = split(skill.get(use.column), ":");
            // Must hold before the loop, which uses the index of a figure for its unit as well.
            ASSERT_EQ(figures.size(), use.units.size());
            for (std::size_t i = 0; i < figures.size(); ++i) {
                EXPECT_THAT(figures[i], MatchesRegex(kFigure));
                // A figure that the description leaves out still had to be a positive number.
                if (use.units[i].empty()) continue;
                EXPECT_THAT(skill.get("info"), testing::HasSubstr(figures[i] + use.units[i]));
            }
        }
}

TEST(Tables, AHeroThatShootsAtItsTargetCanReachWhatItsSkillLocks) {
    const auto heroes = table("hero");
    const auto skills = table("skill");
    // stoi stops at the comma, so of two figures such as "300,80" the first one, 300, is compared.
    const auto reach = [](const Row& row) { return std::stoi(row.get("act_range")); };
    for (const int id : {101, 1502, 1503})
        EXPECT_LE(reach(row(skills, std::to_string(id))), reach(row(heroes, std::to_string(id / 100)))) << id;
}

TEST(Tables, EveryErrorCodeHasAText) {
    const auto errors = table("error");
    // Takes storageFailed as the highest code. A code added after it is checked only once this
    // bound moves along.
    for (int code = 1; code <= static_cast<int>(ErrorCode::storageFailed); ++code)
        EXPECT_NE(row(errors, std::to_string(code)).get("cn"), "");
}

// A purchase open to a guest, at the shipped price.
struct Offer {
    Fields request;
    int price = 0;
};

// Every hero that the guest lacks, and every super skill of its heroes that it has not unlocked.
std::vector<Offer> offers(const std::set<int>& owned, const std::set<int>& unlocked) {
    const auto heroes = table("hero");
    const auto skills = table("skill");
    // A price reads "1:250"; the part after the colon is the amount. A price without a colon
    // throws.
    const auto price = [](const Row& row) { return toInt(split(row.get("need_currency"), ":").at(1)); };
    std::vector<Offer> open;
    for (int id = 1; id <= kHeroes; ++id) {
        const auto& hero = row(heroes, std::to_string(id));
        // The super skill is the last one in the hero's list, which is why the order of that
        // column matters.
        const auto super = split(hero.get("skills"), ",").back();
        // A hero gives at most one offer: itself while it is not owned, then its super skill, and
        // nothing once that is unlocked.
        if (!owned.contains(id))
            open.push_back({purchase(id), price(hero)});
        else if (!unlocked.contains(id))
            open.push_back({unlock(id, toInt(super)), price(row(skills, super))});
    }
    return open;
}

const Offer& cheapest(const std::vector<Offer>& offers) {
    // The list must not be empty, and the result refers into it. A caller that passes a temporary
    // list has to copy the offer within the same expression.
    return *std::ranges::min_element(offers, {}, &Offer::price);
}

using ShippedPrices = ServerFixture;

// Whatever the tuning does to single prices.
TEST_F(ShippedPrices, LetANewGuestBuyOneHeroOrOneSuperSkillAndThenNothing) {
    // Replaces the fixture's fixed prices by the shipped ones, and must come before the server is
    // made from these settings.
    settings.tablesFolder = kTables;
    const LocalServer server(settings);
    // The value is also the sid of the request, by which the offers are filtered below. Each round
    // registers a new guest, so the first purchase doesn't use up the gold of the second.
    for (const std::string kind : {"1", "2"}) {  // a hero, then a super skill
        TestClient client{.url = server.baseUrl()};
        std::set<int> owned;
        const auto guest = client.registerGuest();
        for (const auto& hero : guest["heros"]) owned.insert(hero.at("type").get<int>());
        // The later steps rest on this set: it decides which heroes are on offer and whose super
        // skills are.
        EXPECT_THAT(owned, testing::AllOf(testing::SizeIs(3), testing::Contains(1)));
        auto open = offers(owned, {});
        // Leaves only one kind for the first purchase; the second one chooses among both.
        std::erase_if(open, [&](const Offer& offer) { return offer.request.at("sid") != kind; });
        const auto first = client.call(cheapest(open).request);
        // A refusal has no hero, and the next lines would read from nothing, so the round ends
        // here.
        ASSERT_TRUE(first.contains("hero")) << kind << ": " << first;

        const int hero = first["hero"]["type"];
        // Only the set that the purchase changed grows, so the offers computed next are those
        // still open to this guest.
        std::set<int> unlocked;
        (kind == "1" ? owned : unlocked).insert(hero);
        // If even the cheapest of all remaining offers is refused, the guest can afford none of
        // them. The offer is copied here, before the temporary list is gone.
        const auto second = cheapest(offers(owned, unlocked));
        EXPECT_EQ(client.call(second.request), refusal(ErrorCode::tooLittleGold))
            << testing::PrintToString(second.request);
    }
}

}  // namespace
}  // namespace vantor
