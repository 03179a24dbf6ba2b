/*
 * Checks that a configuration survives writing and reading in three forms, and that bad input ends
 * in an exception instead of a crash or an endless drawing. A table pairs each writer with its
 * reader, so the same checks run over all of them. The damage tests also play whatever is still
 * accepted, since a value may pass the reader and fail only in drawing.
 */
#include "platform/gaf/GafReader.h"

#include <cmath>

#include "platform/gaf/Archive.h"
#include "platform/render/NullRenderer.h"
#include "tests/anim/Bundles.h"

namespace vantor::gaf {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

const struct Form {
    std::string (*write)(const Config&);
    Config (*read)(std::string_view);
} forms[] = {{writeBinary, readBinary}, {writeCompressed, readBinary}, {writeJson, readJson}};

auto isRefusedFor(const char* reason) {
    return ThrowsMessage<ConversionError>(HasSubstr(reason));
}

// Timelines of which each nests the next `copies` times.
void nest(Config& config, int depth, int copies) {
    // Timeline i - 1 gets `copies` parts, all of them timeline i. Seven deep with ten copies, one
    // drawing of the first could ask for 10^6 of the last.
    config.timelines.assign(depth, {.frames = {{}}});
    for (int i = 1; i < depth; ++i) config.timelines[i - 1].parts.assign(copies, {PartKind::timeline, i});
}

TEST(GafReaderTest, EveryFormGivesBackWhatWasWritten) {
    for (const auto& form : forms) EXPECT_EQ(form.read(form.write(showcase())), showcase());
    // Fields left out take defaults, so this short text equals the plain configuration.
    EXPECT_EQ(readJson(R"({"fps": 24, "atlases": [{}], "timelines": [{"frames": [[], []]}]})"),
              plainConfig());
}

TEST(GafReaderTest, ReadsTheHeaderAndSkipsUnknownRecords) {
    using namespace std::string_literals;
    // The record of unknown type comes first, so the rate of 30 is found only if that record is
    // stepped over correctly. The `s` suffix keeps the zero bytes that would end a plain literal.
    const auto records = "\x63\0\2\0\0\0??"s + "\1\0\4\0\0\0\0\0\xf0\x41"s + "\0\0"s;
    EXPECT_EQ(readBinary("FAG\0\4\7\x14\0\0\0"s + records).fps, 30);
    EXPECT_EQ(readBinary("CAG\0\3\0\x14\0\0\0"s + zlibCompress(records)).fps, 30);

    EXPECT_THAT([&] { readBinary("FAG\0\5\0\x14\0\0\0"s + records); }, isRefusedFor("version 5"));
    EXPECT_THAT([&] { readBinary("GAF\0\4\0\x14\0\0\0"s + records); }, isRefusedFor("signature"));
    EXPECT_THAT([&] { readBinary("CAG\0\4\0\xff\xff\xff\xff"s + zlibCompress(records)); },
                isRefusedFor("long"));
    EXPECT_THAT([] { readJson(R"({"version": 5})"); }, isRefusedFor("version 5"));
}

TEST(GafReaderTest, RefusesJsonOfTheWrongShape) {
    // Each text is well-formed JSON, so it is the type, range or depth that has to be caught.
    // 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits; 100000 open brackets
    // could exhaust the stack of a recursive reader.
    const std::string texts[] = {
        "[]",
        R"({"fps": "24"})",
        R"({"fps": 1e300})",
        R"({"timelines": {}})",
        R"({"timelines": [{"frames": [[]], "parts": [{"kind": "film"}]}]})",
        R"({"timelines": [{"frames": [[]], "sequences": [{"first": 4294967297}]}]})",
        R"({"timelines": [{"frames": [[]], "filters": [{"colorMatrix": [1]}]}]})",
        R"({"timelines": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const auto& text : texts) EXPECT_THROW(readJson(text), ConversionError) << text.substr(0, 80);
}

TEST(GafReaderTest, RefusesWhatCouldNotBePlayedSafely) {
    // Each case spoils a configuration that the round trip above accepts, so a refusal can be
    // traced to that one change.
    const struct {
        const char* reason;
        void (*spoil)(Config&);
    } cases[] = {
        {"frame rate", [](Config& c) { c.fps = 1e5; }},
        {"content-scale factor", [](Config& c) { c.atlases[0].contentScaleFactor = 0; }},
        {"number of elements", [](Config& c) { c.atlases.emplace_back(); }},
        {"atlas source", [](Config& c) { c.atlases[0].elements[0].source = 1; }},
        {"nine-slice grid", [](Config& c) { c.atlases[0].elements[2].grid->width = 8; }},
        {"part index", [](Config& c) { c.atlases.clear(); }},
        {"part index", [](Config& c) { c.timelines.pop_back(); }},
        {"part index", [](Config& c) { c.timelines[0].texts.clear(); }},
        {"text", [](Config& c) { c.timelines[0].texts[0].width = 1e5; }},
        {"blur", [](Config& c) { c.timelines[0].filters[1].blurX = -1; }},
        {"number of frames", [](Config& c) { c.timelines[1].frames.clear(); }},
        {"sequence", [](Config& c) { c.timelines[0].sequences[0].last = 3; }},
        {"part", [](Config& c) { c.timelines[0].frames[1][0].part = -1; }},
        {"filter", [](Config& c) { c.timelines[0].frames[1][0].filter = 2; }},
        {"tx", [](Config& c) { c.timelines[0].frames[1][0].transform.tx = NAN; }},
        {"Unable to find mask with ID 0", [](Config& c) { c.timelines[0].frames[0][1].mask = 0; }},
        {"Unable to find mask with ID 3", [](Config& c) { c.timelines[0].frames[1][0].mask = 3; }},
        {"nesting",
         [](Config& c) {
             // The first timeline contains the second, so this closes a cycle that drawing would
             // follow without end.
             c.timelines[1].parts.push_back({PartKind::timeline, 0});
         }},
        {"nesting", [](Config& c) { nest(c, 5000, 1); }},
        {"nesting", [](Config& c) { nest(c, 7, 10); }},
        {"nesting",
         [](Config& c) {
             // Each of these timelines has a single part, but a frame may show it many times: 100
             // instances on four levels give 100^4, a hundred million. Counting parts alone would
             // let this through.
             nest(c, 5, 1);
             for (int i = 0; i < 4; ++i) c.timelines[i].frames[0].resize(100);
         }},
    };
    for (const auto& each : cases) {
        Config config = showcase();
        each.spoil(config);
        for (const auto& form : forms) {
            EXPECT_THAT([&] { form.read(form.write(config)); }, isRefusedFor(each.reason));
        }
    }
}

// Walks into masks and filters, so that every instance of a frame is reached.
class ThoroughRenderer : public NullRenderer {
public:
    // A view this wide keeps instances from being skipped as out of sight.
    Rect view() const override { return {-1e9, -1e9, 2e9, 2e9}; }
    void masked(const Drawing& mask, const Drawing& content) override { mask(), content(); }
    void filtered(const vantor::Filter&, const Rect&, const Matrix&, const Drawing& content) override {
        content();
    }
};

class DamagedBundleTest : public AnimationTest {
protected:
    // Every cut is refused. Every changed byte is refused, or gives something that `use` can use.
    static void damageEveryByte(const std::string& whole,
                                const std::function<void(const std::string&)>& use) {
        // The undamaged input has to work first, or the refusals below would prove nothing.
        use(whole);
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_THROW(use(whole.substr(0, i)), ConversionError) << "cut at " << i;
            // One mask flips the lowest bit, the other all eight: 0x04 becomes 0x05 and 0xfb. So
            // counts and indexes are tried both slightly and wildly wrong.
            for (const int bits : {0x01, 0xff}) {
                std::string damaged = whole;
                damaged[i] = static_cast<char>(damaged[i] ^ bits);
                // A std::runtime_error counts as a refusal. An exception of another type escapes
                // and fails the test.
                try {
                    use(damaged);
                } catch (const std::runtime_error&) {
                }
            }
        }
    }

    static void playThrough(const std::vector<GAFTimeline>& timelines) {
        ThoroughRenderer renderer;
        for (const auto& timeline : timelines) {
            const auto clip = std::make_shared<GAFMovieClip>(timeline);
            clip->play();
            for (int frame = 0; frame < 3; ++frame) {
                clip->render(renderer, {}, 1);
                EXPECT_TRUE(std::isfinite(clip->height()));
                platform().stage.ticker().advance(1.0 / 24);
            }
        }
    }
};

TEST_F(DamagedBundleTest, NoDamageToAConfigurationDoesHarm) {
    const auto store = std::make_shared<GAFGFXData>();
    // The image is decoded once and shared by all the runs, as only the configuration is damaged
    // here.
    store->addImage("0.png", *Bitmap::decode(showcasePng()));
    Config config = showcase();
    config.timelines[0].texts[0].text.clear();  // setting type ten thousand times would take long
    for (const auto& form : forms) {
        damageEveryByte(form.write(config), [&](auto& bytes) {
            playThrough(GAFTimeline::makeAll("a", form.read(bytes), store));
        });
    }
}

TEST_F(DamagedBundleTest, NoDamageToAnArchiveDoesHarm) {
    // Here the damage also falls on the image and on the archive's own structure.
    damageEveryByte(zip({{"0.png", whitePng(4, 4)}, {"a.gaf", writeBinary(plainConfig(2, {"0.png"}))}}),
                    [](auto& bytes) { playThrough(Archive(bytes).makeTimelines([](auto&) {})); });
}

}  // namespace
}  // namespace vantor::gaf
