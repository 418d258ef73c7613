/*
 * Looks up game texts by key in JSON tables: first in the chosen language's table, then in the
 * English one, and last the key itself serves as the text. English is read on first need, so
 * lookups work before a language has been set. setLanguage swaps the chosen table and then has the
 * live Text behaviours refresh themselves. pick turns a list of system locales into one of the
 * available codes.
 */
#include "platform/core/text_table.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/os/web_page.hpp"
#include "platform/ui/text.hpp"

namespace engine {

namespace {

std::string tablePath(const std::string& code) { return "text/" + code + ".json"; }

// "es_MX.UTF-8", "es-419", "ES" -> "es"; "C" and "POSIX" speak no language.
std::string languagePart(const std::string& locale) {
    std::string part;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // An empty result stands for "no language", and pick skips such a locale.
    return part == "c" || part == "posix" ? std::string() : part;
}

} // namespace

// One value that isn't a string refuses the whole table, with the path and key in the error.
std::map<std::string, std::string> TextTable::read(const AssetPaths& assets, const std::string& code) {
    const std::string path = tablePath(code);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(assets.readText(path));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(path + ": expected an object of keys and texts");
    std::map<std::string, std::string> out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string())
            throw std::runtime_error(path + ": /" + it.key() + ": expected a text");
        out.emplace(it.key(), it.value().get<std::string>());
    }
    return out;
}

void TextTable::loadEnglish() const {
    if (englishRead_) return;
    // Set before the read, so a missing or malformed table is tried once and not again at each
    // lookup.
    englishRead_ = true;
    // A folder of assets without the tables (a test's, an example's) speaks the game's English.
    const AssetPaths shipped;
    const AssetPaths& from = engine_.assets().find(tablePath(kDefault)) ? engine_.assets() : shipped;
    if (!from.find(tablePath(kDefault))) {
        debugLog("texts: no " + tablePath(kDefault) + " (texts show their keys)");
        return;
    }
    for (auto& [key, text] : read(from, kDefault))
        english_.emplace(key, std::move(text));
}

void TextTable::setLanguage(const std::string& code) {
    loadEnglish();
    // Dropped before the new table is read: if that read throws, English stays in force.
    // References that get returned from the old table end here.
    chosen_.clear();
    language_ = kDefault;
    // The code becomes part of a file path, so the path is checked before the assets are searched.
    if (code != kDefault && AssetPaths::isSafeRelative(tablePath(code)) && engine_.assets().find(tablePath(code))) {
        for (auto& [key, text] : read(engine_.assets(), code))
            chosen_.emplace(key, std::move(text));
        language_ = code;
    } else if (code != kDefault) {
        debugLog("texts: no table for \"" + code + "\" (English is shown)");
    }
    ++generation_;
    web_page::tell(("language " + language_).c_str()); // the browser page's own texts follow
    std::vector<Text*> live;
    engine_.liveBehavioursOfType<Text>(live);
    for (Text* t : live) t->refreshLanguage();
}

const std::string* TextTable::find(std::string_view key) const {
    if (auto it = chosen_.find(key); it != chosen_.end()) return &it->second;
    loadEnglish();
    if (auto it = english_.find(key); it != english_.end()) return &it->second;
    return nullptr;
}

const std::string& TextTable::get(std::string_view key) const {
    if (auto it = chosen_.find(key); it != chosen_.end()) return it->second;
    loadEnglish();
    if (auto it = english_.find(key); it != english_.end()) return it->second;
    debugLog("texts: no text \"" + std::string(key) + "\"");
    // The key shows in place of the text: a missing one is seen, not a blank.
    return english_.emplace(std::string(key), std::string(key)).first->second;
}

std::string TextTable::format(std::string_view key, const TextFields& fields) const { return fill(get(key), fields); }

std::string TextTable::fill(std::string format, const TextFields& fields) {
    for (const auto& [name, value] : fields) {
        const std::string mark = "{" + name + "}";
        // The search resumes behind the inserted value, so a value holding its own mark can't
        // loop. With n = "12", "{n} of {n}" becomes "12 of {n}", the search goes on from 2 and
        // finds the second mark at 6. Marks without a field stay as they are.
        for (auto at = format.find(mark); at != std::string::npos; at = format.find(mark, at + value.size()))
            format.replace(at, mark.size(), value);
    }
    return format;
}

std::vector<Language> TextTable::languages() const {
    std::vector<Language> out;
    if (auto file = engine_.assets().find("text/languages.json")) {
        const nlohmann::json doc = nlohmann::json::parse(engine_.assets().readText("text/languages.json"));
        for (const auto& l : doc)
            out.push_back({l.at("code").get<std::string>(), l.at("id").get<int>(), l.at("name").get<std::string>()});
    }
    // A missing file and an empty list both leave English as the one choice.
    if (out.empty()) out.push_back({kDefault, 1, "English"});
    return out;
}

// The order of `preferred` decides, not that of `available`: {"fr_FR", "es_MX"} against en and es
// gives "es". Codes are compared whole with the lower-case language part, so one with a region
// never matches.
std::string TextTable::pick(const std::vector<std::string>& preferred, const std::vector<Language>& available) {
    for (const std::string& locale : preferred) {
        const std::string part = languagePart(locale);
        for (const Language& l : available)
            if (!part.empty() && l.code == part) return l.code;
    }
    return kDefault;
}

TextTable& texts(Engine& engine) { return engine.system<TextTable>(); }

} // namespace engine
