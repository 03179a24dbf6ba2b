// Music, effects and voices.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vantor {

// Plays one looping track, and any number of effects and voices, by name. In the tables the names ""
// and "0" mean silence.
class GameSound {
public:
    // The sound switch: nothing starts while it is off.
    static inline bool isOpen = true;

    static void playBackGroudSound(std::string_view name, double volume = 1);
    // The track of the logo and home screens.
    static void playMenuMusic() { playBackGroudSound("select", 0.7); }
    static void playBattleMusic() { playBackGroudSound("hy9", 0.7); }
    // Stops the track and keeps its position; effects and voices play out.
    static void stopAllSound();
    // Plays the track on from the last stop, at full volume.
    static void goOnSound();

    static void playEffSound(std::string_view name);
    // The effect of every menu button.
    static void playClick() { playEffSound("click_yes"); }
    static void talk(std::string_view name);
    // The effect in a column of table "sound", for a hero's kind or id.
    static void playAtk(int id, std::string_view column);
    // The effect in a column of table "m_sound", for a creep's kind.
    static void playMonAtk(int id, std::string_view column);

    // The files that these would play; none for silence.
    static std::string effectFile(std::string_view name);
    static std::optional<std::string> voiceFile(std::string_view name);
    static std::optional<std::string> atkFile(int id, std::string_view column);
    static std::optional<std::string> monAtkFile(int id, std::string_view column);
    // Reads and decodes a file of an effect or a voice ahead of its first play, whether or not the
    // switch is on, so that it need not be done mid-fight. False when that was done already.
    static bool prepare(const std::string& file);
    // Lets go of the other effects and voices decoded so far, but for those playing.
    static void keepOnly(const std::set<std::string>& files);

    static void reset();

private:
    static inline std::string backSound;  // the track's file; empty until one has played
    static inline double position = 0;    // ms into the track at the last stop
};

}  // namespace vantor
