// Turns animation data into the entries of a bundle. Nothing is checked here: the readers do that.
#pragma once

#include <string>

#include "platform/gaf/GafConfig.h"

namespace vantor::gaf {

// The bytes of a ".gaf" entry.
std::string writeBinary(const Config& config);
std::string writeCompressed(const Config& config);
// The text of a ".json" entry.
std::string writeJson(const Config& config);

}  // namespace vantor::gaf
