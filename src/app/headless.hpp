#pragma once
#include "app/options.hpp"

namespace app {

// Runs the game without a window or audio, at a fixed frame step. Returns the exit status.
int runHeadless(const Options& options);

} // namespace app
