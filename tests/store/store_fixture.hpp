/*
 * Writes a throwaway game project of JSON scenes, templates and SVG pictures, boots an engine on
 * it and gives the tests short handles on the result. SetUp only writes files, so a test may still
 * rewrite a scene or add a template before it calls open(), which loads Menu ahead of Store
 * because the data controller and roster come up with Menu. After that the tests press card
 * buttons, step frames and compare the store's copy of the player's data with the data
 * controller's and with the save file. The static instance pointers outlive a test, so they are
 * cleared before and after it.
 */
#pragma once
// A small store: a first scene with the data controller, its roster of eight priced wizard
// templates and the fader, and a "Store" scene with the coin texts, the card strip, the two panels,
// an ads manager and the store manager, built from one card template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "data/game_data.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/os/files.hpp"
#include "platform/render/animator.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "store/button_buy_and_use.hpp"
#include "store/store_manager.hpp"
#include "store/wizard_card_panel.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace store_test {

// The index is shared with kPrices and the pictures, and it gives the order of the cards on the
// strip. The names also serve as template and picture file names, as the setting keys for
// ownership and, with Panel added, as card names.
inline const char* const kWizards[] = {"Rodwe", "Yoste",  "Whilot", "Crowne",
                                       "Mubu",  "Timene", "Scarte", "Vodrom"};
// Matched to kWizards by index, so Whilot at 2 costs 800. The zeros belong to the two cards that a
// fresh store shows without a price: Rodwe, ready to equip, and Vodrom, which carries the ad
// marker.
inline const int kPrices[] = {0, 500, 800, 1000, 1200, 1500, 2000, 0};

inline std::string svg(int width, int height) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) + R"(" height=")" +
           std::to_string(height) +
           R"(" viewBox="0 0 10 10"><rect width="100%" height="100%" fill="#ff0000"/></svg>)";
}

// The arguments are pasted into the JSON unescaped, so a quote or backslash in them would break
// the scene. References elsewhere use # and the id, while object() searches by name.
inline std::string text(const std::string& name, const std::string& id, const std::string& shown = "") {
    return R"({"name": ")" + name + R"(", "id": ")" + id + R"(", "behaviours": [{"type": "RectTransform"},
              {"type": "Text", "text": ")" +
           shown + R"("}]})";
}

// Whatever is in extra lands after the closed behaviours array but still inside the object, so it
// must bring its own leading comma.
inline std::string image(const std::string& name, const std::string& id, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "id": ")" + id + R"(", "behaviours": [{"type": "RectTransform"},
              {"type": "Image"}])" +
           extra + "}";
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        scratch.project({"Menu", "Store"});
        std::string prefabs;
        for (int i = 0; i < 8; ++i) {
            std::string name = kWizards[i];
            scratch.write("templates/" + name + ".json",
                          R"({"name": ")" + name + R"(", "behaviours": [{"type": "Price", "cost": )" +
                              std::to_string(kPrices[i]) + "}]}");
            // Widths run from 40 for Rodwe to 47 for Vodrom, so a card with another wizard's
            // picture also has the wrong native size.
            scratch.write("sprites/" + name + ".svg", svg(40 + i, 60));
            // The comma goes in front of every entry but the first, which leaves no trailing comma
            // when roster() pastes the list between its brackets.
            prefabs += std::string(prefabs.empty() ? "" : ",") + "\"templates/" + name + ".json\"";
            images += std::string(images.empty() ? "" : ",") + "\"sprites/" + name + ".svg\"";
        }
        scratch.write("sprites/ad.svg", svg(12, 12));
        scratch.write("sprites/coin.svg", svg(14, 14));
        roster(prefabs, images);
        scratch.write("templates/card.json", card());
        scratch.write("templates/coinfx.json", R"({"name": "CoinFx"})");
        scratch.write("templates/spellfx.json", R"({"name": "SpellFx"})");
        store();
    }
    // The engine goes first and takes its scenes with it, so the instance pointers are not cleared
    // under a running engine.
    void TearDown() override {
        e.reset();
        reset();
    }
    static void reset() {
        DataController::instance.reset();
        SceneFader::instance.reset();
        AdsManager::instance.reset();
        StoreManager::instance.reset();
    }

    // The first scene; `prefabs` lists the roster's templates.
    void roster(const std::string& prefabs, const std::string& pictures) {
        // Templates and pictures are paired by position, and the lists may differ in length: a
        // template past the last picture simply has none. A second call before open() replaces the
        // scene that SetUp wrote.
        scratch.write("scenes/Menu.json", R"({"objects": [
          {"name": "DataController", "behaviours": [{"type": "DataController"},
            {"type": "WizardArray", "wizardPrefabs": [)" +
                                              prefabs + R"(], "wizardImages": [)" + pictures + R"(],
             "adImagee": "sprites/ad.svg", "coinImagee": "sprites/coin.svg"}]},
          {"name": "SceneFader", "behaviours": [{"type": "SceneFader", "fadeCanvas": "#fade", "anim": "#fade"}],
           "children": [{"name": "FadeCanvas", "id": "fade", "active": false, "behaviours": [
             {"type": "Animator", "controller": {"defaultState": "Clear", "states": [
               {"name": "Clear", "clip": {"loop": false, "alpha": [[0, 0]]}},
               {"name": "FadeOut", "clip": {"loop": false, "alpha": [[0, 0], [0.5, 1]]}},
               {"name": "FadeIn", "clip": {"loop": false, "alpha": [[0, 1], [0.4, 0]]}}]}}]}]}]})");
    }

    // The Label inside Button starts as a question mark, so a test can tell a button the store has
    // labelled from one it left alone. Status and Use are siblings of Button, not children, which
    // keeps label() from picking them up when it searches the button for its first text.
    static std::string card() {
        return R"({"name": "Card", "behaviours": [{"type": "RectTransform", "sizeDelta": [200, 300]},
            {"type": "WizardCardPanel", "wizardName": "#name", "wizardPrice": "#price", "wizardAd": "#adLabel",
             "wizardImage": "#picture", "buyAndUseButton": "#button", "coinImage": "#coin", "adImage": "#ad"}],
          "children": [)" +
               text("Name", "name") + "," + text("Price", "price", "0") + "," +
               text("AdLabel", "adLabel", "Free") + "," + image("Picture", "picture") + "," +
               image("CoinMarker", "coin") + "," + image("AdMarker", "ad") + "," +
               text("Status", "status", "Buy") + "," + text("Use", "use", "Buy") + R"(,
            {"name": "Button", "id": "button", "behaviours": [{"type": "RectTransform"}, {"type": "Image"},
               {"type": "Button"},
               {"type": "ButtonBuyAndUse", "statusBuyStore": "#status", "buttonUseStore": "#use",
                "coinImageee": "#price", "adImageee": "#button"}],
             "children": [)" +
               text("Label", "label", "?") + "]}]}";
    }

    // The store scene; the card holder comes before the store manager, which builds the cards.
    void store(const std::string& extraObjects = "") {
        // extraObjects holds complete JSON objects, separated by commas, that are placed after the
        // store manager; an empty string adds no comma either. NotEnoughCoins starts inactive, so
        // object() cannot find it and tests reach it through the store manager's own reference.
        scratch.write("scenes/Store.json", R"({"objects": [
          {"name": "Ads", "behaviours": [{"type": "AdsManager"}]},
          {"name": "StoreCanvas", "behaviours": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            )" + text("CoinCounter", "counter", "") +
                                               "," + text("CoinText", "coinText", "") + "," +
                                               text("SpellText", "spellText", "") + "," +
                                               image("CoinAdImage", "coinAd") + "," +
                                               image("SpellAdImage", "spellAd") +
                                               R"(,
            {"name": "ScrollArea", "id": "scroll", "behaviours": [{"type": "RectTransform", "sizeDelta": [800, 400]}],
             "children": [{"name": "WizardCardHolder", "behaviours": [{"type": "RectTransform"}]}]},
            {"name": "NotEnoughCoins", "id": "poor", "active": false, "behaviours": [{"type": "RectTransform"}]},
            {"name": "EquippedWizardPanel", "id": "equipped", "behaviours": [{"type": "RectTransform"},
               {"type": "Image"},
               {"type": "Animator", "controller": {"defaultState": "Hidden", "states": [
                 {"name": "Hidden", "clip": {"loop": false, "alpha": [[0, 0]]}},
                 {"name": "EquippedPanelSlideIn", "clip": {"loop": false, "alpha": [[0, 0], [0.5, 1]]}},
                 {"name": "EquippedPanelSlideOut", "clip": {"loop": false, "alpha": [[0, 1], [0.5, 0]]}}]}}],
             "children": [)" + text("EquippedName", "equippedName") +
                                               "," + image("WizardImage", "wizardImage") + R"(]}]},
          {"name": "StoreManager", "behaviours": [{"type": "StoreManager",
             "uistore": {"textCoinCount": "#coinText", "textSpells": "#spellText"},
             "imageCoinAd": "#coinAd", "showEffectCoinAd": "templates/coinfx.json",
             "imageSpellsAd": "#spellAd", "showEffectArrowAd": "templates/spellfx.json",
             "coinCountText": "#counter", "cardPanelCubePrefab": "templates/card.json",
             "scrollArea": "#scroll", "notEnoughCoinsPanel": "#poor", "equippedWizardPanel": "#equipped"}]})" +
                                               (extraObjects.empty() ? "" : "," + extraObjects) + "]}");
    }

    // Boots the first scene, writes the player's coins and spells into the save, opens the store
    // and runs its first frame.
    // `settings` are stored settings written after the first-run defaults.
    void open(int coins, int spells = 0, const std::vector<std::pair<std::string, int>>& settings = {}) {
        // A test may call open() more than once: the new engine is built first, and the assignment
        // then destroys the previous one.
        e = scratch.engine();
        e->loadSceneNow("Menu");
        frames(1);
        for (auto [key, value] : settings)
            engine::KeyValueStore::shared().setInt(key, value);
        DataController& dc = *DataController::instance;
        dc.data->coinCount = coins;
        dc.data->spells = spells;
        // The data controller reloads its data every frame, so the coins and spells set above
        // would be lost if they were not saved before the next frame.
        dc.SaveData();
        e->loadSceneNow("Store");
        frames(1);
    }
    void frames(int n) { testing_support::runFrames(*e, n); }
    void runFor(double seconds) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        // The loop stops at the first frame that reaches the target, so it can overshoot by less
        // than one frame.
        double until = e->time() + seconds - 1e-6;
        while (e->time() < until)
            e->runFrame(testing_support::kFrame);
    }

    StoreManager& sm() const { return *StoreManager::instance; }
    GameData& copy() const { return sm().record(); }
    // Reads the file afresh on each call, so it shows what was really written, whereas copy()
    // shows the store's record in memory, saved or not.
    GameData saved() const { return nrbf::readGameData(*testing_support::readFile(sandbox.savePath())); }
    // The search covers active objects only. Throwing fails the test with the missing name instead
    // of letting a null pointer be dereferenced.
    engine::SceneObject& object(const std::string& name) const {
        engine::SceneObject* o = e->find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    std::string shown(const std::string& name) const {
        return object(name).getBehaviour<engine::Text>()->text;
    }
    std::string counter() const { return sm().coinCountText->text; }
    WizardCardPanel& cardOf(const std::string& wizard) const {
        return *object(wizard + "Panel").getBehaviour<WizardCardPanel>();
    }
    // The card's button label, the first text on its button.
    std::string label(const std::string& wizard) const {
        return cardOf(wizard).buyAndUseButton->object().getBehaviourInChildren<engine::Text>()->text;
    }
    ButtonBuyAndUse& buttonOf(const std::string& wizard) const {
        return *cardOf(wizard).buyAndUseButton->object().getBehaviour<ButtonBuyAndUse>();
    }
    // Presses the button directly, with no pointer event, so it works wherever the card lies on
    // the strip.
    void click(const std::string& wizard) const { cardOf(wizard).buyAndUseButton->click(); }

    testing_support::SaveSandbox sandbox;
    testing_support::Scratch scratch;
    std::unique_ptr<engine::Engine> e;
    std::string images;
};

} // namespace store_test
