/*
 * Checks the way from a score's text to sound: parsing it into timed notes, mixing these into
 * samples, and the set of sounds that the shipped scores yield. The first tests feed short scores
 * through two helpers, which parse the text and mix its first sound. The last one reads the real
 * tables and scores from the assets folder, so it can fail through a change of data alone.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tools/bake/Files.h"
#include "tools/bake/sound/Mixdown.h"
#include "tools/bake/sound/Sounds.h"

namespace vantor::bake {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

const std::filesystem::path assets = VANTOR_ASSETS_DIR;

// The text starts on line 2.
Sound soundOf(const std::string& text) {
    // The voice line put in front gives each text a flute to play, and shifts its line numbers by
    // one.
    return parseScore("voice flute program=73 hold=1\n" + text, "a.score").at(0);
}

// Each call makes a new sampler, so no state passes from one mix to the next.
Audio mix(const std::string& text) {
    Sampler sampler(soundFont());
    return mixDown(soundOf(text), sampler);
}

TEST(Score, ReadsLengthsChordsSlidesAndPhrases) {
    // The phrase is raised by 2, so C4 (60) becomes 62; a later note without a length keeps the
    // last one given.
    const Sound sound = soundOf(
        "phrase up C4:.5 F#4!  # a comment\n"
        "music m tempo=120 bars=2\n"
        "flute $up^2 r:2 Bb3+D4?:1 |\n"
        "flute @2 A4>E4*2");
    // In seconds: 2 bars of 4 beats at 120 beats a minute are 8 times 0.5.
    EXPECT_EQ(sound.length, 4);
    // Start and length are in beats, then come key, force and slide. The rest moves the chord to
    // beat 3, "@2" starts at beat 4, and A4>E4 slides from 69 down by 5. "!" gives 118 and "?" 68
    // instead of 94, the latter for both notes of the chord.
    EXPECT_THAT(
        sound.tracks.at(0).notes,
        ElementsAre(FieldsAre(0, 0.5, 62, 94, 0), FieldsAre(0.5, 0.5, 68, 118, 0), FieldsAre(3, 1, 58, 68, 0),
                    FieldsAre(3, 1, 62, 68, 0), FieldsAre(4, 1, 69, 94, -5), FieldsAre(5, 1, 69, 94, -5)));
}

TEST(Score, MistakesAreNamedWithTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"flute C4", ":2: this line belongs under a sound"},
        {"hit h", ":2: needs \"length\""},
        {"hit h length=1 loud=3", ":2: unknown option \"loud\""},
        {"hit h length=1\nhit h length=1", ":3: a second sound \"h\""},
        {"hit h length=9\nflute H4", ":3: bad number \"H4\""},
        {"hit h length=9\nflute C4:3 | D4", ":3: bar line inside bar 1"},
        {"hit h length=1\nflute C4:2", ":3: \"flute\" plays on after the end"},
        {"hit h length=1\noboe C4", ":3: unknown word or voice \"oboe\""},
        {"hit h length=1\nuse bang", ":3: unknown part \"bang\""},
        {"phrase p $p\nhit h length=1\nflute $p", ":4: phrase \"p\" contains itself"},
        {"hit h length=1", ":2: \"h\" is silent"},
        {"hit h length=1 gain=27\ntone from=440 length=1", ":2: \"h\" clips"},
        {"hit h length=1\nvoice kit kit=0\nkit 5", ":2: \"h\" plays key 5"},
        {"music m bars=1\nvoice drone program=73 hold=3\ndrone C5:4", ":2: \"m\" rings on past its echo"},
    };
    for (const auto& [text, message] : cases) {
        const std::string& score = text;
        // Goes through parsing and mixing both, so a mistake may come to light in either step.
        EXPECT_THAT([&] { mix(score); }, ThrowsMessage<std::runtime_error>(HasSubstr("a.score" + message)));
    }
}

TEST(Mixdown, AnEffectIsLevelledFadedAndRepeatable) {
    const std::string text = "cast c length=1\ntone from=440 attack=4 length=5 gain=-20";
    const Samples samples = mix(text).at(0);
    // The level set for the kind of sound wins over the gain of -20, and over a tone whose attack
    // and length exceed the one second of the sound.
    EXPECT_NEAR(loudnessOf({samples}, 0.2), fromDecibels(soundOf(text).kind.loudness), 1e-4);
    EXPECT_EQ(samples.back(), 0);

    // Noise is included because it would differ between two mixes if it were not drawn from a
    // repeatable sequence.
    const std::string mixed = "cast c length=1\nflute A4\nnoise from=900 rate=50 length=1";
    EXPECT_TRUE(mix(mixed) == mix(mixed));
}

TEST(Mixdown, TheEndOfMusicRingsOnIntoItsStart) {
    // A rest of 2 beats and a note of 6 fill the 8 beats exactly, so what sounds during the
    // opening rest can only be the tail of the note.
    const Samples left = mix("music m tempo=120 bars=2\nflute r:2 A4:6").at(0);
    ASSERT_EQ(left.size(), sampleCount(4));
    const Samples start(left.begin(), left.begin() + 200), end(left.end() - 200, left.end());
    // The join is smooth if the peaks on its two sides differ by less than 30 percent.
    EXPECT_NEAR(peakOf(start) / peakOf(end), 1, 0.3);
}

TEST(Sounds, TheScoresMakeExactlyWhatTheGameAsksFor) {
    std::set<std::string> wanted = {"sound/select.mp3", "sound/hy9.mp3"};
    for (const std::string name : {"click_yes", "zuobiao", "task", "hp", "win", "lose", "axe_hit_1",
                                   "magic_fire_die", "magic_ice_die"})
        wanted.insert("sound/eff/" + name + ".mp3");
    for (int hero = 1; hero <= 24; ++hero) {
        for (int slot = 1; slot <= 4; ++slot)
            wanted.insert("sound/hero/" + std::to_string(hero) + "_skill" + std::to_string(slot) + ".mp3");
    }
    const std::pair<std::string, std::string> tables[] = {
        {"sound", "sound/eff/"}, {"m_sound", "sound/eff/"}, {"dubbing", "sound/hero/"}};
    for (const auto& [table, folder] : tables) {
        std::istringstream lines(readFile(assets / "tables" / ("sys_" + table + ".txt")));
        std::string captions, keys;
        // The inner call returns the stream, so the first line goes into the captions and the
        // second into the keys.
        std::getline(std::getline(lines, captions), keys);
        for (std::string row; std::getline(lines, row);) {
            // As many tabs as the line of keys, or the cells would slip into other columns.
            EXPECT_EQ(std::ranges::count(row, '\t'), std::ranges::count(keys, '\t')) << row;
            // Drops the first cell. Splitting at whitespace then skips empty cells and a carriage
            // return at the end of the line.
            std::istringstream cells(row.substr(row.find('\t')));
            for (std::string cell; cells >> cell;) {
                // A cell of 0 asks for no sound.
                if (cell != "0") wanted.insert(folder + cell + ".mp3");
            }
        }
    }

    std::set<std::string> made;
    for (const auto& score : filesBelow(assets / "sound", ".score")) {
        for (const Sound& sound : parseScore(readFile(score), score.string())) {
            // The insertion fails if two sounds would be written to the same path.
            EXPECT_TRUE(made.insert(sound.path()).second) << sound.place;
            if (sound.kind.loops) {
                EXPECT_GE(sound.length, 45) << sound.place;
            }
        }
    }
    // Equality works both ways: a sound that is asked for but not made fails, and so does one that
    // nobody asks for.
    EXPECT_THAT(made, testing::ContainerEq(wanted));
}

}  // namespace
}  // namespace vantor::bake
