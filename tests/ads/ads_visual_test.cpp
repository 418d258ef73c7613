// Ads, links and sharing with the real binary under Xvfb. The store's coin ad watched to its end
// (+200), the spell ad closed early (nothing) and then watched (+5), with a screenshot of each ad
// screen kept in build/test-artefacts/ads/; and the menu's rating and cross-promotion buttons
// reaching the system's link opener, with BROWSER set to a script that writes down the address.
// The "Vodrom" ad in the store, and in World_1 the game-over interstitial and the game-over panel's
// coin ad after the last heart is lost.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "support/command.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;

namespace {

// Clicks in view units (1920 x 1080; the canvases are 1280 x 720, so 1.5 each).
constexpr const char* kStoreFlow = "20 click 645 600\n" // the menu's store button
                                   "90 click 705 960\n" // the +200 coins ad
                                   "200 ad watch\n"
                                   "230 click 1215 960\n" // the +5 spells ad
                                   "300 ad close\n"       // early: nothing
                                   "340 click 1215 960\n" // its next ad, loaded on the opening
                                   "370 ad watch\n";
constexpr const char* kLevelFlow = "60 key Pause\n"       // the pause panel slides in
                                   "120 click 960 765\n"  // its "+200" ad button
                                   "260 ad watch\n";
// The store strip dragged to its end, then the "Vodrom" card's button: its ad, watched.
constexpr const char* kWizardFlow = "20 click 645 600\n"
                                    "100 pointer down 1500 500\n"
                                    "104 pointer move 1300 500\n"
                                    "108 pointer move 1100 500\n"
                                    "112 pointer move 900 500\n"
                                    "116 pointer move 700 500\n"
                                    "120 pointer up 700 500\n"
                                    "200 click 1705 697\n" // "View" on the Vodrom card
                                    "320 ad watch\n";
// World_1's recorded route up to frame 800, then straight on with no more jumps until the last
// heart goes; the game-over interstitial, then the game-over panel's "+200" ad.
constexpr const char* kGameOverTail = "1260 ad watch\n"      // the interstitial
                                      "1340 click 960 817\n" // the game-over panel's "+200"
                                      "1480 ad watch\n";
constexpr const char* kLinkFlow = "20 click 1785 945\n"  // the settings' gear
                                  "70 click 1785 397\n"  // the rating switch: the panel
                                  "100 click 652 627\n"  // "Rate now"
                                  "130 click 1410 952\n"; // the other game

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string output(const std::string& cmd) {
    auto [status, out] = testing_support::runCommand(cmd);
    EXPECT_EQ(status, 0) << cmd;
    return out;
}

// World_1's route cut at frame 800, then the game-over ads.
std::string gameOverFlow() {
    std::string flow;
    std::istringstream route(readFile(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_1.input"));
    for (std::string line; std::getline(route, line);) {
        unsigned frame = 0;
        if (std::sscanf(line.c_str(), "%u", &frame) == 1 && frame < 800) flow += line + "\n";
    }
    return flow + kGameOverTail;
}

bool covered(const nlohmann::json& report) {
    for (auto& o : report["objects"])
        if (o["name"] == "PromotionAd" && o["active"] == true) return true;
    return false;
}

class AdsVisual : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0) << "xvfb-run is needed (Debian package xvfb)";
        artefacts = fs::path(BRINDLECOVE_BINARY).parent_path() / "test-artefacts" / "ads";
        fs::create_directories(artefacts);
        output("SDL_AUDIODRIVER=dummy " BRINDLECOVE_BINARY " --headless --frames 1 --data-dir " + seeded.root() +
               " > /dev/null 2>&1");
        std::string save = seeded.root() + "/game.dat";
        auto record = nlohmann::json::parse(output(std::string(BRINDLECOVE_SAVE_TOOL) + " dump " + save));
        record["coinCount"] = 300;
        record["spells"] = 2;
        record["isFirstBoot"] = false; // a level's first boot would start the record afresh
        seeded.write("record.json", record.dump());
        output(std::string(BRINDLECOVE_SAVE_TOOL) + " write " + seeded.root() + "/record.json " + save);
    }

    struct Step {
        nlohmann::json report;
        nlohmann::json saved;
        nlohmann::json settings;
    };

    Step step(const std::string& flow, const std::string& name, unsigned frames, const std::string& env = "",
              const std::string& args = "") {
        testing_support::Scratch data;
        fs::copy(seeded.root(), data.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        scratch.write("flow.input", flow);
        fs::path png = artefacts / (name + ".png");
        Step s;
        s.report = nlohmann::json::parse(output(
            env + " SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x720x24\" " BRINDLECOVE_BINARY " --data-dir " +
            data.root() + " --input " + scratch.root() + "/flow.input --frames " + std::to_string(frames) +
            " --screenshot " + png.string() + " " + args + " --report 2>/dev/null"));
        s.saved = nlohmann::json::parse(
            output(std::string(BRINDLECOVE_SAVE_TOOL) + " dump " + data.root() + "/game.dat"));
        s.settings = nlohmann::json::parse(readFile(data.root() + "/settings.json"), nullptr, false);
        EXPECT_TRUE(fs::exists(png)) << name;
        return s;
    }

    // A headless run from a fresh copy of the seeded folder: its report, its log and its save.
    std::string headless(const std::string& flow, unsigned frames, const std::string& args = "") {
        testing_support::Scratch data;
        fs::copy(seeded.root(), data.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        scratch.write("flow.input", flow);
        std::string out = output("SDL_AUDIODRIVER=dummy " BRINDLECOVE_BINARY " --headless --data-dir " + data.root() +
                                 " --input " + scratch.root() + "/flow.input --frames " + std::to_string(frames) +
                                 " " + args + " --report 2>&1");
        return out + readFile(data.root() + "/game.dat") + readFile(data.root() + "/settings.json");
    }

    // The report of a headless run of `flow` from a fresh copy of the seeded folder.
    nlohmann::json headlessReport(const std::string& flow, unsigned frames, const std::string& args = "") {
        testing_support::Scratch data;
        fs::copy(seeded.root(), data.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        scratch.write("flow.input", flow);
        return nlohmann::json::parse(output("SDL_AUDIODRIVER=dummy " BRINDLECOVE_BINARY " --headless --data-dir " +
                                            data.root() + " --input " + scratch.root() + "/flow.input --frames " +
                                            std::to_string(frames) + " " + args + " --report 2>/dev/null"));
    }

    // One heart left in the save, so the first hit ends the game.
    void lastHeart() {
        std::string save = seeded.root() + "/game.dat";
        auto record = nlohmann::json::parse(output(std::string(BRINDLECOVE_SAVE_TOOL) + " dump " + save));
        record["lives"] = 1;
        seeded.write("record.json", record.dump());
        output(std::string(BRINDLECOVE_SAVE_TOOL) + " write " + seeded.root() + "/record.json " + save);
    }

    testing_support::Scratch seeded, scratch;
    fs::path artefacts;
};

// The steps of a flow below are windowed runs of their own from a fresh copy of the seeded save,
// each one a test, so that ctest runs them side by side; a step is shown by its screenshot's name.
struct StoreStep {
    const char* name;
    unsigned frames;
    bool adOnScreen;
    int coins, spells; // the store's copy and the save
};
const StoreStep kStoreSteps[] = {{"1_store_coin_ad", 150, true, 300, 2},
                                 {"2_store_after_coin_ad", 225, false, 500, 2},
                                 {"3_store_spell_ad", 280, true, 500, 2},
                                 {"4_store_spell_ad_closed_early", 330, false, 500, 2},
                                 {"5_store_spell_ad_again", 360, true, 500, 2},
                                 {"6_store_after_spell_ad", 400, false, 500, 7}};
void PrintTo(const StoreStep& e, std::ostream* os) { *os << e.name; }
class AdsVisualStore : public AdsVisual, public testing::WithParamInterface<StoreStep> {};

struct PauseStep {
    const char* name;
    unsigned frames;
    bool adOnScreen;
    int coins;
};
const PauseStep kPauseSteps[] = {{"8_level_pause_panel", 110, false, 300},
                                 {"9_level_coin_ad", 200, true, 300},
                                 {"10_level_after_coin_ad", 280, false, 500}};
void PrintTo(const PauseStep& e, std::ostream* os) { *os << e.name; }
class AdsVisualPause : public AdsVisual, public testing::WithParamInterface<PauseStep> {};

struct WizardStep {
    const char* name;
    unsigned frames;
    bool adOnScreen;
    bool owned;
    const char* announced;
};
const WizardStep kWizardSteps[] = {{"11_store_wizard_ad", 260, true, false, ""},
                                   {"12_store_reloaded_for_vodrom", 360, false, true, ""},
                                   {"13_store_vodrom_announced", 420, false, true, "Vodrom"}};
void PrintTo(const WizardStep& e, std::ostream* os) { *os << e.name; }
class AdsVisualWizard : public AdsVisual, public testing::WithParamInterface<WizardStep> {};

struct GameOverStep {
    const char* name;
    unsigned frames;
    bool adOnScreen;
    bool panelIn;
    int moreCoins; // over the coins on the panel
};
const GameOverStep kGameOverSteps[] = {{"14_level_game_over_interstitial", 1250, true, false, 0},
                                       {"15_level_game_over_panel", 1330, false, true, 0},
                                       {"16_level_game_over_coin_ad", 1400, true, true, 0},
                                       {"17_level_after_game_over_coin_ad", 1540, false, true, 200}};
void PrintTo(const GameOverStep& e, std::ostream* os) { *os << e.name; }
class AdsVisualGameOver : public AdsVisual, public testing::WithParamInterface<GameOverStep> {};

} // namespace

TEST_P(AdsVisualStore, StoreAdsWatchedToTheEndGrantAndOneClosedEarlyGrantsNothing) {
    const StoreStep& e = GetParam();
    Step s = step(kStoreFlow, e.name, e.frames);
    EXPECT_EQ(s.report["scene"], "Store");
    EXPECT_EQ(covered(s.report), e.adOnScreen);
    EXPECT_EQ(s.report["store"]["coinCount"], e.coins);
    EXPECT_EQ(s.report["store"]["spells"], e.spells);
    EXPECT_EQ(s.saved["coinCount"], e.coins);
    EXPECT_EQ(s.saved["spells"], e.spells);
}
INSTANTIATE_TEST_SUITE_P(Steps, AdsVisualStore, testing::ValuesIn(kStoreSteps));

TEST_F(AdsVisual, TheRatingAndCrossPromotionButtonsReachTheSystemsLinkOpener) {
    scratch.write("browser.sh", "#!/bin/sh\necho \"$1\" >> \"" + scratch.root() + "/opened.txt\"\n");
    fs::permissions(scratch.root() + "/browser.sh", fs::perms::owner_all);
    // No desktop is detected under Xvfb and, with empty desktop-entry folders, no program is
    // registered for web links, so the system's opener takes the program from BROWSER.
    const std::string none = scratch.root() + "/xdg";
    fs::create_directories(none);
    step(kLinkFlow, "7_menu_links", 200,
         "XDG_CURRENT_DESKTOP= XDG_DATA_HOME=" + none + " XDG_DATA_DIRS=" + none + " XDG_CONFIG_HOME=" + none +
             " XDG_CONFIG_DIRS=" + none + " BROWSER=" + scratch.root() + "/browser.sh");
    std::string opened;
    for (int i = 0; i < 50; ++i) { // the opener runs on its own; give it a moment
        std::ifstream in(scratch.root() + "/opened.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        opened = ss.str();
        if (std::count(opened.begin(), opened.end(), '\n') >= 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(opened, "https://apps.example.com/store/details?id=com.Orvandel.Brindlecove\n"
                      "https://apps.example.com/store/details?id=com.Orvandel.Quellharrow\n");
}

TEST_F(AdsVisual, TheShareButtonShowsTheCopiedNotice) {
    Step s = step("20 click 1080 940\n", "7b_menu_share_copied", 60);
    bool notice = false;
    for (auto& o : s.report["objects"])
        if (o["name"] == "CopiedNotice") notice = o["active"] == true;
    EXPECT_TRUE(notice);
}

TEST_P(AdsVisualPause, InALevelThePauseAdPaysTwoHundredCoinsOnTheHudOnceWatched) {
    const PauseStep& e = GetParam();
    Step s = step(kLevelFlow, e.name, e.frames, "", "--start-at World_1");
    EXPECT_EQ(s.report["scene"], "World_1");
    EXPECT_EQ(covered(s.report), e.adOnScreen);
    EXPECT_EQ(s.report["play"]["data"]["coinCount"], e.coins);
    // The run ends by leaving the level, and leaving saves the play manager's copy.
    EXPECT_EQ(s.saved["coinCount"], e.coins);
}
INSTANTIATE_TEST_SUITE_P(Steps, AdsVisualPause, testing::ValuesIn(kPauseSteps));

TEST_P(AdsVisualWizard, TheWizardAdOwnsAndEquipsVodromAndTheReloadedStoreAnnouncesIt) {
    const WizardStep& e = GetParam();
    Step s = step(kWizardFlow, e.name, e.frames);
    EXPECT_EQ(s.report["scene"], "Store");
    EXPECT_EQ(covered(s.report), e.adOnScreen);
    EXPECT_EQ(s.report["store"]["equipped"], e.owned ? 7 : 0);
    EXPECT_EQ(s.report["store"]["announcement"]["name"], e.announced);
    EXPECT_EQ(s.settings.value("Vodrom", -1), e.owned ? 1 : 0);
    EXPECT_EQ(s.report["store"]["coinCount"], 300) << "the wizard costs no coins";
}
INSTANTIATE_TEST_SUITE_P(Steps, AdsVisualWizard, testing::ValuesIn(kWizardSteps));

TEST_P(AdsVisualGameOver, AtGameOverTheInterstitialThenTheGameOverPanelsAdPaysTwoHundredCoins) {
    const GameOverStep& e = GetParam();
    lastHeart();
    const std::string flow = gameOverFlow();
    // The coins on the panel: what the run holds while the interstitial is up (the first step),
    // from a quick headless run of the same flow, so that every step can run on its own.
    const int onThePanel =
        headlessReport(flow, kGameOverSteps[0].frames, "--start-at World_1")["play"]["data"]["coinCount"];
    Step s = step(flow, e.name, e.frames, "", "--start-at World_1");
    EXPECT_EQ(s.report["scene"], "World_1");
    EXPECT_EQ(covered(s.report), e.adOnScreen);
    int y = -1;
    for (auto& o : s.report["objects"])
        if (o["name"] == "GameOverPanel") y = o["position"][1].get<int>();
    EXPECT_EQ(y == 360, e.panelIn) << "the panel's centre, " << y;
    const int coins = s.report["play"]["data"]["coinCount"];
    EXPECT_EQ(coins, onThePanel + e.moreCoins);
}
INSTANTIATE_TEST_SUITE_P(Steps, AdsVisualGameOver, testing::ValuesIn(kGameOverSteps));

TEST_F(AdsVisual, HeadlessRunsWithAdsRepeatByteForByte) {
    lastHeart();
    struct Run {
        const char* name;
        std::string flow;
        unsigned frames;
        const char* args;
    };
    const Run runs[] = {{"store: coins, a spell ad closed early, spells", kStoreFlow, 400, ""},
                        {"store: the wizard ad", kWizardFlow, 420, ""},
                        {"World_1: game over, the interstitial, the coin ad", gameOverFlow(), 1540, "--start-at World_1"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        const std::string first = headless(r.flow, r.frames, r.args);
        EXPECT_NE(first.find("HandleRewardedAdClosed event received"), std::string::npos) << "an ad was shown";
        EXPECT_EQ(headless(r.flow, r.frames, r.args), first);
    }
}
