/*
 * Turns JSON text into a validated configuration. One template walks the text and the structures
 * together: it chooses a branch by the member's type and uses `fields` to pair keys with members.
 * It checks only types, list lengths and number ranges. What the values mean is left to
 * `validate`, which must run before the result is handed out.
 */
#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/gaf/GafFormat.h"
#include "platform/gaf/GafReader.h"

namespace vantor::gaf {
namespace {

using nlohmann::json;

// Leaves a member that the text omits at its default.
template <class T>
void read(const json& node, const char* name, T& value) {
    const auto require = [&](bool fits) {
        if (!fits) throw ConversionError(fmt::format("The configuration has a wrong \"{}\"", name));
    };
    // Comes before the numbers, because bool counts as arithmetic too.
    if constexpr (std::same_as<T, bool>) {
        require(node.is_boolean());
        value = node.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        require(std::is_integral_v<T> ? node.is_number_integer() : node.is_number());
        const auto number = node.get<double>();
        // Tested before the cast, which is undefined for a number out of range: 4294967296 is
        // refused for a 32-bit colour. It has to be `lowest`, as `min` of a float is a tiny
        // positive number.
        require(number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max());
        value = static_cast<T>(number);
    } else if constexpr (std::is_enum_v<T>) {
        require(node.is_string());
        const auto names = namesOf(value);
        const auto found = std::ranges::find(names, node.get_ref<const std::string&>());
        // An unknown name gives one past the last, here 3, which `checkValues` then rejects.
        value = static_cast<T>(found - names.begin());
    } else if constexpr (std::same_as<T, std::string>) {
        require(node.is_string());
        value = node.get<std::string>();
    } else if constexpr (Optional<T>) {
        if (!node.is_null()) read(node, name, value.emplace());
    } else if constexpr (std::ranges::range<T>) {
        require(node.is_array());
        if constexpr (List<T>) value.resize(node.size());
        require(value.size() == node.size());
        for (std::size_t i = 0; i < value.size(); ++i) read(node[i], name, value[i]);
    } else {
        require(node.is_object());
        // Keys that match no member are ignored.
        fields(value, [&](const char* key, auto& member) {
            if (const auto found = node.find(key); found != node.end()) read(*found, key, member);
        });
    }
}

}  // namespace

Config readJson(std::string_view text) {
    // With exceptions off, broken text gives a discarded value. That is no object either, so the
    // next test catches both.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) throw ConversionError("The configuration is not a JSON object");
    int version = majorVersion;
    if (root.contains("version")) read(root["version"], "version", version);
    // Comes before the members, so that a newer layout is reported as an unsupported version and
    // not as a wrong member.
    validateVersion(version);

    Config config;
    read(root, "configuration", config);
    validate(config);
    return config;
}

}  // namespace vantor::gaf
