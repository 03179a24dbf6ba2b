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

struct Headers {
    // The library parses the request line and headers in place, so each name and value lies within
    // them; only a folded line, which it appends to the name, moves that name elsewhere.
    bool inPlace(const char* text) const {
        const std::less<const char*> before;
        return !before(text, head.data()) && before(text, head.data() + head.size());
    }

    std::string_view head;
    bool malformed = false;
    std::vector<std::string> lengths, codings;  // each value as it came
};

MHD_Result collect(void* found, MHD_ValueKind, const char* name, const char* value) {
    auto& headers = *static_cast<Headers*>(found);
    // Whitespace before the colon stays in the name, where a proxy may drop it and take the header
    // for the one it names.
    if (!isToken(name) || !headers.inPlace(name) || !headers.inPlace(value)) headers.malformed = true;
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
    // Without its size the head holds nothing, and no header passes unchecked.
    Headers headers{.head = {method, size ? size->header_size : 0}};
    MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &headers);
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
