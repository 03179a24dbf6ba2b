// The small language of move files: words like `slash`, `torso=24` and `near+=5,10`, between spaces.
#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vantor::bake {

struct Word {
    std::string name;
    std::string value;  // empty in a bare word
    bool adds = false;  // written with +=
};

using Phrase = std::vector<Word>;

Phrase parsePhrase(const std::string& text);

std::vector<std::string> split(const std::string& text, char separator);
// Throws unless the whole text is a number.
double parseNumber(const std::string& text);
// Numbers between commas; those left out are taken from `defaults`, and there may be no more than those.
std::vector<double> parseNumbers(const std::string& text, std::vector<double> defaults);

enum class Ease { linear, in, out, smooth, back, hold };

Ease parseEase(const std::string& name);
double eased(Ease ease, double progress);

// Runs `work`, and puts `place` in front of the message of whatever it throws.
template <class Work>
auto within(const std::string& place, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        throw std::runtime_error(place + ": " + error.what());
    }
}

template <class... Args>
[[noreturn]] void reject(fmt::format_string<Args...> problem, Args&&... args) {
    throw std::runtime_error(fmt::format(problem, std::forward<Args>(args)...));
}

}  // namespace vantor::bake
