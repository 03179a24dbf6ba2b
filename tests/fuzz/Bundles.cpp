// Any bytes as an animation bundle, or as one of its configurations: an archive is unpacked and each
// configuration in it read in turn; a text that opens like JSON is read as one, anything else as the
// binary form. Whatever is accepted is then played and drawn, frame by frame, as a battle would.
#include "anim/GAFMovieClip.h"
#include "platform/gaf/Archive.h"
#include "tests/fuzz/Fuzz.h"

namespace {

using namespace vantor;

// Reads without a device; the timelines, which need one for their textures, come from `make`.
std::function<std::vector<gaf::GAFTimeline>()> read(std::string_view bytes) {
    if (bytes.starts_with("PK")) {
        auto archive = std::make_shared<gaf::Archive>(bytes);
        while (!archive->allRead()) archive->readNext();
        return [archive] { return archive->makeTimelines([](const gaf::ConversionError&) {}); };
    }
    const auto start = bytes.find_first_not_of(" \t\r\n");
    const bool json = start < bytes.size() && bytes[start] == '{';
    auto config = std::make_shared<gaf::Config>(json ? gaf::readJson(bytes) : gaf::readBinary(bytes));
    return
        [config] { return gaf::GAFTimeline::makeAll("fuzz", *config, std::make_shared<gaf::GAFGFXData>()); };
}

// Every frame of the first few timelines, forwards, then backwards through every sequence.
void play(const std::vector<gaf::GAFTimeline>& timelines) {
    std::vector<ClipPtr> clips;
    for (std::size_t i = 0; i < timelines.size() && i < 4; ++i) {
        auto clip = std::make_shared<GAFMovieClip>(timelines[i]);
        platform().stage.root().addChild(clip);
        clip->keyFrames = {0, 1, 2};
        clip->callBack_KEY = [](GAFMovieClip& self) { (void)self.currentFrame(); };
        clip->setFps(60);
        clip->play();
        clips.push_back(clip);
    }
    for (int frame = 0; frame < 64; ++frame) platform().loop.runFrames(1);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& clip = clips[i];
        (void)clip->localBounds();
        clip->setReverse(true);
        for (const auto& sequence : timelines[i].data().sequences) clip->setSequence(sequence.name);
        clip->gotoAndPlay(clip->totalFrames());
    }
    platform().loop.runFrames(8);
    for (const auto& clip : clips) {
        clip->dispose();
        clip->removeFromParent();
    }
    for (const auto& timeline : timelines) timeline.dispose();
}

}  // namespace

VANTOR_FUZZ(bundles, data, size) {
    std::function<std::vector<gaf::GAFTimeline>()> make;
    try {
        make = read(fuzz::view(data, size));
    } catch (const gaf::ConversionError&) {
        return 0;  // a broken bundle is turned down, which is all that is asked
    }
    Headless device{{.packageFolder = VANTOR_PACKAGE}};
    try {
        play(make());
    } catch (const std::runtime_error&) {
        // Such as a bundle without a timeline, or with two of one name.
    }
    return 0;
}
