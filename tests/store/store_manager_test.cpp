// The store screen: its cards, the strip, the coin counter, the announcement and the panels.
#include "store_fixture.hpp"

#include <nlohmann/json.hpp>

#include "data/wizard_array.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "support/recording_ad_network.hpp"

using store_test::StoreTest;

namespace {

// What a card should show: the text on its button, then whether the coin marker, price, ad marker
// and ad text are active.
struct Look {
    const char* label;
    bool coin, price, ad, adLabel;
};

// Each case opens a store of its own with the given settings. Rodwe is ready to equip without any
// setting, stored values of 1 and 2 both lead to Equip, and owning Vodrom replaces its View button
// and ad marker.
TEST_F(StoreTest, CardsFollowTheRosterWithTheirLooksOwnedOrNot) {
    const Look buy{"Buy", true, true, false, false};
    const Look equip{"Equip", false, false, false, false};
    const Look view{"View", false, false, true, true};
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> keys;
        Look looks[8];
    } cases[] = {
        {"fresh", {}, {equip, buy, buy, buy, buy, buy, buy, view}},
        {"Whilot, Scarte and Vodrom owned",
         {{"Whilot", 1}, {"Scarte", 2}, {"Vodrom", 1}},
         {equip, buy, equip, buy, buy, buy, equip, equip}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(0, 0, c.keys);
        engine::SceneObject& holder = object("WizardCardHolder");
        ASSERT_EQ(holder.childCount(), 8);
        WizardArray& roster = *DataController::instance->object().getBehaviour<WizardArray>();
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(store_test::kWizards[i]);
            engine::SceneObject& card = *holder.child(i);
            EXPECT_EQ(card.name, std::string(store_test::kWizards[i]) + "Panel");
            EXPECT_EQ(card.transform().localScale(), (engine::Vec3{1.1f, 1.1f, 1.1f}));
            WizardCardPanel& panel = *card.getBehaviour<WizardCardPanel>();
            EXPECT_EQ(panel.wizardName->text, store_test::kWizards[i]);
            // The text is filled in even where the price is hidden, so Rodwe's card holds a 0 that
            // the player does not see.
            EXPECT_EQ(panel.wizardPrice->text, std::to_string(store_test::kPrices[i]));
            engine::Image& picture = *panel.wizardImage;
            EXPECT_EQ(picture.sprite, roster.wizardImages[static_cast<std::size_t>(i)]);
            EXPECT_EQ(picture.rectTransform()->sizeDelta, (engine::Vec2{40.0f + i, 60.0f})) << "native size";
            // The picture keeps its native size, 43 by 60 for Crowne at index 3, and is made
            // smaller by scale alone.
            EXPECT_EQ(picture.object().transform().localScale(), (engine::Vec3{0.35f, 0.35f, 0.35f}));
            EXPECT_EQ(panel.coinImage->sprite, roster.coinImagee);
            EXPECT_EQ(panel.adImage->sprite, roster.adImagee);
            const Look& want = c.looks[i];
            EXPECT_EQ(label(store_test::kWizards[i]), want.label);
            EXPECT_EQ(panel.coinImage->object().activeSelf(), want.coin);
            EXPECT_EQ(panel.wizardPrice->object().activeSelf(), want.price);
            EXPECT_EQ(panel.adImage->object().activeSelf(), want.ad);
            EXPECT_EQ(panel.wizardAd->object().activeSelf(), want.adLabel);
        }
    }
}

// The width comes from the number of cards: 8 times 205 is 1640.
TEST_F(StoreTest, TheStripScrollsSidewaysOnlyAndIs205UnitsPerCard) {
    open(0);
    e->loadSceneNow("Store"); // once more, to look at the strip before a frame springs it back
    engine::SceneObject& holder = object("WizardCardHolder");
    auto* scroll = object("ScrollArea").getBehaviour<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->vertical);
    EXPECT_EQ(scroll->movementType, engine::MovementType::Elastic);
    EXPECT_EQ(scroll->content.get(), holder.getBehaviour<engine::RectTransform>());
    EXPECT_EQ(holder.getBehaviour<engine::RectTransform>()->size(), (engine::Vec2{1640.0f, 0.0f}));
    EXPECT_EQ(holder.transform().localPosition(), (engine::Vec3{10365.0f, -830.0f, 0.0f}));
    // The recorder's counts also cover loads made before this line, one set from open() and one
    // from the second load above.
    auto& ads = testing_support::recordAds(*e);
    // The store was created twice: each creation loads the three store channels.
    EXPECT_EQ(ads.count("load rewarded orvandel.brindlecove.rewarded.store-coins"), 2);
    EXPECT_EQ(ads.count("load rewarded orvandel.brindlecove.rewarded.vodrom"), 2);
    EXPECT_EQ(ads.count("load rewarded orvandel.brindlecove.rewarded.store-spells"), 2);
}

TEST_F(StoreTest, AWizardOutsideTheEightGetsAPlainCardAndTheStripFollowsTheRosterLength) {
    scratch.write("templates/Ghost.json",
                  R"({"name": "Ghost", "behaviours": [{"type": "Price", "cost": 7}]})");
    // Replaces the Menu scene from SetUp, so it has to come before open(). Two templates share one
    // picture, which leaves Ghost at index 1 without any.
    roster(R"("templates/Rodwe.json", "templates/Ghost.json")", R"("sprites/Rodwe.svg")");
    open(0);
    EXPECT_EQ(object("WizardCardHolder").childCount(), 2);
    EXPECT_EQ(object("WizardCardHolder").getBehaviour<engine::RectTransform>()->size().x, 410.0f);
    WizardCardPanel& ghost = cardOf("Ghost");
    EXPECT_EQ(ghost.wizardPrice->text, "7");
    EXPECT_FALSE(ghost.wizardImage->sprite.valid()) << "no picture for it, and no fault";
    // The question mark is the card template's own text, so the store has not touched this button.
    // The markers below are likewise still active, as the template has them.
    EXPECT_EQ(label("Ghost"), "?");
    for (auto* marker : {&ghost.coinImage->object(), &ghost.adImage->object(), &ghost.wizardAd->object()})
        EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(label("Rodwe"), "Equip");
}

TEST_F(StoreTest, TheCounterFollowsTheRecordAndTheSpellTextIsSetOnStart) {
    open(1234, 17);
    EXPECT_EQ(counter(), "1234");
    EXPECT_EQ(shown("SpellText"), "17");
    EXPECT_EQ(shown("CoinText"), "") << "written only by the coin refresh";
    // This changes only the store's copy in memory; nothing is saved, so the counter must be
    // reading that record and not the file.
    copy().coinCount = 2000; // a rise shows at the next frame, with no count-up
    frames(1);
    EXPECT_EQ(counter(), "2000");
    EXPECT_FALSE(sm().isInvoking("DecrementStars"));
}

TEST_F(StoreTest, TheStoreAndItsButtonsHoldOneCopyThatReloadsDoNotReplace) {
    open(100);
    for (const char* wizard : store_test::kWizards)
        EXPECT_EQ(buttonOf(wizard).data, sm().data) << wizard;
    // Holding the old pointer keeps that object alive, so a replacement could not land at the same
    // address and pass for the original.
    std::shared_ptr<GameData> copyBefore = sm().data;
    frames(2);
    EXPECT_EQ(sm().data, copyBefore);
    EXPECT_NE(DataController::instance->data, copyBefore) << "the data controller reloads every frame";
}

TEST_F(StoreTest, CoinsStoreRewardChangesNeitherTheCounterNorTheFile) {
    open(300);
    copy().spells = 9; // only in the store's copy: a write of it would show
    auto before = testing_support::readFile(sandbox.savePath());
    e->callOperation(sm(), "CoinsStoreReward");
    // Gives a change that arrives a frame late the chance to show up before the checks.
    frames(2);
    EXPECT_EQ(counter(), "300");
    EXPECT_EQ(testing_support::readFile(sandbox.savePath()), before);
}

TEST_F(StoreTest, TheAnnouncementNamesThePictureSlidesInAndOutAndTwoPlayInTurn) {
    open(0);
    auto& panel = object("EquippedWizardPanel");
    auto& anim = *panel.getBehaviour<engine::Animator>();
    // Index 3 is Crowne's picture. It is used again for Mubu below, since that call is about the
    // timing and the name.
    engine::Sprite picture = DataController::instance->object().getBehaviour<WizardArray>()->wizardImages[3];
    sm().EquippedNewWizard("Crowne", picture);
    EXPECT_EQ(shown("EquippedName"), "Crowne");
    EXPECT_EQ(object("WizardImage").getBehaviour<engine::Image>()->sprite, picture);
    EXPECT_TRUE(anim.isPlaying("EquippedPanelSlideIn"));
    runFor(1.0);
    sm().EquippedNewWizard("Mubu", picture); // a second one while the first runs
    EXPECT_EQ(shown("EquippedName"), "Mubu");
    EXPECT_TRUE(anim.isPlaying("EquippedPanelSlideIn"));
    EXPECT_EQ(anim.stateTime(), 0.0f) << "started again";
    // Each announcement slides out about 1.5 seconds after its own call, and a second call does
    // not cancel the first one's slide-out. With calls at 0 and 1.0 the slide-outs start near 1.5
    // and 2.5, so at 1.6 and again at 2.6 the state is about 0.1 old. At 2.4 it is about 0.9 old,
    // because the state time runs on past the half-second clip. The limits leave 0.05 for frame
    // rounding.
    struct Step {
        double after; // seconds since the first announcement
        const char* state;
        float atMost; // seconds into the state
    } steps[] = {{1.4, "EquippedPanelSlideIn", 0.45f},
                 {1.6, "EquippedPanelSlideOut", 0.15f}, // the first one's slide-out
                 {2.4, "EquippedPanelSlideOut", 0.95f},
                 {2.6, "EquippedPanelSlideOut", 0.15f}}; // the second one's
    double since = 1.0;
    for (const Step& s : steps) {
        // Turns times since the first call into waits: from 1.0 they are 0.4, 0.2, 0.8 and 0.2
        // seconds.
        runFor(s.after - since);
        since = s.after;
        SCOPED_TRACE(s.after);
        EXPECT_EQ(anim.currentStateName(), s.state);
        EXPECT_LE(anim.stateTime(), s.atMost);
    }
}

TEST_F(StoreTest, APictureOutsideTheAnnouncementPanelIsLeftAlone) {
    open(0);
    // The picture is found by way of the panel's name, so renaming the panel cuts it off. The name
    // text and the slide go through the store manager's reference and still work, which is also
    // why the last check reaches the animator through sm().
    object("EquippedWizardPanel").name = "SomeOtherPanel";
    engine::Sprite picture = DataController::instance->object().getBehaviour<WizardArray>()->wizardImages[2];
    sm().EquippedNewWizard("Whilot", picture);
    EXPECT_FALSE(object("WizardImage").getBehaviour<engine::Image>()->sprite.valid());
    EXPECT_EQ(shown("EquippedName"), "Whilot");
    EXPECT_TRUE(
        sm().equippedWizardPanel->getBehaviour<engine::Animator>()->isPlaying("EquippedPanelSlideIn"));
}

TEST_F(StoreTest, TheRewardButtonsAskForTheirAdvertisementsAndThePanelCloses) {
    open(0);
    e->callOperation(sm(), "AdsRewardStore");
    e->callOperation(sm(), "AdRewardStoreSpell");
    e->callOperation(sm(), "AdsShowCharacter");
    auto& ads = testing_support::recordAds(*e);
    EXPECT_EQ(ads.count("show rewarded orvandel.brindlecove.rewarded.store-coins"), 1);
    EXPECT_EQ(ads.count("show rewarded orvandel.brindlecove.rewarded.store-spells"), 1);
    EXPECT_EQ(ads.count("show rewarded orvandel.brindlecove.rewarded.vodrom"), 1);
    // The scene starts with this panel inactive, so it is opened first to give the close operation
    // something to do.
    sm().notEnoughCoinsPanel->setActive(true);
    // The operation is looked up by this exact string, so its spelling has to stay in step with
    // the registered name.
    e->callOperation(sm(), "CloseNotEcoughCoinsPanel");
    EXPECT_FALSE(sm().notEnoughCoinsPanel->activeSelf());
}

TEST_F(StoreTest, TheStateDumpShowsTheCardsAsThePlayerSeesThem) {
    open(900);
    click("Whilot");
    frames(1);
    nlohmann::json store = e->report()["store"];
    // One frame after the purchase the counter still shows the old amount, while the record has
    // already been charged: 900 less 800 leaves 100.
    EXPECT_EQ(store["counter"], "900");
    EXPECT_EQ(store["coinCount"], 100);
    EXPECT_EQ(store["justBoughtCube"], true);
    // The equipped value is the wizard's roster index, and Whilot is at 2.
    EXPECT_EQ(store["equipped"], 2);
    ASSERT_EQ(store["cards"].size(), 8u);
    EXPECT_EQ(store["cards"][2],
              (nlohmann::json{{"name", "Whilot"},
                              {"label", "Equip"},
                              {"price", "800"},
                              {"priceShown", true}, // a purchase hides only the coin marker
                              {"coinMarker", false},
                              {"adMarker", false}}));
    EXPECT_EQ(store["cards"][7]["label"], "View");
    EXPECT_EQ(store["cards"][7]["adMarker"], true);
    EXPECT_EQ(store["announcement"]["name"], "Whilot");
    EXPECT_EQ(store["announcement"]["state"], "EquippedPanelSlideIn");
    EXPECT_EQ(store["notEnoughCoinsPanel"], false);
}

TEST_F(StoreTest, LeavingTheStoreLeavesNoManagerAndTheNextStoreRegistersItsOwn) {
    open(0);
    e->loadSceneNow("Menu");
    frames(1);
    // The pointer must be empty once the scene is gone, and the state dump then reports null for
    // the store instead of stale cards.
    EXPECT_FALSE(StoreManager::instance);
    EXPECT_TRUE(e->report()["store"].is_null());
    e->loadSceneNow("Store");
    frames(1);
    // Stops the test here if no manager registered, since the next line dereferences the pointer.
    ASSERT_TRUE(StoreManager::instance);
    // Comparing addresses shows that the pointer leads to the manager in the scene now open, not
    // just to some manager.
    EXPECT_EQ(&StoreManager::instance->object(), e->find("StoreManager"));
}

} // namespace
