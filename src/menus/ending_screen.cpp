/*
 * Works out the ending's totals once, in start(), and keeps them in totalStars and coins, which
 * feed both the labels and the "ending" report section. The record is refreshed before anything is
 * read, so the numbers come from the save file and not from what was last in memory.
 */
#include "menus/ending_screen.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/data_controller.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/engine.hpp"

ENGINE_BEHAVIOUR(EndingScreen);

void EndingScreen::reflect(engine::Reflect<EndingScreen>& r) {
    r.field("levelNumbers", &EndingScreen::levelNumbers)
        .field("textStars", &EndingScreen::textStars)
        .field("textCoins", &EndingScreen::textCoins)
        .field("wizardImage", &EndingScreen::wizardImage)
        .field("totalStars", &EndingScreen::totalStars)
        .field("coins", &EndingScreen::coins);
}

void EndingScreen::start() {
    DataController& controller = *DataController::instance;
    controller.RefreshData();
    totalStars = 0;
    // A damaged count in the file adds no more than a level's three stars.
    for (int n : levelNumbers)
        totalStars += std::clamp(controller.getStars(n), 0, 3);
    coins = controller.data->coinCount;
    // Ten levels with three stars each read "30 / 30"; an empty levelNumbers gives "0 / 0".
    textStars->text = std::to_string(totalStars) + " / " + std::to_string(maxStars());
    textCoins->text = " x " + std::to_string(coins);
    // The picture last: a scene without a roster still shows its numbers.
    if (wizardImage.alive())
        if (auto* roster = controller.object().getBehaviour<WizardArray>()) {
            engine::Sprite picture = roster->imageAt(DataController::WIZARDINDEXCHECK());
            // An index without a valid picture leaves the image as the scene set it.
            if (picture.valid()) wizardImage->sprite = picture;
        }

    // The engine keeps this callback and may run it after the screen is gone, so it holds a weak
    // pointer and reports null then; a captured `this` would dangle.
    engine().addReportSection(
        "ending", [self = std::weak_ptr<engine::Behaviour>(weak_from_this())]() -> nlohmann::json {
            auto b = self.lock();
            if (!b) return nullptr;
            const auto& s = static_cast<const EndingScreen&>(*b);
            return {{"stars", s.totalStars}, {"maxStars", s.maxStars()}, {"coins", s.coins}};
        });
}
