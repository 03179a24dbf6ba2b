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

bool prepareOnce(std::string_view folder, std::string_view name) {
    return platform().audio.prepareEffect(platform().package, soundFile(folder, name));
}

// Does `action` with the effect in a cell, unless the cell means silence.
bool withEffectIn(std::string_view table, int id, std::string_view column, bool (*action)(std::string_view)) {
    const std::string& name = Common::getValue(table, id, column);
    return !isSilence(name) && action(name);
}

bool play(std::string_view name) {
    GameSound::playEffSound(name);
    return true;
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
    withEffectIn("sound", id, column, play);
}

void GameSound::playMonAtk(int id, std::string_view column) {
    withEffectIn("m_sound", id, column, play);
}

bool GameSound::prepareEffSound(std::string_view name) {
    return prepareOnce("eff/", name);
}

bool GameSound::prepareTalk(std::string_view name) {
    return !isSilence(name) && prepareOnce("hero/", name);
}

bool GameSound::prepareAtk(int id, std::string_view column) {
    return withEffectIn("sound", id, column, prepareEffSound);
}

bool GameSound::prepareMonAtk(int id, std::string_view column) {
    return withEffectIn("m_sound", id, column, prepareEffSound);
}

void GameSound::reset() {
    isOpen = true;
    backSound.clear();
    position = 0;
}

}  // namespace vantor
