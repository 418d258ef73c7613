#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/controls_settings.hpp"
#include "platform/core/assets.hpp"
#include "platform/core/replay.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/sdl_input.hpp"
#include "support/scratch.hpp"

using namespace engine;

namespace {

Bindings defaults() {
    Bindings b;
    b.load(AssetPaths().readText("input/controls.json"));
    return b;
}

Press key(SDL_Scancode s) {
    return {false, s};
}
Press pad(SDL_GameControllerButton b) {
    return {true, b};
}

std::string readme() {
    std::ifstream in(std::string(BRINDLECOVE_TEST_FIXTURES) + "/../../README.md");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The README's controls table says what the game's default table binds.
TEST(Bindings, ReadmeTableIsTheDefaultTable) {
    const std::string text = readme();
    ASSERT_FALSE(text.empty());
    Bindings b = defaults();
    struct Row {
        const char* action;
        const char* label;
        const char* padExtra;
    } rows[] = {{"RunLeft", "run left", ", stick"},
                {"RunRight", "run right", ", stick"},
                {"Jump", "jump, double jump", ""},
                {"Cast", "cast a spell", ""},
                {"Pause", "pause", ""}};
    ASSERT_EQ(b.actions().size(), std::size(rows));
    for (const Row& r : rows) {
        const BoundAction* a = b.find(r.action);
        ASSERT_NE(a, nullptr) << r.action;
        std::string row = std::string("| ") + r.label + " | " + b.names(*a, false) + " | " +
                          b.names(*a, true) + r.padExtra + " |";
        EXPECT_NE(text.find(row), std::string::npos) << "README.md lacks the row: " << row;
    }
}

TEST(Bindings, BindRefusesTakenAndReservedKeysAndRestores) {
    Bindings b = defaults();
    auto taken = b.bind("Jump", key(SDL_SCANCODE_X)); // X casts
    EXPECT_EQ(taken.result, Bindings::Result::Taken);
    EXPECT_EQ(taken.other, "Cast");
    EXPECT_EQ(b.bind("Jump", pad(SDL_CONTROLLER_BUTTON_START)).result, Bindings::Result::Taken);
    EXPECT_EQ(b.bind("Jump", key(SDL_SCANCODE_RETURN)).result, Bindings::Result::Reserved);
    EXPECT_EQ(b.bind("Jump", key(SDL_SCANCODE_ESCAPE)).result, Bindings::Result::Reserved);
    EXPECT_EQ(b.bind("Fly", key(SDL_SCANCODE_K)).result, Bindings::Result::Unknown);
    EXPECT_TRUE(b.find("Jump")->isDefault()); // nothing refused changed anything

    EXPECT_EQ(b.bind("Jump", key(SDL_SCANCODE_K)).result, Bindings::Result::Bound);
    EXPECT_EQ(b.names(*b.find("Jump"), false), "K");
    EXPECT_EQ(b.actionOf(key(SDL_SCANCODE_SPACE)), nullptr); // Space is free now
    EXPECT_EQ(b.bind("Cast", key(SDL_SCANCODE_SPACE)).result, Bindings::Result::Bound);
    EXPECT_EQ(b.bind("Jump", key(SDL_SCANCODE_K)).result, Bindings::Result::Bound); // its own key again
    b.restoreDefaults();
    EXPECT_EQ(b.names(*b.find("Jump"), false), "Space, Up, W");
    EXPECT_EQ(b.names(*b.find("Cast"), true), "X, B");
}

TEST(Bindings, BadTablesNameThePlace) {
    Bindings b;
    auto fails = [&](const char* json, const char* what) {
        try {
            b.load(json);
            ADD_FAILURE() << "loaded: " << json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    };
    fails("[]", "not a JSON object");
    fails(R"({"actions": [{"name": "Jump", "button": "Jump", "keys": ["Spacebar"]}]})", "/actions/0/keys/0");
    fails(R"({"actions": [{"name": "Jump", "button": "Jump", "pad": ["z"]}]})", "no pad button \"z\"");
    fails(R"({"actions": [{"name": "Jump", "button": "Jump", "key": "Pause"}]})",
          "one of button, axis or key");
}

// Bindings survive a restart through the stored settings; a stored key another action has taken
// since (or a damaged value) leaves that action's defaults.
TEST(Bindings, StoredAndRestoredAcrossARestart) {
    testing_support::Scratch dir;
    const std::string file = dir.root() + "/settings.json";
    {
        Bindings b = defaults();
        KeyValueStore store(file);
        ASSERT_EQ(b.bind("Jump", key(SDL_SCANCODE_K)).result, Bindings::Result::Bound);
        ASSERT_EQ(b.bind("Cast", pad(SDL_CONTROLLER_BUTTON_Y)).result, Bindings::Result::Bound);
        ControlsSettings::save(b, store);
        EXPECT_EQ(store.getInt("Controls Jump key"), SDL_SCANCODE_K);
        EXPECT_FALSE(store.hasKey("Controls Jump pad"));
    }
    {
        Bindings b = defaults();
        KeyValueStore store(file);
        ControlsSettings::restore(b, store);
        EXPECT_EQ(b.names(*b.find("Jump"), false), "K");
        EXPECT_EQ(b.names(*b.find("Jump"), true), "A");
        EXPECT_EQ(b.names(*b.find("Cast"), true), "Y");
        EXPECT_EQ(b.names(*b.find("Cast"), false), "Left Ctrl, X, J");
        b.restoreDefaults();
        ControlsSettings::save(b, store); // back to defaults: the keys go
        EXPECT_FALSE(store.hasKey("Controls Jump key"));
        EXPECT_FALSE(store.hasKey("Controls Cast pad"));
        store.setInt("Controls Jump key", SDL_SCANCODE_X); // taken by Cast
        store.setInt("Controls Pause key", 100000);        // no such key
        ControlsSettings::restore(b, store);
        EXPECT_TRUE(b.find("Jump")->isDefault());
        EXPECT_TRUE(b.find("Pause")->isDefault());
    }
}

SDL_Event keyEvent(SDL_Scancode s, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = s;
    return e;
}

// A run of presses through the live input, recorded as a recording does.
std::string record(Bindings& b, SDL_Scancode jump, SDL_Scancode right, SDL_Scancode pause) {
    SdlInput src(b);
    RecordingSource rec(&src);
    Input in;
    unsigned long long frame = 0;
    auto step = [&] {
        in.beginFrame();
        rec.poll(in, ++frame);
    };
    src.handle(keyEvent(right, true));
    step();
    src.handle(keyEvent(jump, true));
    step();
    src.handle(keyEvent(jump, false));
    step();
    src.handle(keyEvent(right, false));
    src.handle(keyEvent(pause, true));
    step();
    return rec.recording().format();
}

// A rebound player's recording is the one a player on the default keys makes: it holds what the
// actions gave, so it plays back the same on a default install.
TEST(Bindings, ARecordingKeepsActionsNotKeys) {
    Bindings standard = defaults();
    Bindings rebound = defaults();
    ASSERT_EQ(rebound.bind("Jump", key(SDL_SCANCODE_K)).result, Bindings::Result::Bound);
    ASSERT_EQ(rebound.bind("RunRight", key(SDL_SCANCODE_L)).result, Bindings::Result::Bound);
    ASSERT_EQ(rebound.bind("Pause", key(SDL_SCANCODE_Q)).result, Bindings::Result::Bound);
    const std::string a = record(standard, SDL_SCANCODE_W, SDL_SCANCODE_D, SDL_SCANCODE_P);
    const std::string b = record(rebound, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_Q);
    EXPECT_NE(a.find("down Jump"), std::string::npos) << a;
    EXPECT_NE(a.find("key Pause"), std::string::npos) << a;
    // The default player's P also gives the named key "P"; the rebound Q gives only the action.
    std::string withoutP;
    std::istringstream lines(a);
    for (std::string line; std::getline(lines, line);)
        if (line.find("key P") == std::string::npos || line.find("key Pause") != std::string::npos)
            withoutP += line + "\n";
    EXPECT_EQ(withoutP, b);
    // The old keys do nothing for the rebound player.
    SdlInput src(rebound);
    Input in;
    src.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    in.beginFrame();
    src.poll(in, 1);
    EXPECT_FALSE(in.getButtonDown("Jump"));
    EXPECT_TRUE(in.keyDown("Confirm")); // Space still confirms in the menus
}

// Press to bind: the next press goes to the capture, not to the game.
TEST(Bindings, CaptureTakesTheNextPress) {
    Bindings b = defaults();
    SdlInput src(b);
    Input in;
    b.startCapture();
    src.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    in.beginFrame();
    src.poll(in, 1);
    EXPECT_FALSE(in.getButtonDown("Jump"));
    EXPECT_TRUE(in.keysDown().empty());
    EXPECT_FALSE(b.capturing());
    auto p = b.takeCaptured();
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, key(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(b.takeCaptured());
}

} // namespace
