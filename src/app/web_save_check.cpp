#ifdef __EMSCRIPTEN__
// The page's settings panel: a save file the player brings is read by the game's own save reader
// before it may replace anything, and the touch controls' stored settings.
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <vector>

#include "data/nrbf/nrbf_reader.hpp"
#include "data/game_settings.hpp"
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
// The touch controls' size (0) or opacity (1) in percent; -1 for another setting. The game's
// settings screen shows and sets the same stored values.
extern "C" EMSCRIPTEN_KEEPALIVE int brindlecove_touchSetting(int which) {
    if (which < 0 || which > 1) return -1;
    return GameSettings::get(which == 0 ? setting::TouchSize : setting::TouchOpacity);
}

// Stores one (the controls on screen take it at once).
extern "C" EMSCRIPTEN_KEEPALIVE void brindlecove_setTouchSetting(int which, int percent) {
    if (which < 0 || which > 1) return;
    GameSettings::set(which == 0 ? setting::TouchSize : setting::TouchOpacity, percent);
}
#endif
