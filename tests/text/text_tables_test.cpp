// The language tables: every language has every text (and no text English lacks), with the same
// named fields; the English table holds the very texts the scenes showed before they came from
// it; the language follows the system's until the player picks one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/language_setting.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/text_table.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/ui/text.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

using engine::TextTable;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = BRINDLECOVE_SOURCE_ASSETS;

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

std::set<std::string> fieldsOf(const std::string& text) {
    std::set<std::string> out;
    static const std::regex field(R"(\{([A-Za-z]+)\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

// Sets an environment variable for as long as it lives.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(TextTables, EveryLanguageHasEveryTextWithTheSameFields) {
    engine::Engine e;
    const auto english = TextTable::read(e.assets(), "en");
    std::set<std::string> listed, ids;
    for (const engine::Language& l : engine::texts(e).languages()) {
        SCOPED_TRACE(l.code);
        EXPECT_NE(l.id, 0) << "0 is the stored settings' \"follow the system\"";
        EXPECT_TRUE(ids.insert(std::to_string(l.id)).second) << "two languages share the id " << l.id;
        listed.insert(l.code);
        const auto table = TextTable::read(e.assets(), l.code);
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << l.code << " lacks \"" << key << "\"";
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << key;
            EXPECT_EQ(fieldsOf(it->second), fieldsOf(text)) << key << ": \"" << it->second << "\"";
        }
        for (const auto& [key, text] : table)
            EXPECT_TRUE(english.count(key)) << l.code << " has \"" << key << "\", which English lacks";
    }
    // Every table is offered, and every offered language has its table.
    for (const auto& f : fs::directory_iterator(kAssets / "text"))
        if (f.path().filename() != "languages.json")
            EXPECT_TRUE(listed.count(f.path().stem().string())) << f.path() << " is missing from languages.json";
    EXPECT_TRUE(listed.count("en") && listed.count("es"));
}

// tests/fixtures/text/english_before.json holds every text of the generated scenes and templates
// (and the text fields of their behaviours) as they were written before the tables: each place
// now holds the same text, or a key whose English is that text.
TEST(TextTables, EnglishIsWhatTheScenesShowedBefore) {
    engine::Engine e;
    const auto english = TextTable::read(e.assets(), "en");
    const json before = readJson(fs::path(BRINDLECOVE_TEST_FIXTURES) / "text/english_before.json");
    for (const auto& [file, places] : before.items()) {
        const json doc = readJson(kAssets / file);
        for (const auto& [place, was] : places.items()) {
            SCOPED_TRACE(file + place);
            // "/HUD/Score/Text.text": the objects' names, then the behaviour and its field.
            std::vector<std::string> names;
            std::stringstream parts(place.substr(1));
            for (std::string part; std::getline(parts, part, '/');) names.push_back(part);
            const std::string last = names.back();
            names.pop_back();
            const std::string type = last.substr(0, last.find('.')), field = last.substr(last.find('.') + 1);
            // A scene lists its objects; a template is one object tree, named first in the place.
            const bool scene = doc.contains("objects");
            const json* object = scene ? nullptr : &doc;
            const json* level = scene ? &doc["objects"] : doc.contains("children") ? &doc["children"] : nullptr;
            for (std::size_t i = object ? 1 : 0; i < names.size(); ++i) {
                const json* found = nullptr;
                ASSERT_NE(level, nullptr) << "no children to hold " << names[i];
                for (const json& o : *level)
                    if (o.value("name", "") == names[i]) found = &o;
                ASSERT_NE(found, nullptr) << "no object " << names[i];
                object = found;
                level = object->contains("children") ? &(*object)["children"] : nullptr;
            }
            const json* behaviour = nullptr;
            for (const json& b : (*object)["behaviours"])
                if (b.value("type", "") == type) behaviour = &b;
            ASSERT_NE(behaviour, nullptr);
            std::string shown;
            if (type == "Text" && behaviour->contains("key"))
                shown = english.at((*behaviour)["key"].get<std::string>());
            else if (type == "Text")
                shown = behaviour->value("text", "");
            else {
                const std::string value = (*behaviour)[field].get<std::string>();
                shown = english.count(value) ? english.at(value) : value;
            }
            std::string expected = was.get<std::string>();
            // The ad's countdowns were lead texts the seconds went after: now formats.
            if (shown.ends_with("{n}") && !expected.ends_with("{n}")) expected += "{n}";
            EXPECT_EQ(shown, expected);
        }
    }
}

// Each key the game's code asks for by name ("show", "get", "format" with a quoted key) is in the
// English table: a key spelt wrong would show as itself.
TEST(TextTables, EveryKeyTheCodeAsksForIsInTheTable) {
    engine::Engine e;
    const auto english = TextTable::read(e.assets(), "en");
    static const std::regex asked(R"((?:show|get|format)\(\s*"([a-zA-Z]+\.[a-zA-Z.]+)\")");
    int seen = 0;
    for (const auto& f : fs::recursive_directory_iterator(kAssets.parent_path() / "src")) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".hpp") continue;
        std::ifstream in(f.path());
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), asked); it != std::sregex_iterator(); ++it, ++seen)
            EXPECT_TRUE(english.count((*it)[1])) << f.path().filename() << " asks for \"" << (*it)[1] << "\"";
    }
    EXPECT_GT(seen, 0);
}

TEST(TextTables, FormatsFillTheirNamedFields) {
    struct Case {
        const char* format;
        engine::TextFields fields;
        const char* expected;
    } cases[] = {
        {"Stars at {one} / {two} / {three} points", {{"one", "100"}, {"two", "200"}, {"three", "300"}},
         "Stars at 100 / 200 / 300 points"},
        {"{n} and {n} again", {{"n", "7"}}, "7 and 7 again"},
        {"{n} coins to find", {}, "{n} coins to find"},   // a field left out stays as written
        {"Paused", {{"n", "3"}}, "Paused"},                // a field the format lacks changes nothing
        {"{n}", {{"n", "{n}"}}, "{n}"},                    // a value is never filled again
    };
    for (const Case& c : cases) EXPECT_EQ(TextTable::fill(c.format, c.fields), c.expected) << c.format;
}

TEST(TextTables, KeyedTextsFollowTheLanguageAtOnce) {
    testing_support::Scratch s;
    s.write("text/en.json", R"({"menu.play": "Play", "hud.score": "Score: {score}", "only.english": "Hello"})");
    s.write("text/es.json", R"({"menu.play": "Jugar", "hud.score": "Puntos: {score}"})");
    s.write("scenes/A.json", R"({"objects": [{"name": "Label", "behaviours": [{"type": "Text", "key": "menu.play"}]},
        {"name": "Score", "behaviours": [{"type": "Text"}]}, {"name": "Plain", "behaviours": [{"type": "Text", "text": "7"}]}]})");
    s.project({"A"});
    auto e = s.engine();
    e->loadSceneNow("A");
    auto* label = e->find("Label")->getBehaviour<engine::Text>();
    auto* score = e->find("Score")->getBehaviour<engine::Text>();
    EXPECT_EQ(label->text, "Play");
    score->show("hud.score", {{"score", "40"}});
    EXPECT_EQ(score->text, "Score: 40");

    engine::texts(*e).setLanguage("es");
    EXPECT_EQ(label->text, "Jugar");
    EXPECT_EQ(score->text, "Puntos: 40");
    EXPECT_EQ(e->find("Plain")->getBehaviour<engine::Text>()->text, "7");
    // A copy of a filled-in text shows its words, never the bare format.
    EXPECT_EQ(e->instantiate(*e->find("Score")).getBehaviour<engine::Text>()->text, "Puntos: 40");
    EXPECT_EQ(engine::texts(*e).get("only.english"), "Hello"); // a text the table lacks reads as English
    EXPECT_EQ(engine::texts(*e).get("no.such.text"), "no.such.text");

    engine::texts(*e).setLanguage("xx"); // no such table: English
    EXPECT_EQ(engine::texts(*e).language(), "en");
    EXPECT_EQ(label->text, "Play");
    engine::texts(*e).setLanguage("../en"); // never read from outside the tables' folder
    EXPECT_EQ(engine::texts(*e).language(), "en");
}

TEST(TextTables, PickTakesTheFirstSystemLanguageTheBuildSpeaks) {
    const std::vector<engine::Language> build{{"en", 1, "English"}, {"es", 2, "Español"}};
    struct Case {
        std::vector<std::string> preferred;
        const char* expected;
    } cases[] = {
        {{"es_MX.UTF-8"}, "es"}, {{"es-419"}, "es"},       {{"ES"}, "es"},       {{"es_ES@euro"}, "es"},
        {{"fr_FR", "es_ES"}, "es"}, {{"en_GB", "es"}, "en"}, {{"pt_BR"}, "en"},   {{"C.UTF-8"}, "en"},
        {{"POSIX"}, "en"},       {{}, "en"},                 {{""}, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTable::pick(c.preferred, build), c.expected)
            << (c.preferred.empty() ? std::string("(none)") : c.preferred.front());
}

// The desktop's language comes from the environment (SDL reads LC_ALL, LC_MESSAGES and LANG);
// the player's pick, once stored, wins over it, and --lang over both.
TEST(TextTables, TheSystemLanguageUntilThePlayerPicksOne) {
    testing_support::SaveSandbox sandbox;
    EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
    EnvVar lang("LANG", "es_ES.UTF-8");
    engine::Engine e;
    LanguageSetting::apply(e, std::nullopt, true);
    EXPECT_EQ(engine::texts(e).language(), "es");
    EXPECT_EQ(engine::texts(e).get("menu.play"), "Jugar");

    LanguageSetting::apply(e, std::nullopt, false); // a headless run: English unless told
    EXPECT_EQ(engine::texts(e).language(), "en");

    LanguageSetting::choose(e, "en");
    EXPECT_EQ(engine::KeyValueStore::shared().getInt(LanguageSetting::kKey), 1);
    LanguageSetting::apply(e, std::nullopt, true);
    EXPECT_EQ(engine::texts(e).language(), "en"); // the pick, not the system's Spanish

    LanguageSetting::apply(e, std::string("es"), true);
    EXPECT_EQ(engine::texts(e).language(), "es");
    EXPECT_THROW(LanguageSetting::apply(e, std::string("xx"), true), std::runtime_error);

    LanguageSetting::choose(e, ""); // back to following the system
    EXPECT_EQ(engine::KeyValueStore::shared().getInt(LanguageSetting::kKey, -1), 0);
    EXPECT_EQ(engine::texts(e).language(), "es");
    engine::KeyValueStore::shared().setInt(LanguageSetting::kKey, 99); // a language this build lacks
    LanguageSetting::apply(e, std::nullopt, true);
    EXPECT_EQ(engine::texts(e).language(), "es");
}
