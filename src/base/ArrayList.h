// The map behind the data tables.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace vantor {

// Values by text key, listed in the order in which they were added, and counted by every add. The
// first value under a key stays, unless it is the empty text, which counts as absent and is stored
// over. So is a value under the empty key, which can never be fetched: the listing keeps the last one
// in the first one's place, while the count takes in all of them.
template <class T>
class ArrayList {
public:
    // False when the key holds something already.
    bool add(std::string key, T value) {
        const auto [entry, fresh] = index_.try_emplace(std::move(key), values_.size());
        if (fresh) {
            values_.push_back(std::move(value));
        } else if (!entry->first.empty() && !holdsNothing(values_[entry->second])) {
            return false;
        } else {
            values_[entry->second] = std::move(value);
        }
        ++length_;
        return true;
    }

    bool contains(std::string_view key) const { return get(key) != nullptr; }

    // Null when absent.
    const T* get(std::string_view key) const {
        if (key.empty()) return nullptr;
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        const T& value = values_[found->second];
        return holdsNothing(value) ? nullptr : &value;
    }

    int length() const { return length_; }
    const std::vector<T>& toArray() const { return values_; }

private:
    // Lets a string_view look a key up without being copied.
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    static bool holdsNothing(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string_view(value).empty();
        } else {
            return false;
        }
    }

    std::vector<T> values_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
    int length_ = 0;
};

}  // namespace vantor
