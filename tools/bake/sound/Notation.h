// Reads the notes of a score: "D5:1 E5:.5 r A4+D5 | $chorus*2".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/bake/sound/Score.h"

namespace vantor::bake {

constexpr int beatsPerBar = 4;

using Words = std::vector<std::string>;
using Phrases = std::map<std::string, Words>;

// Both throw std::runtime_error that quotes the word at fault.
double scoreNumber(const std::string& word);
void appendNotes(Track& track, const Words& words, const Phrases& phrases);

}  // namespace vantor::bake
