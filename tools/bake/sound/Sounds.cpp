#include "tools/bake/sound/Sounds.h"

#include "tools/bake/Files.h"
#include "tools/bake/sound/Mixdown.h"
#include "tools/bake/sound/Mp3.h"

namespace vantor::bake {
namespace {

// Each score has a sampler of its own, so its bytes do not depend on what else a thread has played.
std::vector<Output> bakeScore(const std::filesystem::path& score) {
    Sampler sampler(soundFont());
    std::vector<Output> outputs;
    for (const Sound& sound : parseScore(readFile(score), score.string()))
        outputs.push_back({sound.path(), encodeMp3(mixDown(sound, sampler))});
    return outputs;
}

}  // namespace

std::filesystem::path soundFont() {
    return VANTOR_SOUND_FONT;
}

void planSounds(const std::filesystem::path& assets, Plan& plan) {
    for (const auto& score : filesBelow(assets / "sound", ".score")) {
        const auto name = score.lexically_relative(assets).replace_extension().generic_string();
        plan.push_back({name, {score, soundFont()}, [score] { return bakeScore(score); }});
    }
}

}  // namespace vantor::bake
