// The conversions that every rule of the game goes through.
#pragma once

#include <cmath>
#include <limits>
#include <string_view>

namespace vantor {

// Truncates toward zero. NaN and infinity give 0; what does not fit gives the nearest int.
inline int toInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (value > Limits::min() && value < Limits::max()) return static_cast<int>(value);
    if (!std::isfinite(value)) return 0;
    return value < 0 ? Limits::min() : Limits::max();
}

// The decimal value of `text`, white space aside; 0 for anything that is not a finite number.
double toNumber(std::string_view text);

inline int toInt(std::string_view text) {
    return toInt(toNumber(text));
}

}  // namespace vantor
