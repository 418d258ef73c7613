#pragma once
// A level's recorded route moved later by a number of frames, so that one input file can click
// through the menu and the map first and then play the level as it was recorded.
#include <string>

namespace testing_support {

struct ShiftedRoute {
    bool read = false;  // the route file could be opened
    std::string lines;  // the route's lines with their frames moved, comments and blanks left out
    unsigned end = 0;   // the frame of the route's last line after the move
};

ShiftedRoute shiftedRoute(const std::string& path, unsigned frames);

} // namespace testing_support
