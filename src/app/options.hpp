#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<unsigned long long> frames;
    std::string startAt;
    std::string inputFile;
    std::string recordFile;
    std::string screenshotFile;
    std::string statsFile; // first-frame time, frame rate, work and CPU per frame, peak memory as JSON
    std::string traceFile; // headless runs: one JSON line per frame (RunTrace)
    std::optional<std::string> lang; // the language of this run (not kept)
    std::string dataDir; // where the save and the stored settings live for this run
    bool report = false;
    bool reportFields = false; // the report lists every behaviour with its configuration fields
    bool debug = false;
    std::optional<unsigned long long> seed;
    int windowWidth = 1280, windowHeight = 720; // the window's size (any shape; the view follows it)
    bool help = false;
    // --assist: the assist options for this run only (stored key, value); recorded runs play
    // without any unless they say so.
    std::vector<std::pair<std::string, int>> assists;
};

// Throws std::runtime_error on a bad command line.
Options parseOptions(int argc, char** argv);
const char* usage();

} // namespace app
