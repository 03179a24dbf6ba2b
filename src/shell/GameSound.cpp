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

void playOnce(std::string_view folder, std::string_view name) {
    if (GameSound::isOpen) platform().audio.playEffect(platform().package, soundFile(folder, name));
}

void playFromTable(std::string_view table, int id, std::string_view column) {
    const std::string& name = Common::getValue(table, id, column);
    if (!isSilence(name)) GameSound::playEffSound(name);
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
    playOnce("eff/", name);
}

void GameSound::talk(std::string_view name) {
    if (!isSilence(name)) playOnce("hero/", name);
}

void GameSound::playAtk(int id, std::string_view column) {
    playFromTable("sound", id, column);
}

void GameSound::playMonAtk(int id, std::string_view column) {
    playFromTable("m_sound", id, column);
}

void GameSound::reset() {
    isOpen = true;
    backSound.clear();
    position = 0;
}

}  // namespace vantor
