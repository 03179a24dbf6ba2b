/*
 * Loads the tables of a folder into memory once, and derives from them the hero offers, a version
 * and an archive. The constructor does all the work: it reads the files, readOffers checks heroes
 * and prices, and pack runs last, since it adds the archive to the same map. Nothing changes after
 * that, so the pointers that download and hero return stay valid while the object lives.
 */
#include "server/GameData.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/Config.h"
#include "platform/core/Numbers.h"
#include "platform/core/Strings.h"
#include "platform/files/Codecs.h"
#include "platform/files/Files.h"

namespace vantor {
namespace {

constexpr std::size_t kVersionDigits = 8;  // short enough for the logo screen's corner

// The cell is "kind:amount". A slip in it must not give a hero away.
int price(const Row& row) {
    const auto parts = split(row.get("need_currency"), ":");
    const int amount = parts.size() == 2 ? toInt(parts[1]) : -1;
    // Writing the number back must give the same text, so 2:300 yields 300 while 2:0300 is
    // refused. Without exactly two parts the amount is -1, and parts[1] is not read here.
    if (amount < 0 || std::to_string(amount) != parts[1])
        throw std::runtime_error(fmt::format("hero or skill {} has no valid price", row.get("id")));
    return amount;
}

HeroOffer offerOf(const Row& hero, const Config& skillTable) {
    const auto skills = split(hero.get("skills"), ",");
    // The size is tested first, so the indexes below are in range. From 11,12,13,14 the first
    // three come with the hero, and 14 is looked up as the super skill.
    const Row* superSkill = skills.size() == 4 ? skillTable.getSObject(skills.back()) : nullptr;
    if (!superSkill) throw std::runtime_error(fmt::format("hero {} has no super skill", hero.get("id")));
    return {.id = hero.integer("id"),
            .price = price(hero),
            .skills = {toInt(skills[0]), toInt(skills[1]), toInt(skills[2])},
            .superSkill = superSkill->integer("id"),
            .superPrice = price(*superSkill)};
}

}  // namespace

GameData::GameData(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        if (!name.starts_with("sys_") || !name.ends_with(".txt")) continue;
        auto text = readFile(entry.path());
        if (!text) throw std::runtime_error("cannot read " + entry.path().string());
        files_[name] = std::move(*text);
    }
    readOffers();
    pack();
}

const std::string* GameData::download(const std::string& name) const {
    const auto file = files_.find(name);
    return file == files_.end() ? nullptr : &file->second;
}

const HeroOffer* GameData::hero(int id) const {
    const auto offer = heroes_.find(id);
    return offer == heroes_.end() ? nullptr : &offer->second;
}

void GameData::readOffers() {
    const auto* heroText = download("sys_hero.txt");
    const auto* skillText = download("sys_skill.txt");
    if (!heroText || !skillText) throw std::runtime_error("the hero or the skill table is missing");
    const Config heroes(*heroText);
    const Config skills(*skillText);
    for (const auto& row : heroes.getAllObject().toArray()) heroes_[row.integer("id")] = offerOf(row, skills);
}

void GameData::pack() {
    std::vector<ZipEntry> entries;
    std::string digests;
    // The map runs in name order, so the version does not depend on the order in which the folder
    // was listed.
    for (const auto& [name, text] : files_) {
        entries.push_back({name, text});
        digests += name + md5(text);
        fileList_ += (fileList_.empty() ? "" : ",") + name;
    }
    version_ = md5(digests).substr(0, kVersionDigits);
    // Added after the loop, so that the archive is not part of itself, the version or the file
    // list.
    files_["file.zip"] = zip(entries);
}

}  // namespace vantor
