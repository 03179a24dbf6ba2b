#include "shell/GameUtil.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/Platform.h"
#include "shell/Reply.h"

namespace vantor {

namespace {

HeroRecord* ownedHero(int id) {
    const auto found = std::ranges::find(GameUtil::heroList, id, &HeroRecord::type);
    return found == GameUtil::heroList.end() ? nullptr : &*found;
}

int heroFigure(int id, int HeroRecord::*figure) {
    const HeroRecord* record = ownedHero(id);
    return record ? record->*figure : 0;
}

std::optional<HeroRecord> readRecord(const Reply& value) {
    if (!value.isObject()) return std::nullopt;
    return HeroRecord{.type = value["type"].integer(),
                      .skills = static_cast<int>(value["skills"].list().size()),
                      .totalWin = value["totalWin"].integer(),
                      .totalLose = value["totalLose"].integer(),
                      .bestTime = value["bestTime"].integer()};
}

}  // namespace

bool GameUtil::checkHeroUnlock(int id) {
    return ownedHero(id) != nullptr;
}

bool GameUtil::checkHeroUnlockSkill(int id) {
    return std::ranges::any_of(
        heroList, [id](const HeroRecord& hero) { return hero.type == id && hero.skills == skillCount; });
}

int GameUtil::getHeroWin(int id) {
    return heroFigure(id, &HeroRecord::totalWin);
}

int GameUtil::getHeroLose(int id) {
    return heroFigure(id, &HeroRecord::totalLose);
}

int GameUtil::getHeroTime(int id) {
    return heroFigure(id, &HeroRecord::bestTime);
}

void GameUtil::addHero(const Reply& hero) {
    if (const auto record = readRecord(hero)) heroList.push_back(*record);
}

void GameUtil::heroUpdate(const Reply& hero) {
    const auto fresh = readRecord(hero);
    if (HeroRecord* record = fresh ? ownedHero(fresh->type) : nullptr) *record = *fresh;
}

int GameUtil::randRange(int min, int max) {
    const double count = static_cast<double>(max) - min + 1;
    return toInt(std::floor(platform().random.next() * count) + min);
}

bool GameUtil::rate(int percent) {
    return randRange(1, 100) <= percent;
}

std::string GameUtil::randTime() {
    const auto sinceEpoch = platform().loop.date().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

std::string GameUtil::getToTime(int seconds) {
    const int hours = seconds / 3600;
    const std::string rest = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
    return hours > 0 ? fmt::format("{:02}:{}", hours, rest) : rest;
}

void GameUtil::reset() {
    gameWidth = designWidth;
    gameHeight = designHeight;
    isAndroid = false;
    gameState = GameState::idle;
    webHost = addUrl = signKey = account = "";
    fver = "0";
    pid.reset();
    token.reset();
    idfaStr.reset();
    Gold = Gem = 0;
    heroList.clear();
}

}  // namespace vantor
