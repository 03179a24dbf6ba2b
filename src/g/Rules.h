// Arithmetic that several rules share. Table cells may hold anything, so it is done in reals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Config.h"
#include "platform/Platform.h"

namespace vantor {

inline bool hasPassed(int durationMs, int stamp) {
    return static_cast<double>(now()) - stamp >= durationMs;
}

inline int secondsToMs(int seconds) {
    return toInt(seconds * 1000.0);
}

// What is left of `value` after a cut of `percent`.
inline int reducedBy(int value, int percent) {
    return toInt(value * (100.0 - percent) / 100);
}

// The whole numbers of a cell such as "120,40" or "5:20". One that is missing reads as 0.
class CellNumbers {
public:
    CellNumbers(std::string_view cell, std::string_view delimiter);

    std::size_t size() const { return parts_.size(); }
    int operator[](std::size_t index) const { return index < size() ? toInt(parts_[index]) : 0; }

private:
    std::vector<std::string> parts_;
};

// The row with that "id". A missing one is logged, and reads as a row of empty cells.
const Row& rowById(std::string_view table, int id);

}  // namespace vantor
