/*
 * Splits the text of move files into words and numbers, and shapes progress with eases. The
 * parsers throw on bad text through `reject`, so callers get either a usable value or an
 * exception.
 */
#include "tools/bake/puppet/Phrase.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace vantor::bake {

Phrase parsePhrase(const std::string& text) {
    Phrase phrase;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const auto equals = word.find('=');
        if (equals == word.npos) {
            phrase.push_back({word});
            continue;
        }
        // Since a value is never empty here, an empty one in a Word marks a bare word. This also
        // makes sure there is a letter before the equals sign to look at below.
        if (equals == 0 || equals + 1 == word.size()) reject("\"{}\" is not name=value", word);
        // In "near+=5,10" the plus is dropped from the name, which leaves "near" and "5,10".
        const bool adds = word[equals - 1] == '+';
        phrase.push_back({word.substr(0, equals - adds), word.substr(equals + 1), adds});
    }
    return phrase;
}

std::vector<std::string> split(const std::string& text, char separator) {
    // Starts with one piece, so the result is never empty: "" gives one empty piece, and "a,,b"
    // gives three.
    std::vector<std::string> pieces(1);
    for (const char letter : text) {
        if (letter == separator)
            pieces.emplace_back();
        else
            pieces.back() += letter;
    }
    return pieces;
}

double parseNumber(const std::string& text) {
    double number = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading plus, so it is skipped. It also stops quietly at the first
    // letter that does not fit, so "12px" is caught only by comparing with `end`.
    const auto result = std::from_chars(text.data() + text.starts_with('+'), end, number);
    if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(number))
        reject("\"{}\" is not a number", text);
    return number;
}

std::vector<double> parseNumbers(const std::string& text, std::vector<double> defaults) {
    const auto pieces = split(text, ',');
    if (pieces.size() > defaults.size()) reject("\"{}\" has more than {} numbers", text, defaults.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!pieces[i].empty()) defaults[i] = parseNumber(pieces[i]);
    return defaults;
}

Ease parseEase(const std::string& name) {
    static const std::map<std::string, Ease> eases{{"linear", Ease::linear}, {"in", Ease::in},
                                                   {"out", Ease::out},       {"smooth", Ease::smooth},
                                                   {"back", Ease::back},     {"hold", Ease::hold}};
    if (!eases.contains(name)) reject("ease is linear, in, out, smooth, back or hold, not \"{}\"", name);
    return eases.at(name);
}

double eased(Ease ease, double progress) {
    // Expects progress from 0 to 1; beyond 1, `out` would raise a negative number to 2.5 and give
    // NaN. Every ease runs from 0 to 1, but `back` overshoots on the way: at .7 it is about 1.08.
    const double rest = 1 - progress;
    switch (ease) {
        case Ease::linear: break;
        case Ease::in: return progress * progress;
        case Ease::out: return 1 - std::pow(rest, 2.5);
        case Ease::smooth: return progress * progress * (3 - 2 * progress);
        case Ease::back: return 1 - rest * rest * (2.7 * rest - 1.7);
        case Ease::hold: return progress < 1 ? 0 : 1;
    }
    return progress;
}

}  // namespace vantor::bake
