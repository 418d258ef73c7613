/*
 * Converts between the language id kept in the key-value store and the code the text table works
 * with, by searching the table's languages. At start and on a new pick, the resulting code is set
 * on the text table.
 */
#include "data/language_setting.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/text_table.hpp"
#include "platform/os/system_locales.hpp"
#include "platform/storage/key_value_store.hpp"

#include <stdexcept>

namespace {
engine::TextTable& table(engine::Engine& engine) { return engine::texts(engine); }
} // namespace

std::string LanguageSetting::stored(engine::Engine& engine) {
    const int id = engine::KeyValueStore::shared().getInt(kKey, 0);
    if (id == 0) return {};
    for (const engine::Language& l : table(engine).languages())
        if (l.id == id) return l.code;
    return {};
}

std::string LanguageSetting::system(engine::Engine& engine) {
    return engine::TextTable::pick(engine::os::preferredLocales(), table(engine).languages());
}

void LanguageSetting::apply(engine::Engine& engine, const std::optional<std::string>& forced, bool followSystem) {
    if (forced) {
        std::string known;
        for (const engine::Language& l : table(engine).languages()) {
            if (l.code == *forced) known = l.code;
        }
        if (known.empty()) throw std::runtime_error("--lang: no language \"" + *forced + "\" in the build");
    }
    // A forced code is not stored, so the player's pick is still there for the next run. An empty
    // code here means no usable pick.
    std::string code = forced.value_or(stored(engine));
    if (code.empty()) code = followSystem ? system(engine) : engine::TextTable::kDefault;
    engine::texts(engine).setLanguage(code);
}

void LanguageSetting::choose(engine::Engine& engine, const std::string& code) {
    // Stays 0 when no language has this code; 0 is then stored and the system's language is shown,
    // as for a return to following the system.
    int id = 0;
    for (const engine::Language& l : table(engine).languages())
        if (l.code == code) id = l.id;
    engine::KeyValueStore::shared().setInt(kKey, id);
    engine::texts(engine).setLanguage(id ? code : system(engine));
}
