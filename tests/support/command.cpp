/*
 * Runs a command through popen, reads its output to the end and then collects the exit status,
 * which the game's report helper checks.
 */
#include "command.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) run.output.append(buf.data(), n);
    // The pipe is drained before pclose waits, or a child blocked on a full pipe would hang both.
    // Exit code 3 gives 3.
    const int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string gameReport(const std::string& args, const std::string& dataDir, bool windowed) {
    std::string cmd = "SDL_AUDIODRIVER=dummy BRINDLECOVE_DATA_DIR=" + dataDir + " ";
    if (windowed) cmd += "xvfb-run -a -s \"-screen 0 1280x720x24\" ";
    cmd += std::string(BRINDLECOVE_BINARY) + " " + args + " --report 2>/dev/null";
    CommandRun run = runCommand(cmd);
    EXPECT_EQ(run.status, 0) << cmd;
    return run.output;
}

} // namespace testing_support
