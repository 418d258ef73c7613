/*
 * Adds an offset to the leading frame number of a route's lines; a file that cannot be opened
 * gives read == false and empty text.
 */
#include "support/shifted_route.hpp"

#include <fstream>
#include <sstream>

namespace testing_support {

ShiftedRoute shiftedRoute(const std::string& path, unsigned frames) {
    ShiftedRoute route;
    std::ifstream in(path);
    if (!in) return route;
    route.read = true;
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        unsigned frame = static_cast<unsigned>(std::stoul(line)) + frames;
        // With frames = 60, "120 x" becomes "180 x".
        out << frame << line.substr(line.find(' ')) << "\n";
        route.end = frame;
    }
    route.lines = out.str();
    return route;
}

} // namespace testing_support
