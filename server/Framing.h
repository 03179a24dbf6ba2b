// Whether the library, our own reading and a proxy in front would all find the same request.
#pragma once

#include <string_view>

struct MHD_Connection;

namespace vantor {

// The status that refuses a request whose headers could be read otherwise than the library reads them,
// or 0. `method` and `version` are those the library handed on, which lie in its parsed request line.
unsigned framingFault(MHD_Connection* connection, const char* method, std::string_view version);

}  // namespace vantor
