/*
 * Reads the whole of a text as one number, whatever the locale.
 */
#include "platform/core/Numbers.h"

#include <charconv>

#include "platform/core/Strings.h"

namespace vantor {

double toNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts no plus sign, so one is dropped, but "+-5" keeps it and gives 0.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    const char* end = text.data() + text.size();
    double value = 0;
    // It also accepts "inf" and "nan", hence the later test.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end && std::isfinite(value) ? value : 0;
}

}  // namespace vantor
