/*
 * Reads a score line by line into a list of sounds. Each line loses its comment, is split into
 * words, and is handled according to its first word. The reader carries state between lines: the
 * sounds so far, the known voices, phrases and parts, and the part being defined, which takes the
 * layers until a sound or another part begins. A voice or part must therefore be defined above the
 * line that uses it. The first mistake ends the reading with an exception that carries its place.
 */
#include "tools/bake/sound/Score.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "tools/bake/sound/Notation.h"

namespace vantor::bake {
namespace {

// The more of a kind can sound at once, the quieter it is.
constexpr SoundKind kinds[] = {
    {"music", "sound/", -20, true}, {"jingle", "sound/eff/", -18}, {"signal", "sound/eff/", -23},
    {"call", "sound/hero/", -21},   {"cast", "sound/eff/", -23},   {"kill", "sound/eff/", -24},
    {"hit", "sound/eff/", -27},     {"swing", "sound/eff/", -29},  {"creep", "sound/eff/", -34},
};

constexpr std::pair<std::string_view, Layer::Shape> shapes[] = {
    {"noise", Layer::Shape::noise},
    {"tone", Layer::Shape::tone},
    {"metal", Layer::Shape::metal},
    {"drops", Layer::Shape::drops},
};

constexpr double lowestHertz = 20, highestHertz = 16000;

// The "name=number" words of a line. Whatever is not taken is a mistake.
class Options {
public:
    // A name given twice keeps its last value.
    explicit Options(const Words& words) {
        for (const auto& word : words) {
            const auto equals = word.find('=');
            if (equals == word.npos) throw std::runtime_error("expected name=number, not \"" + word + '"');
            values_[word.substr(0, equals)] = scoreNumber(word.substr(equals + 1));
        }
    }

    // Extracting removes the entry, which is how finish knows what was left over; it must
    // therefore run after the last take.
    double take(const std::string& name, double fallback) {
        const auto value = values_.extract(name);
        return value ? value.mapped() : fallback;
    }

    // Without a fallback the option is required: when it is absent, the 0 in its place fails the
    // check.
    double takePositive(const std::string& name, double fallback = 0) {
        const double value = take(name, fallback);
        if (value <= 0) throw std::runtime_error("needs \"" + name + "\" above 0");
        return value;
    }

    void finish() const {
        if (!values_.empty()) throw std::runtime_error("unknown option \"" + values_.begin()->first + '"');
    }

private:
    std::map<std::string, double> values_;
};

std::string takeFirst(Words& words) {
    if (words.empty()) throw std::runtime_error("a name is missing");
    std::string first = words.front();
    words.erase(words.begin());
    return first;
}

// Builds sounds line by line. Voices, phrases and parts hold from their line to the end of the file.
class ScoreReader {
public:
    // Keywords win over voices: the lines of a voice named "tone" would be read as layers. The
    // words come by value because takeFirst removes them one by one.
    void read(Words words, const std::string& place) {
        const std::string head = takeFirst(words);
        const auto* kind = std::ranges::find(kinds, head, &SoundKind::name);
        const auto* shape = std::ranges::find_if(shapes, [&](auto& entry) { return entry.first == head; });
        if (kind != std::end(kinds))
            beginSound(*kind, words, place);
        else if (shape != std::end(shapes))
            addLayer(readLayer(shape->second, Options(words)));
        else if (head == "voice")
            defineVoice(words);
        else if (head == "phrase")
            extendPhrase(words);
        else if (head == "part")
            part_ = &parts_[takeFirst(words)];
        else if (head == "use")
            usePart(words);
        else
            play(head, words);
    }

    std::vector<Sound> sounds;

private:
    void beginSound(const SoundKind& kind, Words& words, const std::string& place) {
        Sound sound{.name = takeFirst(words), .place = place, .kind = kind};
        if (std::ranges::count(sounds, sound.name, &Sound::name))
            throw std::runtime_error("a second sound \"" + sound.name + '"');
        Options options(words);
        sound.tempo = options.takePositive("tempo", 60);
        // The tempo has to be set by now, as secondsPerBeat divides by it. With bars=8 and
        // tempo=120 a loop lasts 8 * 4 * 0.5 = 16 seconds. A loop given a length, or another kind
        // given bars, fails in finish.
        sound.length = kind.loops ? options.takePositive("bars") * beatsPerBar * sound.secondsPerBeat()
                                  : options.takePositive("length");
        sound.gain = options.take("gain", 0);
        options.finish();
        sounds.push_back(sound);
        // Closes the open part, so that the layers that follow go to the new sound.
        part_ = nullptr;
    }

    void defineVoice(Words& words) {
        // A known name starts again from the defaults. Tracks hold copies, so a new definition
        // reaches only the tracks begun after it.
        Voice& voice = voices_[takeFirst(words)] = {};
        Options options(words);
        // A kit of 0 or more makes this a drum voice. The program is then not taken, so giving
        // both fails in finish.
        const double kit = options.take("kit", -1);
        voice.drums = kit >= 0;
        voice.program = static_cast<int>(voice.drums ? kit : options.take("program", -1));
        if (voice.program < 0) throw std::runtime_error("needs \"program\" or \"kit\"");
        voice.gain = options.take("gain", voice.gain);
        voice.pan = options.take("pan", voice.pan);
        voice.reverb = options.take("reverb", voice.reverb);
        voice.hold = options.takePositive("hold", voice.hold);
        options.finish();
    }

    void extendPhrase(Words& words) {
        // A repeated name adds to the phrase, so a long one can span several lines.
        Words& phrase = phrases_[takeFirst(words)];
        phrase.insert(phrase.end(), words.begin(), words.end());
    }

    static Layer readLayer(Layer::Shape shape, Options options) {
        Layer layer{.shape = shape};
        layer.at = options.take("at", 0);
        layer.length = options.takePositive("length");
        layer.attack = options.takePositive("attack", 0.002);
        layer.from = options.takePositive("from");
        layer.to = options.takePositive("to", layer.from);
        layer.gain = options.take("gain", 0);
        layer.q = options.takePositive("q", layer.q);
        layer.rate = shape == Layer::Shape::drops ? options.takePositive("rate") : options.take("rate", 0);
        layer.bend = options.takePositive("bend", layer.bend);
        layer.flutter = options.take("flutter", 0);
        layer.drive = options.take("drive", 0);
        options.finish();
        if (layer.attack >= layer.length) throw std::runtime_error("the attack outlasts the layer");
        return layer;
    }

    void usePart(Words& words) {
        const std::string name = takeFirst(words);
        if (!parts_.contains(name)) throw std::runtime_error("unknown part \"" + name + '"');
        Options options(words);
        const double at = options.take("at", 0);
        const double gain = options.take("gain", 0);
        // Twelve semitones double the frequency: pitch=12 gives exp2(1) = 2, which takes 440 Hz to
        // 880.
        const double pitch = std::exp2(options.take("pitch", 0) / 12);
        const double stretch = options.takePositive("stretch", 1);
        options.finish();
        // Walks a copy, because a part may use itself, and addLayer would then grow the very
        // vector being walked. With at=1 and stretch=2, a layer at 0.5 starts at 2 seconds. Length
        // and attack grow by the same factor, so the attack stays the shorter.
        for (Layer layer : std::vector(parts_[name])) {
            layer.at = at + layer.at * stretch;
            layer.length *= stretch;
            layer.attack *= stretch;
            layer.from *= pitch;
            layer.to *= pitch;
            layer.gain += gain;
            addLayer(layer);
        }
    }

    void addLayer(const Layer& layer) {
        // Applies to each use as well as to the part's own lines, since pitch can push a layer out
        // of the range it was in.
        if (std::min(layer.from, layer.to) < lowestHertz || std::max(layer.from, layer.to) > highestHertz)
            throw std::runtime_error("the layer is out of hearing");
        if (layer.at < 0) throw std::runtime_error("the layer starts before the sound");
        (part_ ? *part_ : current().layers).push_back(layer);
    }

    void play(const std::string& voice, const Words& words) {
        if (!voices_.contains(voice)) throw std::runtime_error("unknown word or voice \"" + voice + '"');
        Sound& sound = current();
        auto track = std::ranges::find(sound.tracks, voice, &Track::name);
        if (track == sound.tracks.end()) track = sound.tracks.insert(track, Track{voice, voices_[voice]});
        appendNotes(*track, words, phrases_);
        // The allowance of a millionth of a second absorbs rounding, so that notes which fill the
        // sound exactly pass.
        if (track->end * sound.secondsPerBeat() > sound.length + 1e-6)
            throw std::runtime_error("\"" + voice + "\" plays on after the end");
    }

    // An open part bars notes, since a part holds layers alone.
    Sound& current() {
        if (sounds.empty() || part_) throw std::runtime_error("this line belongs under a sound");
        return sounds.back();
    }

    std::map<std::string, Voice> voices_;
    Phrases phrases_;
    // A map leaves its elements in place as it grows, so part_ stays valid while further parts are
    // added.
    std::map<std::string, std::vector<Layer>> parts_;
    std::vector<Layer>* part_ = nullptr;  // the part being defined, if any
};

// A comment starts at a word that starts with '#'; inside a word that is a sharp.
Words wordsOf(const std::string& line) {
    Words words;
    std::istringstream stream(line);
    for (std::string word; stream >> word && !word.starts_with('#');) words.push_back(word);
    return words;
}

}  // namespace

std::vector<Sound> parseScore(const std::string& text, const std::string& source) {
    ScoreReader reader;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments count too, so the number matches the file.
        const std::string place = source + ':' + std::to_string(++number);
        try {
            if (const Words words = wordsOf(line); !words.empty()) reader.read(words, place);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(place + ": " + error.what());
        }
    }
    return reader.sounds;
}

}  // namespace vantor::bake
