// Every text fits its box in every language: a line that doesn't wrap is no wider than its
// rectangle, measured with the font the game draws it in at the size it asks for (canvas units
// are pixels at the 1280x720 reference). The scenes' own keyed texts are found by walking the
// generated files; the texts the code fills in are listed with the longest numbers they show.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/assets.hpp"
#include "platform/core/text_table.hpp"

using engine::TextTable;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = BRINDLECOVE_SOURCE_ASSETS;

struct Box {
    int width = 0, fontSize = 40;
    std::string font = "fonts/Quicksand-Bold.ttf";
    std::string key;
};

// Every Text of a file with a fixed-size rectangle, by its place ("/HUD/Score").
std::map<std::string, Box> boxesOf(const fs::path& file) {
    std::map<std::string, Box> out;
    std::function<void(const json&, const std::string&)> walk = [&](const json& o, const std::string& path) {
        if (o.is_array()) {
            for (const json& v : o) walk(v, path);
            return;
        }
        if (!o.is_object()) return;
        if (!o.contains("behaviours")) {
            for (const auto& [k, v] : o.items())
                if (v.is_structured()) walk(v, path);
            return;
        }
        const std::string place = path + "/" + o.value("name", "?");
        const json* rect = nullptr;
        for (const json& b : o["behaviours"])
            if (b.value("type", "") == "RectTransform") rect = &b;
        for (const json& b : o["behaviours"])
            if (b.value("type", "") == "Text" && rect && (*rect)["anchorMin"] == (*rect)["anchorMax"] &&
                !b.value("wrap", true))
                out[place] = {(*rect)["sizeDelta"][0].get<int>(), b.value("fontSize", 40),
                              b.value("font", std::string("fonts/Quicksand-Bold.ttf")), b.value("key", "")};
        if (o.contains("children")) walk(o["children"], place);
    };
    std::ifstream in(file);
    walk(json::parse(in), "");
    return out;
}

// The texts the game's code puts in a box, with the widest numbers they come with.
struct Filled {
    const char* file;
    const char* place;
    std::vector<std::pair<std::string, engine::TextFields>> parts; // one after another on the line
    int within = 0; // narrower than the box: the room its panel leaves it
};
const Filled kFilled[] = {
    {"templates/level_shell.json", "/HUD/Score", {{"hud.scoreUpdated", {{"score", "99990"}}}}},
    {"templates/level_shell.json", "/HUD/LevelCardHolder/LevelCard/CardTitle", {{"levelCard.title", {{"n", "10"}}}}},
    {"templates/level_shell.json", "/HUD/LevelCardHolder/LevelCard/CardCoins", {{"levelCard.coins", {{"n", "99"}}}, {"levelCard.secrets", {{"n", "9"}}}},
     // from its left edge to the card's frame (the card is 620 wide, its frame 20)
     400},
    {"templates/level_shell.json", "/HUD/LevelCompleteMenu/StarsNeed", {{"complete.needs", {{"one", "1000"}, {"two", "2000"}, {"three", "3000"}}}}},
    {"templates/level_shell.json", "/HUD/LevelCompleteMenu/Secrets", {{"complete.secrets", {{"found", "3"}, {"total", "3"}}}}},
    {"templates/level_shell.json", "/RestartNotice/RestartPlate/Cause", {{"restart.knockedOut", {}}}},
    {"templates/level_shell.json", "/RestartNotice/RestartPlate/Cause", {{"restart.fell", {}}}},
    {"templates/level_shell.json", "/RestartNotice/RestartPlate/HeartsLeft", {{"restart.hearts", {{"n", "2"}}}}},
    {"templates/level_shell.json", "/RestartNotice/RestartPlate/HeartsLeft", {{"restart.oneHeart", {}}}},
    {"templates/level_shell.json", "/HUD/GameOverPanel/Hint", {{"gameOver.timeUp", {}}}},
    {"templates/level_shell.json", "/HUD/GameOverPanel/Hint", {{"gameOver.water", {}}}},
    {"templates/level_shell.json", "/HUD/GameOverPanel/Hint", {{"gameOver.outOfHearts", {}}}},
    {"templates/level_shell.json", "/HUD/GameOverPanel/Hint", {{"gameOver.fell", {}}}},
    {"scenes/Game.json", "/MapCanvas/LockedHint/Text", {{"map.locked", {{"n", "9"}}}}},
    {"scenes/Menu.json", "/MenuCanvas/SettingsScreen/SettingsPanel/Panel/Row_MusicVolume/Value_MusicVolume",
     {{"settings.percent", {{"n", "100"}}}}},
    {"templates/store/wizard_card.json", "/WizardCard/BuyAndUseButton/Caption", {{"store.buy", {}}}},
    {"templates/store/wizard_card.json", "/WizardCard/BuyAndUseButton/Caption", {{"store.equip", {}}}},
    {"templates/store/wizard_card.json", "/WizardCard/BuyAndUseButton/Caption", {{"store.view", {}}}},
    {"templates/ads/promotion.json", "/PromotionAd/CountdownPill/Countdown", {{"ad.rewardIn", {{"n", "5"}}}}},
    {"templates/ads/promotion.json", "/PromotionAd/CountdownPill/Countdown", {{"ad.closeIn", {{"n", "3"}}}}},
    {"templates/ads/promotion.json", "/PromotionAd/CountdownPill/Countdown", {{"ad.rewardEarned", {}}}},
    // "@key": the field is another text of the same table
    {"scenes/Controls.json", "/ControlsCanvas/ControlsScreen/ControlsPanel/Message",
     {{"controls.pressPad", {{"action", "@controls.RunLeft"}}}}},
    {"scenes/Controls.json", "/ControlsCanvas/ControlsScreen/ControlsPanel/Message",
     {{"controls.taken", {{"press", "@keys.Left Ctrl"}, {"other", "@controls.RunRight"}}}}},
    {"scenes/Controls.json", "/ControlsCanvas/ControlsScreen/ControlsPanel/Message", {{"controls.padWanted", {}}}},
};

class Measure {
public:
    Measure() { TTF_WasInit() || TTF_Init(); }
    ~Measure() {
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    }
    int width(const Box& box, const std::string& text) {
        TTF_Font*& f = fonts_[{box.font, box.fontSize}];
        if (!f) f = TTF_OpenFont(assets_.resolve(box.font).c_str(), box.fontSize);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) ADD_FAILURE() << "can't measure \"" << text << "\"";
        return w;
    }

private:
    engine::AssetPaths assets_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace

TEST(TextFit, EveryTextFitsItsBoxInEveryLanguage) {
    engine::AssetPaths assets;
    Measure measure;
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(kAssets / "scenes"))
        if (f.path().extension() == ".json") files.push_back(f.path());
    for (const char* t : {"templates/level_shell.json", "templates/ads/promotion.json", "templates/store/wizard_card.json"})
        files.push_back(kAssets / t);
    std::map<std::string, std::map<std::string, Box>> boxes;
    for (const fs::path& f : files) boxes[fs::relative(f, kAssets).string()] = boxesOf(f);

    const json languages = json::parse(assets.readText("text/languages.json"));
    for (const json& l : languages) {
        const std::string code = l["code"];
        auto table = TextTable::read(assets, "en");
        for (auto& [key, text] : TextTable::read(assets, code)) table[key] = text;
        auto check = [&](const std::string& where, const Box& box, const std::string& text) {
            const int w = measure.width(box, text);
            EXPECT_LE(w, box.width) << code << " " << where << ": \"" << text << "\" is " << w << " wide, its box "
                                    << box.width;
        };
        for (const auto& [file, places] : boxes)
            for (const auto& [place, box] : places)
                if (!box.key.empty()) check(file + place, box, table.at(box.key));
        for (const Filled& f : kFilled) {
            auto it = boxes[f.file].find(f.place);
            ASSERT_NE(it, boxes[f.file].end()) << f.file << f.place << " is gone: update the list";
            std::string line;
            for (const auto& [k, fields] : f.parts) {
                engine::TextFields filled = fields;
                for (auto& [name, value] : filled)
                    if (value.starts_with("@")) value = table.at(value.substr(1));
                line += TextTable::fill(table.at(k), filled);
            }
            Box box = it->second;
            if (f.within) box.width = f.within;
            check(std::string(f.file) + f.place, box, line);
        }
        // On a level with secrets the two share a line: the needs centred 200 left of the middle,
        // the secrets 200 right of it.
        const Box& needs = boxes["templates/level_shell.json"]["/HUD/LevelCompleteMenu/StarsNeed"];
        const Box& found = boxes["templates/level_shell.json"]["/HUD/LevelCompleteMenu/Secrets"];
        const int gap = 400 - measure.width(needs, TextTable::fill(table.at("complete.needs"),
                                                                  {{"one", "1000"}, {"two", "2000"}, {"three", "3000"}})) / 2 -
                        measure.width(found, TextTable::fill(table.at("complete.secrets"), {{"found", "3"}, {"total", "3"}})) / 2;
        EXPECT_GE(gap, 20) << code << ": the stars' needs and the secrets found run into each other";
    }
}
