#ifdef __EMSCRIPTEN__
// The page's save import: a file the player brings is read by the game's own save reader before it
// may replace anything.
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <vector>

#include "data/nrbf/nrbf_reader.hpp"
#include "platform/os/files.hpp"

// 1 when the file at `path` (in the page's memory) is a save the game reads, with a level table.
extern "C" EMSCRIPTEN_KEEPALIVE int brindlecove_checkSave(const char* path) {
    try {
        auto bytes = engine::files::read(path, 1u << 20); // a save is a few kilobytes
        if (!bytes) return 0;
        GameData record = nrbf::readGameData(*bytes);
        return record.levelData && !record.levelData->empty() ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
#endif
