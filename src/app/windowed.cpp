#include "app/windowed.hpp"

#include <stdexcept>

namespace app {

// Replaced by the presentation layer's loop.
int runWindowed(const Options&) { throw std::runtime_error("windowed mode is not built yet; use --headless"); }

} // namespace app
