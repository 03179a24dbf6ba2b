/*
 * Turns the words of a score into the notes of a track. `NoteWriter` takes words in order and
 * tells them apart by their first character; a phrase is written by a nested writer on the same
 * track. `track.end` is the shared cursor, in beats: each chord or rest starts there and moves it
 * on. Bad input throws std::runtime_error, and notes written before it stay in the track.
 */
#include "tools/bake/sound/Notation.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace vantor::bake {
namespace {

constexpr int softVelocity = 68, plainVelocity = 94, accentVelocity = 118;
constexpr int highestKey = 127;
constexpr int deepestPhrase = 8;
constexpr double tremoloStroke = 0.125;  // beats

// Cuts `mark` and what follows it off the word, and returns what followed.
std::optional<std::string> cut(std::string& word, char mark) {
    // "C4:2" cut at ':' leaves "C4" and returns "2". A mark with nothing after it returns an empty
    // string, which `scoreNumber` refuses.
    const auto at = word.find(mark);
    if (at == std::string::npos) return std::nullopt;
    std::string rest = word.substr(at + 1);
    word.erase(at);
    return rest;
}

bool takeMark(std::string& word, char mark) {
    return std::erase(word, mark) > 0;
}

// "C4" is middle C, key 60. Drums are given by their key.
int keyOf(const std::string& pitch) {
    // A letter's position in this string is its distance from C in semitones: F is at 5, so "F#3"
    // is 12 * 4 + 5 + 1 = 54.
    constexpr std::string_view octave = "C D EF G A B";
    const auto step = pitch.empty() ? octave.npos : octave.find(pitch[0]);
    if (step == octave.npos) return static_cast<int>(scoreNumber(pitch));
    const int accidental = pitch[1] == '#' ? 1 : pitch[1] == 'b' ? -1 : 0;
    const std::string digit = pitch.substr(accidental ? 2 : 1);
    if (digit.size() != 1) throw std::runtime_error("bad pitch \"" + pitch + '"');
    return 12 * (static_cast<int>(scoreNumber(digit)) + 1) + static_cast<int>(step) + accidental;
}

// Adds words to the end of a track. A length holds until the next one.
struct NoteWriter {
    Track& track;
    const Phrases& phrases;
    // Semitones added to every key, drum keys included; nested phrases add theirs up.
    int shift = 0;
    int depth = 0;
    double length = 1;

    void write(const Words& words) {
        for (std::string word : words) {
            // The count is cut off first, so it must come last in the word: "C4:0.5*4" is four
            // notes of half a beat. A count of 0 writes nothing.
            const double times = scoreNumber(cut(word, '*').value_or("1"));
            for (int i = 0; i < times; ++i) writeWord(word);
        }
    }

    void writeWord(const std::string& word) {
        if (word == "|")
            checkBarLine();
        else if (word.starts_with('@'))
            restUntilBar(word.substr(1));
        else if (word.starts_with('$'))
            writePhrase(word.substr(1));
        else
            writeChord(word);
    }

    void checkBarLine() const {
        // The remainder is the distance to the nearest bar line on either side; the tolerance
        // absorbs rounding from lengths such as thirds.
        if (std::abs(std::remainder(track.end, beatsPerBar)) < 1e-6) return;
        const int bar = static_cast<int>(track.end / beatsPerBar) + 1;
        throw std::runtime_error("bar line inside bar " + std::to_string(bar));
    }

    void restUntilBar(const std::string& bar) {
        // Bars count from 1, so bar 1 starts at beat 0.
        const double beat = (scoreNumber(bar) - 1) * beatsPerBar;
        if (beat < track.end - 1e-6) throw std::runtime_error("bar " + bar + " has begun already");
        track.end = beat;
    }

    void writePhrase(std::string name) {
        const int semitones = static_cast<int>(scoreNumber(cut(name, '^').value_or("0")));
        const auto phrase = phrases.find(name);
        if (phrase == phrases.end()) throw std::runtime_error("unknown phrase \"" + name + '"');
        // Only depth is counted: eight nested phrases are accepted and a ninth is refused, whether
        // or not it is a repeat.
        if (depth == deepestPhrase) throw std::runtime_error("phrase \"" + name + "\" contains itself");
        // The new writer starts with a length of 1, and lengths set inside the phrase do not carry
        // over to the words after it.
        NoteWriter{track, phrases, shift + semitones, depth + 1}.write(phrase->second);
    }

    void writeChord(std::string word) {
        // The length must be off the word before the test for "r", so that "r:2" is a rest and
        // also sets the length for what follows.
        if (const auto beats = cut(word, ':')) length = scoreNumber(*beats);
        if (length <= 0) throw std::runtime_error("\"" + word + "\" needs a length above 0");
        Note note{.start = track.end, .length = length, .velocity = plainVelocity};
        // Moves on once for the whole chord; all its pitches share `note.start`.
        track.end += length;
        if (word == "r") return;

        if (takeMark(word, '!')) note.velocity = accentVelocity;
        if (takeMark(word, '?')) note.velocity = softVelocity;
        const bool tremolo = takeMark(word, '~');
        std::istringstream pitches(word);
        for (std::string pitch; std::getline(pitches, pitch, '+');) {
            const auto goal = cut(pitch, '>');
            note.key = keyOf(pitch) + shift;
            // In semitones: "C4>G4" glides by 7. The shift would move both ends alike, so it is
            // left out.
            note.glide = goal ? keyOf(*goal) - keyOf(pitch) : 0;
            if (note.key < 0 || note.key > highestKey)
                throw std::runtime_error("\"" + pitch + "\" is off the keyboard");
            if (tremolo)
                writeTremolo(note);
            else
                track.notes.push_back(note);
        }
    }

    // Strokes after the first alternate between 70 and 80 percent: 94, 65, 75, 65. A length that
    // is no multiple of the stroke is rounded up, so 0.3 beats get three strokes.
    void writeTremolo(const Note& note) {
        for (int i = 0; i * tremoloStroke < note.length; ++i) {
            const int velocity = i == 0 ? note.velocity : note.velocity * (i % 2 ? 7 : 8) / 10;
            track.notes.push_back({note.start + i * tremoloStroke, tremoloStroke, note.key, velocity});
        }
    }
};

}  // namespace

double scoreNumber(const std::string& word) {
    double value = 0;
    const char* last = word.data() + word.size();
    const auto [end, error] = std::from_chars(word.data(), last, value);
    // The whole word must be a number. The comparison is negated so that "nan", which from_chars
    // accepts, fails too; the limit also keeps the casts to int in range.
    if (error != std::errc() || end != last || !(std::abs(value) < 1e6))
        throw std::runtime_error("bad number \"" + word + '"');
    return value;
}

void appendNotes(Track& track, const Words& words, const Phrases& phrases) {
    NoteWriter{track, phrases}.write(words);
}

}  // namespace vantor::bake
