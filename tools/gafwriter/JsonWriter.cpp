#include <nlohmann/json.hpp>

#include "platform/gaf/GafFormat.h"
#include "tools/gafwriter/GafWriter.h"

namespace vantor::gaf {
namespace {

using nlohmann::json;

template <class T>
json toJson(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return namesOf(value).at(static_cast<std::size_t>(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {
        return value;
    } else if constexpr (Optional<T>) {
        return value ? toJson(*value) : json();
    } else if constexpr (std::ranges::range<T>) {
        json list = json::array();
        for (const auto& item : value) list.push_back(toJson(item));
        return list;
    } else {
        json object;
        fields(value, [&](const char* name, const auto& member) { object[name] = toJson(member); });
        return object;
    }
}

}  // namespace

std::string writeJson(const Config& config) {
    json root = toJson(config);
    root["version"] = majorVersion;
    return root.dump();
}

}  // namespace vantor::gaf
