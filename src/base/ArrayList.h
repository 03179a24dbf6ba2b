// The map behind the data tables.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantor {

// Values by text key, listed in the order in which they were added. The first value under a key
// stays. One under the empty key is listed, but cannot be fetched.
template <class T>
class ArrayList {
public:
    // False when the key is taken.
    bool add(std::string key, T value) {
        if (!key.empty() && !index_.emplace(std::move(key), values_.size()).second) return false;
        values_.push_back(std::move(value));
        return true;
    }

    // Null when absent.
    const T* get(std::string_view key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &values_[found->second];
    }

    int length() const { return static_cast<int>(values_.size()); }
    const std::vector<T>& toArray() const { return values_; }

private:
    // Lets a string_view look a key up without being copied.
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::vector<T> values_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace vantor
