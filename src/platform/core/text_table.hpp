#pragma once
// The texts the player reads, one table per language: "text/<lang>.json" under the assets, one
// key per text ({"menu.play": "Play", "hud.score": " Score: {score}"}). A text with numbers is a
// format whose named fields ("{score}") the caller fills in. English is the default and the
// fallback: a key another table lacks reads as English, a key no table has reads as the key
// itself (and says so on the debug channel). The languages a build offers are listed in
// "text/languages.json": [{"code": "en", "id": 1, "name": "English"}, ...]; `id` is what the
// stored settings keep, so it never changes once a language has shipped.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"

namespace engine {

using TextFields = std::vector<std::pair<std::string, std::string>>;

struct Language {
    std::string code; // "en", "es": the table's file name
    int id = 0;       // the stored settings' number for it (never 0: 0 is "the system's")
    std::string name; // in its own language, as the language row shows it
};

class TextTable : public System {
public:
    static constexpr const char* kDefault = "en";

    explicit TextTable(Engine& engine) : engine_(engine) {}

    // Reads the language's table over English (an unknown code leaves English alone) and shows
    // every live keyed text in it at once.
    void setLanguage(const std::string& code);
    const std::string& language() const { return language_; }

    const std::string& get(std::string_view key) const;
    // The text when a table has the key (the player's language, else English), else nothing.
    const std::string* find(std::string_view key) const;
    std::string format(std::string_view key, const TextFields& fields) const;
    // Moves on whenever the language changes: texts made before are out of date.
    std::size_t generation() const { return generation_; }

    // The build's languages, from text/languages.json (English alone when there is none).
    std::vector<Language> languages() const;
    // The first of the system's preferred locales ("es_MX.UTF-8", "es-419", "pt_BR") that one
    // of `available` speaks, by its language part; English when none does.
    static std::string pick(const std::vector<std::string>& preferred, const std::vector<Language>& available);
    // Fills "{name}" fields into a format; a field the format lacks is ignored, one the fields
    // lack stays as written.
    static std::string fill(std::string format, const TextFields& fields);
    // A table file as keys and texts; throws naming the file and the place when it isn't one.
    static std::map<std::string, std::string> read(const AssetPaths& assets, const std::string& code);

private:
    void loadEnglish() const;

    Engine& engine_;
    std::string language_ = kDefault;
    mutable bool englishRead_ = false;
    mutable std::map<std::string, std::string, std::less<>> english_;
    std::map<std::string, std::string, std::less<>> chosen_; // the picked language's own texts
    std::size_t generation_ = 1;
};

// The engine's table (English until the game picks a language).
TextTable& texts(Engine& engine);

} // namespace engine
