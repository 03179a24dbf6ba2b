#include "shell/GameSound.h"

#include <fmt/core.h>

#include "platform/Platform.h"
#include "shell/Common.h"

namespace vantor {

namespace {

bool isSilence(std::string_view name) {
    return name.empty() || name == "0";
}

std::string soundFile(std::string_view folder, std::string_view name) {
    return fmt::format("sound/{}{}.mp3", folder, name);
}

void playFile(const std::optional<std::string>& file) {
    if (GameSound::isOpen && file) platform().audio.playEffect(platform().package, *file);
}

std::optional<std::string> fileInTable(std::string_view table, int id, std::string_view column) {
    const std::string& name = Common::getValue(table, id, column);
    if (isSilence(name)) return std::nullopt;
    return GameSound::effectFile(name);
}

}  // namespace

void GameSound::playBackGroudSound(std::string_view name, double volume) {
    if (!isOpen || isSilence(name)) return;
    backSound = soundFile("", name);
    platform().audio.playMusic(platform().package, backSound, volume, 0);
}

void GameSound::stopAllSound() {
    if (!backSound.empty()) position = platform().audio.stopMusic();
}

void GameSound::goOnSound() {
    if (isOpen && !backSound.empty()) platform().audio.playMusic(platform().package, backSound, 1, position);
}

void GameSound::playEffSound(std::string_view name) {
    playFile(effectFile(name));
}

void GameSound::talk(std::string_view name) {
    playFile(voiceFile(name));
}

void GameSound::playAtk(int id, std::string_view column) {
    playFile(atkFile(id, column));
}

void GameSound::playMonAtk(int id, std::string_view column) {
    playFile(monAtkFile(id, column));
}

std::string GameSound::effectFile(std::string_view name) {
    return soundFile("eff/", name);
}

std::optional<std::string> GameSound::voiceFile(std::string_view name) {
    if (isSilence(name)) return std::nullopt;
    return soundFile("hero/", name);
}

std::optional<std::string> GameSound::atkFile(int id, std::string_view column) {
    return fileInTable("sound", id, column);
}

std::optional<std::string> GameSound::monAtkFile(int id, std::string_view column) {
    return fileInTable("m_sound", id, column);
}

bool GameSound::prepare(const std::string& file) {
    return platform().audio.prepareEffect(platform().package, file);
}

void GameSound::keepOnly(const std::set<std::string>& files) {
    platform().audio.keepOnly(files);
}

void GameSound::reset() {
    isOpen = true;
    backSound.clear();
    position = 0;
}

}  // namespace vantor
