#pragma once
#include "app/options.hpp"

namespace app {

// Runs the game in a window with sound and real input. Returns the exit status.
int runWindowed(const Options& options);

} // namespace app
