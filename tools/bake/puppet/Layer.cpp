/*
 * Turns the text of one effect line into a Layer. parseLayer takes the names from the first word,
 * sets defaults for things that scatter, and passes the other words in order to applyWord, which
 * writes each to its member or rejects it. Values that change over a life become Tracks, which are
 * parsed once and then sampled by progress.
 */
#include "tools/bake/puppet/Layer.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vantor::bake {
namespace {

constexpr int mostCopies = 200;

// "a,b"; b is `second` if left out, or a again if that is NaN.
Point parsePair(const std::string& text, double second) {
    // With `second` as NaN, "3" gives 3,3; with 0 it gives 3,0. NaN can mark a missing number
    // because parseNumber refuses it in the text.
    const auto numbers = parseNumbers(text, {0, second});
    return {numbers[0], std::isnan(numbers[1]) ? numbers[0] : numbers[1]};
}

// Frames between commas: "4", or "k" for every key and "k2" for the second, with "+3" or "-3" after them.
std::vector<double> parseStarts(const std::string& text, const std::vector<int>& keys) {
    std::vector<double> starts;
    for (const auto& piece : split(text, ',')) {
        if (!piece.starts_with('k')) {
            starts.push_back(parseNumber(piece));
            continue;
        }
        // Without a sign, `sign` is the length of the piece. For keys 4 and 10, "k2+3" gives 13;
        // "k+3" leaves `which` at 0, which matches every key, and gives 7 and 13.
        const auto sign = std::min(piece.find_first_of("+-"), piece.size());
        const double offset = sign < piece.size() ? parseNumber(piece.substr(sign)) : 0;
        const double which = sign > 1 ? parseNumber(piece.substr(1, sign - 1)) : 0;
        if (keys.empty() || which > double(keys.size())) reject("there is no key for \"{}\"", piece);
        for (int i = 0; i < std::ssize(keys); ++i)
            if (which == 0 || which == i + 1) starts.push_back(keys[i] + offset);
    }
    return starts;
}

void applyWord(Layer& layer, const Word& word, const std::vector<int>& keys) {
    static const std::map<std::string, bool Layer::*> flags{
        {"back", &Layer::back}, {"fit", &Layer::fit}, {"aim", &Layer::aim}, {"inward", &Layer::inward}};
    static const std::map<std::string, double Layer::*> numbers{
        {"tilt", &Layer::tilt}, {"over", &Layer::over}, {"vary", &Layer::vary},  {"twirl", &Layer::twirl},
        {"fall", &Layer::fall}, {"flat", &Layer::flat}, {"turns", &Layer::turns}};
    static const std::map<std::string, std::string Layer::*> texts{
        {"tint", &Layer::tint}, {"on", &Layer::on}, {"from", &Layer::from}};
    static const std::map<std::string, Track Layer::*> tracks{
        {"at", &Layer::at}, {"rot", &Layer::rot}, {"scale", &Layer::scale}, {"alpha", &Layer::alpha}};
    const auto& [name, value, adds] = word;
    const auto pair = [&](double second) {
        const Point both = parsePair(word.value, second);
        return std::pair(both.real(), both.imag());
    };

    // Only "at" reads a lone number as x with y 0; "scale=2" means 2 by 2. Likewise "fly=40" sets
    // both distances to 40, while "dir=90" sets the spread to 0, not the default 180. The fmod
    // keeps a seed within the range of unsigned.
    if (flags.contains(name))
        layer.*flags.at(name) = true;
    else if (numbers.contains(name))
        layer.*numbers.at(name) = parseNumber(value);
    else if (texts.contains(name))
        layer.*texts.at(name) = value;
    else if (tracks.contains(name))
        layer.*tracks.at(name) = Track(value, name != "at");
    else if (name == "t")
        layer.starts = parseStarts(value, keys);
    else if (name == "for")
        layer.life = std::max(parseNumber(value), 1.0);
    else if (name == "ease")
        layer.ease = parseEase(value);
    else if (name == "n")
        layer.count = int(std::clamp<double>(parseNumber(value), 0, mostCopies));
    else if (name == "seed")
        layer.seed = unsigned(std::abs(std::fmod(parseNumber(value), 1e6)));
    else if (name == "dir")
        std::tie(layer.direction, layer.spread) = pair(0);
    else if (name == "fly")
        std::tie(layer.nearest, layer.farthest) = pair(NAN);
    else if (name == "area")
        layer.area = parsePair(value, NAN);
    else if (name == "step")
        layer.step = parsePair(value, 0);
    else if (name == "orbit")
        layer.orbit = Track(value, true);
    else
        reject("\"{}\" is not a word of effects", name);
}

}  // namespace

Track::Track(const std::string& text, bool uniform) {
    const auto stops = split(text, '>');
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const auto pieces = split(stops[i], '@');
        // Stops without "@" are spread evenly: the last of three gets 2 / 2 = 1. A time before
        // that of the previous stop is raised to it, since `at` needs the stops in order.
        const double even = double(i) / std::max(double(stops.size()) - 1, 1.0);
        const double when = pieces.size() > 1 ? parseNumber(pieces[1]) : even;
        stops_.emplace_back(i ? std::max(when, stops_.back().first) : when,
                            parsePair(pieces[0], uniform ? NAN : 0));
    }
}

Point Track::at(double progress, Ease ease) const {
    // The strict comparison keeps the division below from being by 0, even where two stops share a
    // time. For "0>1@.2>0" at .6, linear, it works between .2 and 1: 1 + (0 - 1) * .4 / .8 = .5.
    // The ease starts anew between each pair of stops.
    const auto to = std::ranges::find_if(stops_, [&](const auto& stop) { return stop.first > progress; });
    if (to == stops_.end()) return stops_.back().second;
    if (to == stops_.begin()) return to->second;
    const auto& [start, from] = *std::prev(to);
    return from + (to->second - from) * eased(ease, (progress - start) / (to->first - start));
}

Layer parseLayer(const std::string& text, const std::vector<int>& keys) {
    const Phrase phrase = parsePhrase(text);
    if (phrase.empty() || !phrase.front().value.empty())
        reject("a layer starts with the name of a sprite or an effect");
    Layer layer{.names = split(phrase.front().name, '|')};
    const auto says = [&](const char* name) { return std::ranges::count(phrase, name, &Word::name) > 0; };
    // Things that fly off differ a little and fade, unless told otherwise.
    if (says("n") && (says("fly") || says("area"))) {
        layer.vary = 0.3;
        layer.alpha = Track("1>1@.6>0", true);
    }
    // Runs after the defaults above, so that "vary=0" or "alpha=1" in the text wins over them.
    for (std::size_t i = 1; i < phrase.size(); ++i) applyWord(layer, phrase[i], keys);
    return layer;
}

}  // namespace vantor::bake
