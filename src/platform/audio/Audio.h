// Sound output.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantor {

class Package;

// Plays MP3 files of the package: one looping track, and effects that overlap freely. A file that
// cannot be loaded is logged and stays silent.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void playEffect(const Package& package, const std::string& path) = 0;
    // Reads and decodes an effect ahead of its first play. False when that was done already.
    virtual bool prepareEffect(const Package& package, const std::string& path) = 0;
    // Lets go of the effects decoded so far but these, and those that are playing.
    virtual void keepOnly(const std::set<std::string>& paths) = 0;
    // Replaces the track. `volume` runs from 0 to 1.
    virtual void playMusic(const Package& package, const std::string& path, double volume, double fromMs) = 0;
    // Returns the position in the track, in ms, at which it stopped (now or earlier).
    virtual double stopMusic() = 0;
};

// Plays nothing and remembers what it was asked for; also what a machine without sound gets.
class RecordingAudio : public Audio {
public:
    struct Music {
        std::string path;
        double volume = 0;
        double fromMs = 0;
        bool playing = false;
    };

    void playEffect(const Package& package, const std::string& path) override;
    bool prepareEffect(const Package& package, const std::string& path) override;
    void keepOnly(const std::set<std::string>& paths) override;
    void playMusic(const Package& package, const std::string& path, double volume, double fromMs) override;
    double stopMusic() override;

    std::vector<std::string> effects;  // the latest ones, oldest first
    Music music;

private:
    bool check(const Package& package, const std::string& path);

    std::set<std::string> checked_;
    double startedAt_ = 0;
    double stoppedAtMs_ = 0;
};

}  // namespace vantor
