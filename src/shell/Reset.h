// A fresh start for the static state.
#pragma once

namespace vantor {

// Gives all static state of the tables and the menus its start values.
void resetShell();

}  // namespace vantor
