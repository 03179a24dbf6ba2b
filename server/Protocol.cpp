/*
 * Turns the raw text of a request into the values that the server works with, and the code of a
 * refusal into its JSON reply. Forms and paths share one decoder, whose flag settles how '+' and
 * "%00" are read.
 */
#include "server/Protocol.h"

#include <nlohmann/json.hpp>

#include "platform/core/Strings.h"

namespace vantor {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' that is not followed by two hexadecimal digits stands for itself.
std::string decoded(std::string_view text, bool inForm) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int byte =
            text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0
                ? hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])
                : -1;
        if (inForm && text[i] == '+') {
            out += ' ';
        } else if (byte > 0 || (byte == 0 && inForm)) {
            out += static_cast<char>(byte);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string errorReply(ErrorCode code) {
    return nlohmann::json{{"error_code", static_cast<int>(code)}}.dump();
}

FormFields decodeForm(std::string_view body) {
    FormFields form;
    // The text is split before it is decoded, so a value may carry an encoded separator:
    // "a=1%262&b" gives a = "1&2" and b = "". The first '=' alone divides a pair, so "c=x=y" gives
    // c = "x=y".
    for (const auto& pair : split(body, "&")) {
        const auto equals = pair.find('=');
        const auto name = std::string_view(pair).substr(0, equals);
        if (name.empty()) continue;
        form.emplace(decoded(name, true),
                     equals == pair.npos ? "" : decoded(std::string_view(pair).substr(equals + 1), true));
    }
    return form;
}

std::string decodePath(std::string_view path) {
    return decoded(path, false);
}

}  // namespace vantor
