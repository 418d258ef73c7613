#pragma once
#include "app/options.hpp"

namespace engine {
class Engine;
}

namespace app {

// Loads the project and the first scene; with --start-at, asks for that scene at the end of the
// first frame, so the first scene boots as usual.
void boot(engine::Engine& engine, const Options& options);

// After the first frame, whose end loads the --start-at scene: a scene that could not be loaded
// stops the run (exit status 1), as a scene file outside the build does.
void checkStartAt(const engine::Engine& engine, const Options& options);

// Puts the queued saves on disk as the game ends. What the system refuses now can no longer be
// shown in the game, so it goes to the log (one line per file, with the path and the reason).
void finishSaves();

} // namespace app
