// Level buttons on the level map: the name gives the level, progress gives the look and the click.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/button_controller.hpp"
#include "menus_fixture.hpp"
#include "platform/os/files.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/save_sandbox.hpp"

using menus_test::MenusTest;

namespace {

// A level button as the map has it: label (with the empty star slots under it), three stars, the
// locked picture and its scene.
std::string levelButton(const std::string& name, const std::string& sceneName) {
    // The name is spliced in between raw string pieces, so the bracket before each closing quote
    // ends a literal and isn't part of the JSON. For the name 11 the controller refers to
    // "#slots11" and the slots object has the id "slots11"; both must change together, or the
    // reference finds nothing.
    return R"({"name": ")" + name + R"(", "behaviours": [
        {"type": "RectTransform"}, {"type": "Image", "sprite": "sprites/open.svg"}, {"type": "Button"},
        {"type": "ButtonController", "lockedButton": "sprites/locked.svg", "unlockedButton": "sprites/open.svg",
         "sceneName": ")" + sceneName + R"(", "starSlots": "#slots)" + name + R"("}],
      "children": [{"name": "Label", "behaviours": [{"type": "Text", "text": ")" + name + R"("}],
                    "children": [{"name": "StarSlots", "id": "slots)" + name + R"("}]},
                   {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"}]})";
}

// Each test gets a map scene with three numbered buttons and one called Map, which has no number.
// SetUp only registers the scene; a test starts the engine through openMap, which it has to call
// before using the button helpers.
class ButtonControllerTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        scene("Game", R"({"name": "Canvas", "behaviours": [{"type": "Canvas"}], "children": [)" +
                          levelButton("1", "World_1") + "," + levelButton("11", "World_2") + "," +
                          levelButton("21", "World_3") + "," + levelButton("Map", "World_4") + "]}");
    }
    // Boots, writes the progress, then opens the map (its buttons read progress on start).
    void openMap(std::initializer_list<std::pair<int, int>> unlocked) {
        // The order matters: progress needs the booted game's record, and the buttons read it only
        // once when they start, so it must be written before the scene loads. The single frame at
        // the end lets those starts run. Each pair is a level number and its stars.
        boot();
        progress(unlocked);
        e->loadSceneNow("Game");
        testing_support::runFrames(*e, 1);
    }
    // Dereferences without a check, so the name must be that of a button in the loaded scene.
    ButtonController& button(const std::string& name) const {
        return *e->find(name)->getBehaviour<ButtonController>();
    }
    std::vector<bool> stars(const std::string& name) const {
        auto& b = button(name);
        return {b.star1->activeSelf(), b.star2->activeSelf(), b.star3->activeSelf()};
    }
    bool slotsShown(const std::string& name) const { return button(name).starSlots->activeSelf(); }
};

TEST_F(ButtonControllerTest, TheLevelNumberIsTheObjectsNameInDecimal) {
    struct Case {
        const char* name;
        std::optional<int> level;
    } cases[] = {{"1", 1}, {"91", 91}, {"007", 7}, {"", std::nullopt}, {"Level1", std::nullopt},
                 {"1a", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt},
                 {"99999999999", std::nullopt}};
    // The whole name must be digits: leading zeros are fine (007 is 7), but signs, spaces and
    // letters are refused, and so is 99999999999, which doesn't fit an int.
    for (auto& c : cases) EXPECT_EQ(ButtonController::parseLevelNumber(c.name), c.level) << '"' << c.name << '"';
}

TEST_F(ButtonControllerTest, ALockedButtonShowsTheLockAndNoStarsNorTheirSlotsAndItsClickLoadsNothing) {
    openMap({{11, 3}}); // 21 stays locked, whatever stars it may hold
    auto& b = button("21");
    EXPECT_EQ(b.levelNumber, 21);
    EXPECT_EQ(b.buttonImage->overrideSprite.path(), "sprites/locked.svg");
    EXPECT_EQ(b.buttonText->text, "");
    EXPECT_EQ(stars("21"), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(slotsShown("21")) << "no empty places to earn on a locked level";
    // A locked button is kept from loading by having no click listener at all, not by being
    // disabled. The three seconds after the click are longer than a fade into a scene takes, so a
    // late load would be seen as well.
    EXPECT_EQ(b.button->onClick.listenerCount(), 0u);
    b.button->click();
    runFor(3);
    EXPECT_EQ(sceneName(), "Game");
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_TRUE(b.button->interactable) << "the interactable state is never changed";
}

TEST_F(ButtonControllerTest, AnOpenButtonShowsItsStarsOverTheirSlotsKeepsItsLookAndFadesIntoItsScene) {
    openMap({{11, 2}});
    auto& b = button("11");
    EXPECT_EQ(stars("11"), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(slotsShown("11")) << "the third star's empty place shows under it";
    EXPECT_FALSE(b.buttonImage->overrideSprite.valid());
    EXPECT_EQ(b.buttonText->text, "11");
    b.button->click();
    EXPECT_TRUE(overlay().activeSelf());
    // The checks bracket a fade of one second each way: at 0.95 s the map is still loaded, at 1.05
    // s the new scene is, at 1.95 s the overlay still covers it, and at 2.05 s it is gone.
    runFor(0.95);
    EXPECT_EQ(sceneName(), "Game");
    runFor(0.1);
    EXPECT_EQ(sceneName(), "World_2");
    runFor(0.9);
    EXPECT_TRUE(overlay().activeSelf());
    runFor(0.1);
    EXPECT_FALSE(overlay().activeSelf());
}

TEST_F(ButtonControllerTest, StarsFollowTheCountAndADamagedCountLeavesThemAsTheSceneMadeThem) {
    struct Case {
        int stars;
        std::vector<bool> shown;
    } cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
                 {3, {true, true, true}},    {7, {true, true, true}},   {-1, {true, true, true}}};
    // Counts above 3 show all three stars. With -1 no star is touched, so all three stay active as
    // the scene has them, and the level still opens.
    for (auto& c : cases) {
        SCOPED_TRACE(c.stars);
        openMap({{11, c.stars}});
        EXPECT_EQ(stars("11"), c.shown);
        EXPECT_EQ(button("11").button->onClick.listenerCount(), 1u);
        // Each round boots anew, so the engine, both global instances and the save file have to go
        // first; otherwise the next count would start from the previous round's progress.
        e.reset();
        DataController::instance.reset();
        SceneFader::instance.reset();
        testing_support::removeFile(sandbox.savePath());
    }
}

TEST_F(ButtonControllerTest, ProgressIsReadOnceOnStartAndAButtonWithoutANumberStaysAsMade) {
    openMap({});
    EXPECT_EQ(stars("1"), (std::vector<bool>{false, false, false})) << "the first level is open from the start";
    EXPECT_EQ(button("11").buttonText->text, "");
    // Unlocks level 11 in the live record while the map is open. The button keeps its locked
    // state, so a change in progress shows only after the scene is loaded again.
    DataController::instance->data->level(11)->isUnlocked = true;
    testing_support::runFrames(*e, 5);
    EXPECT_EQ(button("11").button->onClick.listenerCount(), 0u) << "no refresh while the map is shown";

    auto& odd = button("Map");
    EXPECT_EQ(odd.button, nullptr) << "its start stopped before filling anything";
    EXPECT_EQ(e->find("Map")->getBehaviour<engine::Button>()->onClick.listenerCount(), 0u);
    // Child 0 is the label, so child 1 is the first star, still active because the start ended
    // before it could hide any.
    EXPECT_TRUE(e->find("Map")->child(1)->activeSelf());
}

TEST_F(ButtonControllerTest, TheStateDumpListsWhatEachButtonShows) {
    openMap({{11, 2}});
    auto map = e->report()["levelMap"];
    // The entries follow the order of the buttons in the scene, and the one without a number is
    // listed too, which makes four.
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map[0]["levelNumber"], 1);
    EXPECT_EQ(map[0]["open"], true);
    EXPECT_EQ(map[1]["sceneName"], "World_2");
    EXPECT_EQ(map[1]["starsShown"], 2);
    EXPECT_EQ(map[2]["open"], false);
    // The section belongs to the loaded map, so it must leave the report with the scene and not
    // linger as an empty list.
    e->loadSceneNow("Menu");
    EXPECT_FALSE(e->report().contains("levelMap"));
}

} // namespace
