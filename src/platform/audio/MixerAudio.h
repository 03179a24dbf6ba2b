// Sound through the machine's audio device.
#pragma once

#include <map>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/Limiter.h"

namespace vantor {

// Effects are decoded once and kept; the track is decoded as it plays. The mix is made in floating
// point and then limited, so any number of effects can sound together.
class MixerAudio : public Audio {
public:
    // A silent output when there is no device.
    static std::unique_ptr<Audio> open();
    ~MixerAudio() override;

    void playEffect(const Package& package, const std::string& path) override;
    bool prepareEffect(const Package& package, const std::string& path) override;
    void keepOnly(const std::set<std::string>& paths) override;
    void playMusic(const Package& package, const std::string& path, double volume, double fromMs) override;
    double stopMusic() override;

private:
    struct Effect;
    struct Track;

    MixerAudio();

    std::map<std::string, std::unique_ptr<Effect>> effects_;
    std::unique_ptr<Track> track_;
    double stoppedAtMs_ = 0;
    Limiter limiter_;  // the audio thread's
};

}  // namespace vantor
