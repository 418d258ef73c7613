// brindlecove-save: reads, checks and writes the game's save file "game.dat".
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "data/game_data_json.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "data/nrbf/nrbf_writer.hpp"
#include "data/save_format.hpp"
#include "platform/os/files.hpp"

namespace {

// Converts the save record between its binary stream and JSON, one command per run. The entry
// point checks the argument count and hands over to a command function, whose return value becomes
// the exit status. Dumping and checking share one loader, which turns a malformed stream into an
// error text. Writing goes the other way and reads its own output back in memory before the target
// file is touched.
constexpr const char* kHelp = R"(Usage: brindlecove-save COMMAND ARGS

Reads, checks and writes the game's save file (game.dat).

Commands:
  dump FILE         print the record in FILE as one JSON document: the eleven members under
                    their own names, the level table as an array of entries
                    {"levelNumber", "isUnlocked", "starsAwarded"} (null for an empty slot),
                    or null when the record has no table
  write JSON FILE   write the record described by the JSON document in file JSON ("-" reads
                    standard input) to FILE; every member must be given. FILE is replaced
                    atomically: it holds either its old or its new content at any moment
  check FILE        exit 0 when FILE is a readable save file, otherwise print the reason and
                    the byte offset and exit 1
  --help            show this text

Errors go to standard error. Exit status: 0 done, 1 a file could not be read, written or
understood, 2 wrong usage.

The save file is in the game's data folder (on Linux ~/.local/share/Orvandel/Brindlecove/,
or $BRINDLECOVE_DATA_DIR when set). Example: make every level open with three stars:
  brindlecove-save dump game.dat > record.json
  (edit record.json)
  brindlecove-save write record.json game.dat
)";

// Returns the status as well as printing, so a caller can report and leave in one return
// statement; failure() works the same way with status 1.
int usage(const std::string& message) {
    std::cerr << "brindlecove-save: " << message << "\nTry 'brindlecove-save --help'.\n";
    return 2;
}

int failure(const std::string& message) {
    std::cerr << "brindlecove-save: " << message << "\n";
    return 1;
}

// One member per line and one level entry per line: easy to read and to diff.
std::string pretty(const GameData& d) {
    auto j = toJson(d);
    std::string out = "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The separator goes before each member except the first, so no comma trails the last one,
        // which JSON would reject.
        if (!first) out += ",\n";
        first = false;
        out += "  \"" + it.key() + "\": ";
        if (it->is_array()) {
            // An empty table stays on one line as [], distinct from a missing table, which takes
            // the other branch and prints null.
            if (it->empty()) {
                out += "[]";
                continue;
            }
            out += "[\n";
            // Each entry is dumped compactly on its own line; with three entries, the first two
            // end in a comma and the last does not.
            for (std::size_t i = 0; i < it->size(); ++i)
                out += "    " + (*it)[i].dump() + (i + 1 < it->size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += it->dump();
        }
    }
    return out + "\n}\n";
}

// On failure it returns false with the reason in error, and out keeps its earlier value, since it
// is assigned only once the whole stream has been decoded. The read is capped at the largest
// stream the format allows.
bool load(const std::string& path, GameData& out, std::string& error) {
    auto bytes = engine::files::read(path, nrbf::kMaxStreamSize, &error);
    if (!bytes) return false;
    try {
        out = nrbf::readGameData(*bytes);
        return true;
    } catch (const nrbf::FormatError& e) {
        error = path + ": not a readable save file: " + e.what();
        return false;
    }
}

int dump(const std::string& path) {
    GameData d;
    std::string error;
    if (!load(path, d, error)) return failure(error);
    std::cout << pretty(d);
    // Output is buffered, so a full disk or closed pipe may show up only at the flush; without it,
    // a truncated dump could exit with 0.
    return std::cout.flush() ? 0 : failure("can't write to standard output");
}

int check(const std::string& path) {
    GameData d;
    std::string error;
    if (!load(path, d, error)) return failure(error);
    std::cout << path << ": valid save file, "
              << (d.levelData ? std::to_string(d.levelData->size()) + " level entries" : "no level table")
              << "\n";
    return 0;
}

int write(const std::string& jsonPath, const std::string& path) {
    std::string text;
    if (jsonPath == "-") {
        std::ostringstream s;
        // Empty standard input leaves the text empty, and the parser below then reports it as an
        // error.
        s << std::cin.rdbuf();
        text = s.str();
    } else {
        std::string error;
        // The limit is 64 MiB (64 × 1,048,576 bytes).
        auto bytes = engine::files::read(jsonPath, 64u << 20, &error);
        if (!bytes) return failure(error);
        text.assign(bytes->begin(), bytes->end());
    }
    GameData d;
    try {
        d = gameDataFromJson(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        // The parser quotes the bytes it met: keep a terminal safe from whatever the file held.
        std::string why = std::strrchr(e.what(), ':') ? std::strrchr(e.what(), ':') + 2 : e.what();
        for (char& c : why)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        // The parser counts bytes from 1 and the message from 0, so byte 1 is shown as offset 0.
        // The test for zero keeps the unsigned subtraction from wrapping round to a huge number.
        return failure(jsonPath + ": not JSON: byte " + std::to_string(e.byte ? e.byte - 1 : 0) + ": " + why);
    } catch (const GameDataJsonError& e) {
        return failure(jsonPath + ": not a save record: at " + e.what());
    }
    auto bytes = nrbf::writeGameData(d, kSaveLibraryName);
    // Only what the game reads back (and `check` accepts): the reader's bounds are the game's.
    try {
        // The result is dropped; only whether it throws matters. Doing this before the write means
        // a record that is refused leaves the existing save untouched.
        nrbf::readGameData(bytes);
    } catch (const nrbf::FormatError& e) {
        return failure(jsonPath + ": the game would not read it: " + e.what());
    }
    if (auto s = engine::files::writeAtomic(path, bytes, true); !s) return failure(s.error);
    // The shipped copy is read by whoever runs the game, not only by who built it.
    if (::chmod(path.c_str(), 0644) != 0) return failure(path + ": " + std::strerror(errno));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Catches what the commands do not handle themselves, such as a failed allocation, so it ends
    // with a message and status 1 instead of terminating the program.
    try {
        if (argc < 2) return usage("no command given");
        std::string command = argv[1];
        if (command == "--help" || command == "-h" || command == "help") {
            std::cout << kHelp;
            return 0;
        }
        if (command == "dump" || command == "check") {
            // The count includes the program name and the command, so 3 means exactly one FILE,
            // and 4 for write means JSON and FILE.
            if (argc != 3) return usage(command + " takes one FILE");
            return command == "dump" ? dump(argv[2]) : check(argv[2]);
        }
        if (command == "write") {
            if (argc != 4) return usage("write takes JSON and FILE");
            return write(argv[2], argv[3]);
        }
        return usage("unknown command '" + command + "'");
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}
