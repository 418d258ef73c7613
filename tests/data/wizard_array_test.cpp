// The wizard roster on the data controller's object: templates and pictures by index.
#include <gtest/gtest.h>

#include "data/data_controller.hpp"
#include "data/price.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/engine.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

// Each roster entry gets its own name, cost and picture, so an index shifted by one shows up in
// all three. Index 3, for example, must give Crowne, a cost of 300 and sprites/Crowne.svg.
TEST(WizardArray, RosterIndicesGiveTheTemplateNamePriceAndPicture) {
    testing_support::SaveSandbox sandbox;
    testing_support::Scratch scratch;
    DataController::instance.reset();
    const std::vector<std::string> roster = {"Rodwe", "Yoste",  "Whilot", "Crowne",
                                             "Mubu",  "Timene", "Scarte", "Vodrom"};
    std::string prefabs, images;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        scratch.write("templates/" + roster[i] + ".json",
                      R"({"name": ")" + roster[i] + R"(", "behaviours": [{"type": "Price", "cost": )" +
                          std::to_string(100 * i) + "}]}");
        scratch.write(
            "sprites/" + roster[i] + ".svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="40" viewBox="0 0 30 40"><rect width="30" height="40"/></svg>)");
        // The separator is left out for index 0 only, so both lists can be spliced into the
        // scene's JSON as they are.
        prefabs += std::string(i ? "," : "") + "\"templates/" + roster[i] + ".json\"";
        images += std::string(i ? "," : "") + "\"sprites/" + roster[i] + ".svg\"";
    }
    scratch.project({"First"});
    scratch.write("scenes/First.json",
                  R"({"objects": [{"name": "DataController", "behaviours": [
        {"type": "DataController"},
        {"type": "WizardArray", "wizardPrefabs": [)" +
                      prefabs + R"(], "wizardImages": [)" + images +
                      R"(], "adImagee": "sprites/Vodrom.svg", "coinImagee": "sprites/Rodwe.svg"}]}]})");
    auto e = scratch.engine();
    e->loadSceneNow("First");

    // The roster sits on the same object as the controller and is reached through it, as in the
    // store tests.
    auto* wizards = DataController::instance->object().getBehaviour<WizardArray>();
    ASSERT_NE(wizards, nullptr);
    for (int i = 0; i < 8; ++i) {
        // A null template ends the test here, before the next lines dereference it.
        ASSERT_NE(wizards->prefabAt(i), nullptr) << i;
        EXPECT_EQ(wizards->prefabAt(i)->name, roster[static_cast<std::size_t>(i)]);
        EXPECT_EQ(wizards->prefabAt(i)->getBehaviour<Price>()->cost, 100 * i);
        EXPECT_EQ(wizards->imageAt(i).path(), "sprites/" + roster[static_cast<std::size_t>(i)] + ".svg");
    }
    // "Cube Index" comes from stored settings: a value outside the roster finds nothing.
    for (int bad : {-1, 8, 1000}) {
        // The values test both sides of the range: -1 lies just below it and 8 just past the last
        // index, 7. A template lookup then gives null and a picture lookup an invalid sprite, so
        // callers have to check for both.
        EXPECT_EQ(wizards->prefabAt(bad), nullptr);
        EXPECT_FALSE(wizards->imageAt(bad).valid());
    }
    EXPECT_EQ(wizards->adImagee.path(), "sprites/Vodrom.svg");
    // The controller instance is static, so it is cleared here to keep it from reaching the next
    // test.
    e.reset();
    DataController::instance.reset();
}
