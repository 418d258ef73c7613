/*
 * Turns the command line into an Options value, reading it once from left to right. Numbers,
 * window sizes and assist lists go through small parsers that either store a checked result or
 * throw std::runtime_error naming the flag and the bad text; paths and scene names are kept as
 * given. A flag given twice keeps its last value, except --assist, whose entries add up.
 */
#include "app/options.hpp"

#include <stdexcept>
#include <string>

#include "data/game_settings.hpp"

namespace app {

// The adjacent literals join into one string with static storage, so the caller has nothing to
// free.
const char* usage() {
    return "usage: brindlecove [options]\n"
           "  --headless           no window, no audio, a fixed frame step of 1/60 s\n"
           "  --frames N           run N frames, then quit\n"
           "  --start-at SCENE     boot the first scene as usual, then load SCENE\n"
           "  --input FILE         play a recorded input file (see README)\n"
           "  --record FILE        record the input of this run to FILE\n"
           "  --report             print the state at the end as one JSON document\n"
           "  --report-fields      the same, with every behaviour and its fields per object\n"
           "  --screenshot FILE    save a PNG of the last frame (with --frames)\n"
           "  --stats FILE         write the first frame's time, fps by the wall clock, work and CPU\n"
           "                       time per frame (mean, p50, p95, p99) and the peak memory as JSON\n"
           "  --trace FILE         headless: one JSON line per frame (play state, moving bodies)\n"
           "  --data-dir DIR       keep the save and the stored settings in DIR for this run\n"
           "  --lang CODE          show the texts in this language (en, es) for this run\n"
           "  --seed N             seed of the random source (headless runs use 1)\n"
           "  --window WxH         the window's size (1280x720)\n"
           "  --assist LIST        assist options for this run, not stored: speed=60|70|80|90,\n"
           "                       no-heart-loss, no-countdown, air-jump (comma-separated)\n"
           "  --debug              engine diagnostics on standard error\n";
}

namespace {
unsigned long long number(const std::string& flag, const char* v) {
    try {
        std::size_t used = 0;
        std::string s(v);
        // std::stoull accepts a minus sign and wraps the result, so "-1" would become the largest
        // unsigned value.
        if (s.empty() || s[0] == '-') throw std::invalid_argument(s);
        auto n = std::stoull(s, &used);
        // stoull stops at the first character that isn't a digit: "12abc" gives 12 with used at 2
        // of 5, and is refused here.
        if (used != s.size()) throw std::invalid_argument(s);
        return n;
    } catch (const std::exception&) {
        // Replaces stoull's own errors, including the one for a number too large, with a message
        // that shows the flag and its text.
        throw std::runtime_error(flag + " expects a whole number, got \"" + v + "\"");
    }
}

void windowSize(Options& o, const char* v) {
    std::string s(v);
    auto x = s.find('x');
    if (x == std::string::npos) throw std::runtime_error(std::string("--window expects WIDTHxHEIGHT, got \"") + v + "\"");
    // "1920x1080" splits at index 4 into "1920" and "1080". Only the first x splits, so
    // "640x480x2" leaves "480x2", which number refuses.
    auto w = number("--window", s.substr(0, x).c_str()), h = number("--window", s.substr(x + 1).c_str());
    // Checked while still unsigned long long, so a huge value can't wrap into range in the casts
    // to int below.
    if (w < 64 || h < 64 || w > 8192 || h > 8192)
        throw std::runtime_error(std::string("--window expects 64 to 8192 pixels each way, got \"") + v + "\"");
    o.windowWidth = static_cast<int>(w);
    o.windowHeight = static_cast<int>(h);
}
void assists(Options& o, const std::string& list) {
    std::size_t from = 0;
    // The test is <= so that an empty last item is still seen: "air-jump," has its comma at 8,
    // from becomes 9, the size, and the empty item is refused as unknown. An empty list fails the
    // same way.
    while (from <= list.size()) {
        std::size_t to = list.find(',', from);
        std::string item = list.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (item == "no-heart-loss") o.assists.emplace_back(setting::NoHeartLoss, 1);
        else if (item == "no-countdown") o.assists.emplace_back(setting::NoCountdown, 1);
        else if (item == "air-jump") o.assists.emplace_back(setting::AirJump, 1);
        else if (item.rfind("speed=", 0) == 0) {
            auto pct = number("--assist speed", item.substr(6).c_str());
            // 75 lies in the range but leaves 5 when divided by 10, so it is refused; 100 is
            // accepted.
            if (pct < 60 || pct > 100 || pct % 10 != 0)
                throw std::runtime_error("--assist speed= expects 60, 70, 80, 90 or 100, got \"" + item.substr(6) + "\"");
            o.assists.emplace_back(setting::GameSpeed, static_cast<int>(pct));
        } else
            throw std::runtime_error("--assist: unknown assist \"" + item + "\"");
        if (to == std::string::npos) break;
        from = to + 1;
    }
}
} // namespace

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own index onto the value, so the loop doesn't read it again as a flag:
        // in "--frames 60", i goes from the flag to 60, and ++i then passes it.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        // --report-fields below sets report too, because the headless run prints its document only
        // when report is on.
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") o.frames = number(a, value());
        else if (a == "--start-at") o.startAt = value();
        else if (a == "--input") o.inputFile = value();
        else if (a == "--record") o.recordFile = value();
        else if (a == "--report") o.report = true;
        else if (a == "--report-fields") o.report = o.reportFields = true;
        else if (a == "--screenshot") o.screenshotFile = value();
        else if (a == "--stats") o.statsFile = value();
        else if (a == "--trace") o.traceFile = value();
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--lang") o.lang = value();
        else if (a == "--seed") o.seed = number(a, value());
        else if (a == "--debug") o.debug = true;
        else if (a == "--window") windowSize(o, value());
        else if (a == "--assist") assists(o, value());
        else if (a == "--help" || a == "-h") o.help = true;
        else throw std::runtime_error("unknown option " + a);
    }
    // Reached only when each argument was understood: help doesn't stop the loop, so a bad option
    // after --help still throws.
    return o;
}

} // namespace app
