// The game's own Store scene, opened after the menu as a player reaches it: the store builds its
// eight cards from the roster onto a strip that rests at the window's left edge and scrolls to
// its last card, and the announcement and its picture are where the store looks for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "data/price.hpp"
#include "data/wizard_array.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "store/store_manager.hpp"
#include "store/wizard_card_panel.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"
#include "support/recording_ad_network.hpp"

namespace {

using engine::Rect;
using engine::SceneObject;

class StoreScene : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        e = std::make_unique<engine::Engine>(); // the game's assets and build order
        e->loadProject();
        testing_support::recordAds(*e).autoLoad = true;
        e->loadSceneNow(0);
        testing_support::runFrames(*e, 1);
        e->loadSceneNow("Store");
        testing_support::runFrames(*e, 2);
    }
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
    SceneObject& find(const std::string& name) const {
        SceneObject* o = e->find(name);
        if (!o) throw std::runtime_error("no active " + name);
        return *o;
    }
    Rect rectOf(const std::string& name) const {
        return find(name).getBehaviour<engine::RectTransform>()->canvasRect();
    }
    static bool shown(const engine::Behaviour& widget) { return widget.object().activeInHierarchy(); }
    // A press and release at the middle of the object's rectangle, as a finger would.
    void tap(const SceneObject& o) {
        Rect r = o.getBehaviour<engine::RectTransform>()->canvasRect();
        engine::Vec2 at{(r.x + r.width / 2) * 1.5f, 1080 - (r.y + r.height / 2) * 1.5f};
        auto& ui = e->system<engine::UiSystem>();
        ui.pointer({engine::PointerEvent::Kind::Down, at, 0});
        ui.pointer({engine::PointerEvent::Kind::Up, at, 0});
        testing_support::runFrames(*e, 1);
    }

    testing_support::SaveSandbox sandbox;
    std::unique_ptr<engine::Engine> e;
};

TEST_F(StoreScene, EightCardsInRosterOrderOnAStripThatRestsAtTheLeftAndScrollsToTheLast) {
    ASSERT_EQ(e->activeScene().name, "Store");
    SceneObject& holder = find("WizardCardHolder");
    WizardArray& roster = *DataController::instance->object().getBehaviour<WizardArray>();
    struct Card {
        const char* wizard;
        const char* label;
        bool price, ad;
    };
    const Card cards[] = {{"Rodwe", "Equip", false, false}, {"Yoste", "Buy", true, false},
                          {"Whilot", "Buy", true, false},   {"Crowne", "Buy", true, false},
                          {"Mubu", "Buy", true, false},     {"Timene", "Buy", true, false},
                          {"Scarte", "Buy", true, false},   {"Vodrom", "View", false, true}};
    ASSERT_EQ(holder.children().size(), 8u);

    // The holder where the store puts it, its strip starting at the window's left edge.
    const Rect view = rectOf("ScrollArea");
    const Rect strip = holder.getBehaviour<engine::RectTransform>()->canvasRect();
    EXPECT_EQ(holder.transform().localPosition(), (engine::Vec3{10365, -830, 0}));
    EXPECT_NEAR(strip.x, view.x, 0.01);
    EXPECT_NEAR(strip.width, 1640, 0.01);
    EXPECT_GT(strip.width, view.width) << "the strip scrolls";

    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(cards[i].wizard);
        SceneObject& card = *holder.children()[static_cast<std::size_t>(i)];
        EXPECT_EQ(card.name, std::string(cards[i].wizard) + "Panel");
        auto& panel = *card.getBehaviour<WizardCardPanel>();
        EXPECT_EQ(panel.wizardName->text, cards[i].wizard);
        EXPECT_EQ(panel.buyAndUseButton->object().getBehaviourInChildren<engine::Text>()->text,
                  cards[i].label);
        EXPECT_EQ(shown(*panel.wizardPrice), cards[i].price);
        EXPECT_EQ(shown(*panel.coinImage), cards[i].price);
        EXPECT_EQ(shown(*panel.wizardAd), cards[i].ad);
        EXPECT_EQ(shown(*panel.adImage), cards[i].ad);
        EXPECT_EQ(panel.wizardPrice->text, std::to_string(roster.prefabAt(i)->getBehaviour<Price>()->cost));
        // One card per 205 units, side by side, inside the window's height, with a finger-sized
        // button (canvas units at the 1280 x 720 reference).
        Rect r = card.getBehaviour<engine::RectTransform>()->canvasRect();
        EXPECT_NEAR(r.x, view.x + 9 + 205 * i, 0.01);
        EXPECT_NEAR(r.width, 187, 0.01);
        EXPECT_GE(r.y, view.y);
        EXPECT_LE(r.y + r.height, view.y + view.height);
        Rect button = panel.buyAndUseButton->object().getBehaviour<engine::RectTransform>()->canvasRect();
        EXPECT_GE(button.height, 70);
        EXPECT_GE(button.width, 150);
    }

    // A long drag to the left, let go: the strip settles with the last card inside the window.
    auto& ui = e->system<engine::UiSystem>();
    using Kind = engine::PointerEvent::Kind;
    const float y = 1080 - (view.y + view.height / 2) * 1.5f; // view units, top-left origin
    ui.pointer({Kind::Down, {1700, y}, 0});
    for (float x = 1600; x >= 100; x -= 100) {
        ui.pointer({Kind::Move, {x, y}, 0});
        testing_support::runFrames(*e, 1);
    }
    ui.pointer({Kind::Up, {100, y}, 0});
    testing_support::runFrames(*e, 120);
    Rect last = holder.children().back()->getBehaviour<engine::RectTransform>()->canvasRect();
    EXPECT_NEAR(holder.getBehaviour<engine::RectTransform>()->canvasRect().x, view.x + view.width - 1640,
                0.5);
    EXPECT_GE(last.x, view.x);
    EXPECT_LE(last.x + last.width, view.x + view.width);
}

TEST_F(StoreScene, TheAnnouncementWaitsOffScreenWithItsNameFirstAndItsPicture) {
    SceneObject& panel = find("EquippedWizardPanel");
    EXPECT_GE(rectOf("EquippedWizardPanel").y, 720) << "hidden above the top edge";
    // The store writes the first text on the panel and the picture of the one "WizardImage".
    EXPECT_EQ(panel.getBehaviourInChildren<engine::Text>()->object().name, "WizardName");
    EXPECT_EQ(find("WizardImage").parentObject(), &panel);
    StoreManager::instance->EquippedNewWizard(
        "Mubu", DataController::instance->object().getBehaviour<WizardArray>()->imageAt(4));
    testing_support::runFrames(*e, 40);
    Rect shownAt = rectOf("EquippedWizardPanel");
    EXPECT_LT(shownAt.y + shownAt.height, rectOf("Ribbon").y) << "in view, below the title";
    EXPECT_GT(shownAt.y, 0);
    EXPECT_EQ(find("WizardName").getBehaviour<engine::Text>()->text, "Mubu");
    testing_support::runFrames(*e, 120);
    EXPECT_GE(rectOf("EquippedWizardPanel").y, 720) << "gone again";
}

TEST_F(StoreScene, TapsReachTheNotEnoughCoinsPanelItsCloseButtonAndTheWayBack) {
    // A fresh save holds no coins: Whilot's button answers with the panel, which closes again.
    SceneObject& whilot = *find("WizardCardHolder").children()[2];
    tap(whilot.getBehaviour<WizardCardPanel>()->buyAndUseButton->object());
    ASSERT_TRUE(find("NotEnoughCoinsPanel").activeInHierarchy());
    tap(find("ButtonClose"));
    EXPECT_EQ(e->find("NotEnoughCoinsPanel"), nullptr) << "closed";
    tap(find("ButtonBack"));
    testing_support::runFrames(*e, 60);
    EXPECT_EQ(e->activeScene().name, "Menu");
}

} // namespace

TEST_F(StoreScene, TheWheelTurnedDownMovesTheStripOnAsADragToTheLeftDoesAndUpBringsItBack) {
    SceneObject& holder = find("WizardCardHolder");
    const Rect view = rectOf("ScrollArea");
    auto stripX = [&] { return holder.getBehaviour<engine::RectTransform>()->canvasRect().x; };
    auto& ui = e->system<engine::UiSystem>();
    const engine::Vec2 over{900, 1080 - (view.y + view.height / 2) * 1.5f}; // over the cards
    const float rest = stripX();
    struct Turn {
        float wheel;  // SDL's sign: below 0 is turned down, towards the player
        int steps;
        bool onwards; // the strip moves left, showing the cards after
    };
    for (Turn t : {Turn{-1, 4, true}, Turn{1, 4, false}}) {
        SCOPED_TRACE(t.wheel);
        const float before = stripX();
        for (int i = 0; i < t.steps; ++i) {
            ui.wheel(over, {0, t.wheel});
            testing_support::runFrames(*e, 1);
        }
        testing_support::runFrames(*e, 60); // the elastic strip settles
        if (t.onwards) {
            EXPECT_LT(stripX(), before - 50) << "on to the cards further right";
        } else {
            EXPECT_NEAR(stripX(), rest, 0.5) << "back to the first card";
        }
    }
}

TEST_F(StoreScene, TheWizardAdsRewardReloadsTheStoreWithTheStripWhereThePlayerLeftIt) {
    const Rect view = rectOf("ScrollArea");
    auto stripX = [&] { return find("WizardCardHolder").getBehaviour<engine::RectTransform>()->canvasRect().x; };
    auto& ui = e->system<engine::UiSystem>();
    for (int i = 0; i < 30; ++i) { // far enough to see the last card, the ad wizard's
        ui.wheel({900, 1080 - (view.y + view.height / 2) * 1.5f}, {0, -1});
        testing_support::runFrames(*e, 1);
    }
    testing_support::runFrames(*e, 60);
    const float scrolled = stripX();
    ASSERT_LT(scrolled, view.x - 200);
    const StoreManager* before = StoreManager::instance.get();
    DataController::instance->GetVodromReward();
    testing_support::runFrames(*e, 90); // the fade out, the reload
    ASSERT_NE(StoreManager::instance.get(), before) << "a new store";
    EXPECT_NEAR(stripX(), scrolled, 0.5) << "the list where it was";
}
