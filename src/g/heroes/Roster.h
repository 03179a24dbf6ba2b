// The 24 hero classes, by name.
#pragma once

#include <memory>
#include <string_view>

#include "g/Role.h"

namespace vantor {

// A new hero of the class that table "class" names; null, and a line in the log, for an unknown name.
std::shared_ptr<Role> createHero(std::string_view className);

}  // namespace vantor
