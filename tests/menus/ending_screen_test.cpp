// The ending: stars summed over the levels it is given (a damaged count adds at most three), the
// coins the save holds, the equipped wizard's picture, all as the file is when it opens.
#include <gtest/gtest.h>

#include "menus/ending_screen.hpp"
#include "menus_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

using menus_test::MenusTest;

namespace {

class EndingScreenTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        scene("Ending", R"({"name": "Stars", "id": "stars", "behaviours": [{"type": "Text"}]},
            {"name": "Coins", "id": "coins", "behaviours": [{"type": "Text"}]},
            {"name": "Wizard", "id": "wizard", "behaviours": [{"type": "Image", "sprite": "sprites/open.svg"}]},
            {"name": "Ending", "behaviours": [{"type": "EndingScreen", "levelNumbers": [1, 11, 21],
             "textStars": "#stars", "textCoins": "#coins", "wizardImage": "#wizard"}]})");
    }
    EndingScreen& open() {
        e->loadSceneFileNow("scenes/Ending.json");
        testing_support::runFrames(*e, 1);
        return *e->find("Ending")->getBehaviour<EndingScreen>();
    }
    std::string shown(const std::string& name) const {
        return e->find(name)->getBehaviour<engine::Text>()->text;
    }
};

TEST_F(EndingScreenTest, SumsTheGivenLevelsStarsAndShowsTheCoinsHeld) {
    struct Case {
        std::initializer_list<std::pair<int, int>> progress;
        int coins;
        const char* stars;
    };
    const Case cases[] = {
        {{}, 0, "0 / 9"},
        {{{1, 3}, {11, 2}, {21, 1}}, 1234, "6 / 9"},
        {{{1, 3}, {2, 3}, {31, 3}}, 5, "3 / 9"}, // only World_1, World_2 and World_3's entries count
        {{{1, 7}, {11, -4}}, 5, "3 / 9"},        // a damaged count adds no more than three, never less than 0
    };
    for (const Case& c : cases) {
        SetUp();
        boot();
        progress({{1, 0}, {11, 0}, {21, 0}}); // the sandbox's save outlives SetUp
        progress(c.progress);
        DataController::instance->data->coinCount = c.coins;
        DataController::instance->SaveData();
        DataController::instance->data->coinCount = -1; // the screen reads the file, not this copy
        EndingScreen& ending = open();
        EXPECT_EQ(shown("Stars"), c.stars);
        EXPECT_EQ(shown("Coins"), " x " + std::to_string(c.coins));
        EXPECT_EQ(ending.coins, c.coins);
        TearDown();
    }
}

TEST_F(EndingScreenTest, WithNoPictureInTheRosterTheScenesOwnStays) {
    boot();
    open();
    EXPECT_TRUE(e->find("Wizard")->getBehaviour<engine::Image>()->sprite.valid());
}

} // namespace
