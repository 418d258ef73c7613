#pragma once
// The player's language: the system's until the player picks one, then the pick, kept in the
// stored settings as "Language" = the language's id (text/languages.json; missing or 0: follow
// the system).
#include <optional>
#include <string>

namespace engine {
class Engine;
}

class LanguageSetting {
  public:
    static constexpr const char* kKey = "Language";

    // At start: `forced` (the command line's --lang; one the build lacks is an error) first, then the stored pick, then the
    // system's languages when `followSystem` (a headless run speaks English unless told, so its
    // output is the same on every machine).
    static void apply(engine::Engine& engine, const std::optional<std::string>& forced, bool followSystem);
    // The player's pick, kept and shown at once; "" goes back to following the system.
    static void choose(engine::Engine& engine, const std::string& code);
    // The code of the stored pick, or "" when there is none (or it names no language of the build).
    static std::string stored(engine::Engine& engine);
    // The language the system asks for, among the build's.
    static std::string system(engine::Engine& engine);
};
