// The settings screen's language row played as a whole process: a press picks the next language,
// the whole menu speaks it at once, the pick is kept for the next start, and "Reset to defaults"
// goes back to the system's language.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/key_value_store.hpp"
#include "support/command.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace {

// View units of a 16:9 screen (the 1280 x 720 canvas at 1.5).
constexpr const char* kOpen = "1635 97";      // the menu's settings button, top right
constexpr const char* kLanguage = "1620 840"; // the language row's button
constexpr const char* kReset = "705 952";

std::string click(int frame, const char* at) { return std::to_string(frame) + " click " + at + "\n"; }

nlohmann::json run(const std::string& dataDir, const std::string& input, int frames) {
    testing_support::Scratch scratch;
    scratch.write("clicks.input", input);
    return nlohmann::json::parse(testing_support::gameReport("--headless --report-fields --input " + scratch.root() +
                                                                 "/clicks.input --frames " + std::to_string(frames),
                                                             dataDir, false));
}

std::string textOf(const nlohmann::json& tree, const std::string& name) {
    if (tree.is_object()) {
        if (tree.value("name", "") == name && tree.contains("behaviours"))
            for (const auto& b : tree["behaviours"])
                if (b.value("type", "") == "Text") return b.value("text", "");
        for (const auto& [k, v] : tree.items())
            if (auto found = textOf(v, name); !found.empty()) return found;
    } else if (tree.is_array()) {
        for (const auto& v : tree)
            if (auto found = textOf(v, name); !found.empty()) return found;
    }
    return "";
}

// The system speaks English here, whatever the machine running the test speaks.
struct EnglishSystem {
    EnglishSystem() {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"}) {
            const char* v = std::getenv(name);
            saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", "en_GB.UTF-8", 1);
    }
    ~EnglishSystem() {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"};
        for (std::size_t i = 0; i < saved.size(); ++i)
            saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
    }
    std::vector<std::optional<std::string>> saved;
};

} // namespace

TEST(LanguageRow, APressPicksTheNextLanguageKeepsItAndAResetFollowsTheSystemAgain) {
    EnglishSystem english;
    testing_support::SaveSandbox save;
    auto picked = run(save.dataDir, click(20, kOpen) + click(40, kLanguage), 60);
    EXPECT_EQ(textOf(picked, "Label_Language"), "Idioma");
    EXPECT_EQ(textOf(picked, "Name"), "Español");
    EXPECT_EQ(textOf(picked, "PlayCaption"), "Jugar") << "the menu behind the screen changes with it";
    EXPECT_EQ(engine::KeyValueStore(save.dataDir + "/settings.json").getInt("Language", -1), 2);

    auto next = run(save.dataDir, "", 10); // the next start speaks the pick
    EXPECT_EQ(textOf(next, "PlayCaption"), "Jugar");

    auto reset = run(save.dataDir, click(20, kOpen) + click(40, kReset), 60);
    EXPECT_EQ(textOf(reset, "PlayCaption"), "Play");
    EXPECT_EQ(textOf(reset, "Name"), "English");
    EXPECT_EQ(engine::KeyValueStore(save.dataDir + "/settings.json").getInt("Language", -1), 0);
}
