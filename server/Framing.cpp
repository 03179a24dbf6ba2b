#include "server/Framing.h"

#include <microhttpd.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Strings.h"

namespace vantor {
namespace {

bool isToken(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

using namespace std::literals;

// Between the pieces it parsed, the library blanks each line break and colon, or leaves them.
constexpr auto kLineBreak = "\0\r\n"sv;
constexpr auto kWhitespace = " \t"sv;

struct Headers {
    // Whether `from` to `to` runs forward within the head and holds only `allowed`.
    bool only(const char* from, const char* to, std::string_view allowed) const {
        const std::less_equal<const char*> notAfter;
        return notAfter(head.data(), from) && notAfter(from, to) && notAfter(to, head.data() + head.size()) &&
               std::all_of(from, to, [&](char c) { return allowed.find(c) != std::string_view::npos; });
    }

    std::string_view head;
    const char* end = nullptr;  // of the last value, or of the request line
    bool malformed = false;
    std::vector<std::string> lengths, codings;  // each value as it came
};

MHD_Result collect(void* found, MHD_ValueKind, const char* name, const char* value) {
    auto& headers = *static_cast<Headers*>(found);
    const std::string_view key = name, text = value;
    // The library parses each line in place, so a header follows the last with only a line break
    // between, and its value follows its name with only the colon and whitespace. A folded line breaks
    // that chain wherever the library keeps its bytes: it copies the name with the next line's text
    // appended, and that line's whitespace stays behind. Whitespace before the colon stays in the name,
    // where a proxy may drop it and take the header for the one it names; a bare CR stays in the value,
    // where a proxy may end the line.
    if (!isToken(key) || !headers.only(headers.end, name, kLineBreak) ||
        !headers.only(name + key.size() + 1, value, kWhitespace) || text.find('\r') != std::string_view::npos)
        headers.malformed = true;
    headers.end = value + text.size();
    if (strcasecmp(name, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) headers.lengths.emplace_back(value);
    if (strcasecmp(name, MHD_HTTP_HEADER_TRANSFER_ENCODING) == 0) headers.codings.emplace_back(value);
    return MHD_YES;
}

}  // namespace

// The library reads the first of two lengths, and reads a body with both a length and chunks as
// chunked, so a request could hide behind another's body; an unknown coding it meets with silence.
// Where such a body ends is unknown, so its connection must close.
unsigned framingFault(MHD_Connection* connection, const char* method, std::string_view version) {
    const auto* size = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    // Without its size the head holds nothing, and no request passes unchecked.
    Headers headers{.head = {method, size ? size->header_size : 0}, .end = version.data() + version.size()};
    MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &headers);
    // Only the empty line follows the last header.
    if (!headers.only(headers.end, headers.head.data() + headers.head.size(), kLineBreak))
        headers.malformed = true;
    const auto& lengths = headers.lengths;
    const auto& codings = headers.codings;
    if (headers.malformed ||
        std::ranges::adjacent_find(lengths, std::ranges::not_equal_to{}) != lengths.end())
        return MHD_HTTP_BAD_REQUEST;
    if (codings.empty()) return 0;
    // HTTP/1.0 has no chunks: a coding there comes from a client or proxy that frames otherwise.
    if (!lengths.empty() || version == MHD_HTTP_VERSION_1_0) return MHD_HTTP_BAD_REQUEST;
    const auto isChunked = [](std::string_view coding) {
        constexpr std::string_view kChunked = "chunked";
        return coding.size() == kChunked.size() &&
               strncasecmp(coding.data(), kChunked.data(), kChunked.size()) == 0;
    };
    for (const auto& value : codings)
        for (const auto& coding : split(value, ","))
            if (const auto word = trimmed(coding); !word.empty() && !isChunked(word))
                return MHD_HTTP_NOT_IMPLEMENTED;
    // Chunked alone: the library reads chunks only where the one value is that word, with nothing around
    // it, and any other value to the end of the connection.
    return codings.size() == 1 && isChunked(codings.front()) ? 0 : MHD_HTTP_BAD_REQUEST;
}

}  // namespace vantor
