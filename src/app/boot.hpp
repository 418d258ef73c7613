#pragma once
#include "app/options.hpp"

namespace engine {
class Engine;
}

namespace app {

// Loads the project and the first scene; with --start-at, asks for that scene at the end of the
// first frame, so the first scene boots as usual.
void boot(engine::Engine& engine, const Options& options);

} // namespace app
