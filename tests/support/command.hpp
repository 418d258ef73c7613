#pragma once
// Runs a shell command (the game, the save tool) and takes what it prints on standard output.
#include <string>

namespace testing_support {

struct CommandRun {
    int status = -1;    // the exit code; -1 when the command did not exit by itself (a crash, a signal)
    std::string output; // standard output (redirect standard error in the command to keep it too)
};

CommandRun runCommand(const std::string& command);

// The game run with a data folder of its own and --report; in a window under Xvfb (software GL, no
// sound) or as the arguments say. Expects it to exit with 0 and returns the report.
std::string gameReport(const std::string& args, const std::string& dataDir, bool windowed);

} // namespace testing_support
