// Files that go into the package as they are: the text font, licences and data tables.
#pragma once

#include "tools/bake/Job.h"

namespace vantor::bake {

void planCopies(const std::filesystem::path& assets, Plan& plan);

}  // namespace vantor::bake
