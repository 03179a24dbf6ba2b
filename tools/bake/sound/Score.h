// Sounds as a score file describes them. docs/sound.md gives the format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantor::bake {

// What a sound is used for, which settles where it goes and how loud it is.
struct SoundKind {
    std::string_view name;
    std::string_view folder;
    double loudness;  // dB of full scale
    bool loops = false;
};

// One of the sound font's instruments, and its place in the mix.
struct Voice {
    int program = 0;     // General MIDI, from 0
    bool drums = false;  // `program` picks a drum kit, and keys pick its drums
    double gain = 0;     // dB against the sound's other voices and layers
    double pan = 0;      // -1 is left, 1 is right
    double reverb = 0.25;
    double hold = 0.95;  // the share of its length for which a note is held down
};

struct Note {
    double start = 0;  // beats
    double length = 0;
    int key = 0;
    int velocity = 0;
    int glide = 0;  // semitones that it slides on the way
};

struct Track {
    std::string name;
    Voice voice;
    std::vector<Note> notes;
    double end = 0;  // beats
};

// A synthesised ingredient of an effect.
struct Layer {
    enum class Shape { noise, tone, metal, drops };

    Shape shape = Shape::noise;
    double at = 0;  // seconds
    double length = 0;
    double attack = 0;
    double from = 0;  // Hz
    double to = 0;
    double gain = 0;     // dB
    double q = 1;        // noise: how narrow its band is
    double rate = 0;     // noise: crackles a second; drops: drops a second
    double bend = 1;     // drops: the factor by which each rises in pitch
    double flutter = 0;  // Hz of tremolo
    double drive = 0;    // overdrive
};

struct Sound {
    std::string name;
    std::string place;  // "file:line", for errors
    SoundKind kind;
    double tempo = 0;   // beats a minute
    double length = 0;  // seconds
    double gain = 0;    // dB against the kind's loudness
    std::vector<Track> tracks;
    std::vector<Layer> layers;

    std::string path() const { return std::string(kind.folder) + name + ".mp3"; }
    double secondsPerBeat() const { return 60 / tempo; }
};

// Throws std::runtime_error that names `source` and the line.
std::vector<Sound> parseScore(const std::string& text, const std::string& source);

}  // namespace vantor::bake
