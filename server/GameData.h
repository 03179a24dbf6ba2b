// The tables that the server hands out, and what it reads from them itself.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

namespace vantor {

// A hero as it is sold.
struct HeroOffer {
    int id = 0;
    int price = 0;
    std::array<int, 3> skills{};  // these come with the hero
    int superSkill = 0;
    int superPrice = 0;
};

// Every sys_*.txt file of one folder, held in memory so that the version, the downloads and the
// prices always agree with each other.
class GameData {
public:
    // Throws std::runtime_error when a file cannot be read or a hero lacks its skills or prices.
    explicit GameData(const std::filesystem::path& folder);

    // Changes whenever a table does.
    const std::string& version() const { return version_; }
    // The file names, joined by commas.
    const std::string& fileList() const { return fileList_; }
    // A table or the archive of them all, by file name; null when there is no such file.
    const std::string* download(const std::string& name) const;
    // Null when there is no such hero.
    const HeroOffer* hero(int id) const;

private:
    void readOffers();
    void pack();

    std::map<std::string, std::string> files_;
    std::map<int, HeroOffer> heroes_;
    std::string version_;
    std::string fileList_;
};

}  // namespace vantor
