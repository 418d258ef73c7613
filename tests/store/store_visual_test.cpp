// The store with the real binary and renderer under Xvfb: from the menu's store button into the
// store with 1000 coins in the save, then buying Yoste (150): the counter counts down to 850, the
// card reads "Equip", and the save and the equipped wizard follow. Screenshots are kept as test
// artefacts (build/test-artefacts/store/).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/command.hpp"
#include "support/picture.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;

namespace {

// Clicks in view units (1920 x 1080, top-left origin; the canvases are 1280 x 720, so 1.5 each).
constexpr const char* kOpenStore = "20 click 645 600"; // the menu's store button, left of play
constexpr const char* kBuyYoste = "40 click 521 705";  // the second card's button
constexpr unsigned kBought = 40;

std::string output(const std::string& cmd, int* status = nullptr) {
    auto [rc, out] = testing_support::runCommand(cmd);
    if (status)
        *status = rc;
    else
        EXPECT_EQ(rc, 0) << cmd;
    return out;
}

// What a store card shows, from the state dump's "store" section.
nlohmann::json card(const nlohmann::json& report, const std::string& wizard) {
    for (auto& c : report["store"]["cards"])
        if (c["name"] == wizard) return c;
    return nullptr;
}

class StoreVisual : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
            << "xvfb-run is needed (Debian package xvfb)";
        artefacts = fs::path(BRINDLECOVE_BINARY).parent_path() / "test-artefacts" / "store";
        fs::create_directories(artefacts);
        // A player who has played before, with 1000 coins: one run makes the settings and the
        // save, the save tool then rewrites the coins.
        output("SDL_AUDIODRIVER=dummy " BRINDLECOVE_BINARY " --headless --frames 1 --data-dir " +
               seeded.root() + " > /dev/null 2>&1");
        std::string save = seeded.root() + "/game.dat";
        auto record = nlohmann::json::parse(output(std::string(BRINDLECOVE_SAVE_TOOL) + " dump " + save));
        record["coinCount"] = 1000;
        seeded.write("record.json", record.dump());
        output(std::string(BRINDLECOVE_SAVE_TOOL) + " write " + seeded.root() + "/record.json " + save);
        scratch.write("flow.input", std::string(kOpenStore) + "\n" + kBuyYoste + "\n");
    }

    struct Step {
        nlohmann::json report;
        std::size_t colours = 0;
        int coinsSaved = -1;
        nlohmann::json settings;
    };

    // One windowed run of `frames` from the seeded save; its last picture is the step's screenshot.
    Step step(const std::string& name, unsigned frames) {
        testing_support::Scratch data;
        fs::copy(seeded.root(), data.root(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::path png = artefacts / (name + ".png");
        fs::remove(png);
        Step s;
        s.report = nlohmann::json::parse(
            output("SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x720x24\" " BRINDLECOVE_BINARY
                   " --data-dir " +
                   data.root() + " --input " + scratch.root() + "/flow.input --frames " +
                   std::to_string(frames) + " --screenshot " + png.string() + " --report 2>/dev/null"));
        s.coinsSaved = nlohmann::json::parse(
            output(std::string(BRINDLECOVE_SAVE_TOOL) + " dump " + data.root() + "/game.dat"))["coinCount"];
        std::ifstream settings(data.root() + "/settings.json");
        if (settings) s.settings = nlohmann::json::parse(settings);
        SDL_Surface* picture = IMG_Load(png.string().c_str());
        EXPECT_NE(picture, nullptr) << name << ": " << IMG_GetError();
        if (!picture) return s;
        EXPECT_EQ(picture->w, 1280);
        EXPECT_EQ(picture->h, 720);
        std::set<int> colours;
        for (int y = 0; y < picture->h; y += 7)
            for (int x = 0; x < picture->w; x += 7) {
                auto c = testing_support::pixel(picture, x, y);
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        s.colours = colours.size();
        SDL_FreeSurface(picture);
        return s;
    }

    testing_support::Scratch seeded, scratch;
    fs::path artefacts;
};

TEST_F(StoreVisual, MenuToStoreThenBuyingCountsTheCoinsDownAndEquips) {
    Step open = step("1_store", kBought - 5);
    ASSERT_EQ(open.report["scene"], "Store") << "the menu's store button";
    EXPECT_EQ(open.report["store"]["counter"], "1000");
    EXPECT_EQ(card(open.report, "Yoste")["label"], "Buy");
    EXPECT_GT(open.colours, 200u) << "the store picture is not blank";

    // A third of a second in: counting (the whole count-down takes 150 steps in one second).
    Step counting = step("2_counting", kBought + 20);
    int shown = std::stoi(counting.report["store"]["counter"].get<std::string>());
    EXPECT_LT(shown, 1000);
    EXPECT_GT(shown, 850);
    EXPECT_EQ(card(counting.report, "Yoste")["label"], "Equip");
    EXPECT_EQ(counting.report["store"]["announcement"]["name"], "Yoste") << "announced";
    EXPECT_EQ(counting.coinsSaved, 850) << "saved before the count-down ends";
    EXPECT_GT(counting.colours, 200u);

    Step bought = step("3_bought", kBought + 90);
    EXPECT_EQ(bought.report["store"]["counter"], "850");
    EXPECT_EQ(card(bought.report, "Yoste")["label"], "Equip");
    EXPECT_EQ(card(bought.report, "Yoste")["coinMarker"], false);
    EXPECT_EQ(card(bought.report, "Yoste")["price"], "") << "the price is gone from the card";
    EXPECT_EQ(bought.settings["Yoste"], 1);
    EXPECT_EQ(bought.settings["Cube Index"], 1);
    EXPECT_GT(bought.colours, 200u);
}

} // namespace
