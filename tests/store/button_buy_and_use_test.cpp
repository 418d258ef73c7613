// The card buttons: buying, equipping and the advertisement wizard.
#include "store_fixture.hpp"

#include "data/wizard_array.hpp"
#include "support/recording_ad_network.hpp"

using store_test::StoreTest;

namespace {

// The whole save file as raw bytes, so that a comparison before and after a click shows a change
// in any field, not just in those a test names.
std::optional<std::vector<std::uint8_t>> fileBytes(const testing_support::SaveSandbox& s) {
    return testing_support::readFile(s.savePath());
}

TEST_F(StoreTest, BuyingCountsTheCounterDownOneCoinAStepToTheNewTotalWhichTheFileHoldsAtOnce) {
    open(800);
    EXPECT_EQ(counter(), "800");
    click("Yoste");
    EXPECT_EQ(saved().coinCount, 300) << "written before the count-down begins";
    EXPECT_EQ(copy().coinCount, 300);
    EXPECT_EQ(DataController::YOSTEWIZARDCHECK(), 1);
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 1);
    EXPECT_TRUE(sm().justBoughtCube);
    // The count-down is spread over one second whatever the price: 800 - 300 = 500 coins, so one
    // step every 0.002 s.
    EXPECT_FLOAT_EQ(sm().timeBetweenDecrement, 1.0f / 500.0f);

    // Frames of a millisecond: a step every other frame shows the step period.
    std::vector<int> shownValues;
    double started = e->time();
    // Stays -1 until the first frame on which the count-down flag is clear; if that never comes,
    // the check for 1.0 below fails.
    double followingAt = -1;
    // 1200 frames of 1 ms run 0.2 s past the one-second count-down, so the last value is a settled
    // one.
    for (int frame = 0; frame < 1200; ++frame) {
        e->runFrame(0.001f);
        shownValues.push_back(std::stoi(counter()));
        if (followingAt < 0 && !sm().justBoughtCube) followingAt = e->time() - started;
    }
    EXPECT_EQ(shownValues.front(), 800);
    for (std::size_t i = 1; i < shownValues.size(); ++i) {
        int step = shownValues[i - 1] - shownValues[i];
        // The counter may stand still or drop by one, but never rise or skip a coin. The assertion
        // stops at the first bad frame instead of reporting hundreds.
        ASSERT_TRUE(step == 0 || step == 1)
            << "frame " << i << ": " << shownValues[i - 1] << " -> " << shownValues[i];
    }
    EXPECT_EQ(shownValues.back(), 300);
    EXPECT_NEAR(followingAt, 1.0, 0.01) << "500 steps of 1/500 s";
    // Index 500 is the 501st frame, at about 0.5 s: 250 steps of 0.002 s take 800 down to 550. The
    // margin of 2 absorbs rounding in the summed frame times.
    EXPECT_NEAR(shownValues[500], 550, 2) << "half way after half a second";
    // The repeating call has to end with the count-down, or it would go on lowering a counter that
    // follows the balance again.
    EXPECT_FALSE(sm().isInvoking("DecrementStars"));

    copy().coinCount = 420; // following again
    frames(1);
    EXPECT_EQ(counter(), "420");
}

TEST_F(StoreTest, APurchaseMarksTheCardAndAnnouncesTheWizard) {
    open(800);
    click("Yoste");
    WizardCardPanel& card = cardOf("Yoste");
    EXPECT_EQ(label("Yoste"), "Equip");
    // A card has two texts, one for buying and one for using; the purchase empties the first and
    // fills the second.
    EXPECT_EQ(buttonOf("Yoste").statusBuyStore->text, "");
    EXPECT_EQ(buttonOf("Yoste").buttonUseStore->text, "Equip");
    EXPECT_FALSE(card.coinImage->object().activeSelf());
    EXPECT_EQ(shown("EquippedName"), "Yoste");
    // The picture is looked up by the wizard's index, which is 1 for Yoste.
    EXPECT_EQ(object("WizardImage").getBehaviour<engine::Image>()->sprite,
              DataController::instance->object().getBehaviour<WizardArray>()->wizardImages[1]);
    EXPECT_TRUE(
        sm().equippedWizardPanel->getBehaviour<engine::Animator>()->isPlaying("EquippedPanelSlideIn"));
}

TEST_F(StoreTest, PurchasesAtTheEdgeOfTheCoins) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{500, true}, {499, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Yoste starts unowned with wizard 3 equipped, so an index still at 3 after the click
        // proves that a refused purchase equips nothing.
        open(c.coins, 0, {{"Yoste", 0}, {"Cube Index", 3}});
        copy().spells = 9; // only in the copy: a write would show it
        // Taken after the copy was changed, so the file and the copy already differ and a write
        // during the click cannot go unnoticed.
        auto before = fileBytes(sandbox);
        click("Yoste");
        EXPECT_EQ(DataController::YOSTEWIZARDCHECK(), c.bought ? 1 : 0);
        EXPECT_EQ(DataController::WIZARDINDEXCHECK(), c.bought ? 1 : 3);
        EXPECT_EQ(copy().coinCount, c.bought ? 0 : c.coins);
        EXPECT_EQ(sm().notEnoughCoinsPanel->activeSelf(), !c.bought);
        EXPECT_EQ(sm().justBoughtCube, c.bought);
        EXPECT_EQ(label("Yoste"), c.bought ? "Equip" : "Buy");
        if (c.bought) {
            EXPECT_EQ(saved().coinCount, 0);
        } else {
            EXPECT_EQ(fileBytes(sandbox), before) << "nothing written";
        }
        frames(2);
        // The balance is 0 at once after buying with 500, but two frames later the counter has
        // taken only its first step and shows 499. After a refusal it keeps showing the unchanged
        // coins.
        EXPECT_EQ(counter(), std::to_string(c.bought ? c.coins - 1 : c.coins));
    }
}

TEST_F(StoreTest, AFreeWizardLeavesTheCounterFollowing) {
    // Gives the card a price of 0, and has to be in place before open() sets up the store.
    scratch.write("templates/Yoste.json",
                  R"({"name": "Yoste", "behaviours": [{"type": "Price", "cost": 0}]})");
    open(40);
    click("Yoste");
    EXPECT_EQ(DataController::YOSTEWIZARDCHECK(), 1);
    // With nothing to count down, a period of one second divided by the cost would be 1/0. The
    // flag stays clear, so the counter takes up the later reward on the next frame.
    EXPECT_FALSE(sm().justBoughtCube);
    copy().coinCount = 240; // a reward afterwards
    frames(1);
    EXPECT_EQ(counter(), "240");
}

TEST_F(StoreTest, EquippingAnOwnedWizardTouchesNeitherCoinsNorTheFile) {
    struct Case {
        const char* wizard;
        std::vector<std::pair<std::string, int>> settings;
        int index;
        bool writesTheCopy;
    } cases[] = {
        {"Mubu", {{"Mubu", 1}, {"Cube Index", 2}}, 4, false},
        {"Rodwe", {{"Cube Index", 5}}, 0, true}, // Rodwe is always owned, and writes the copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizard);
        // Each case starts with another wizard equipped, 2 before Mubu's 4 and 5 before Rodwe's 0,
        // so the change of index must come from the click.
        open(3000, 0, c.settings);
        copy().spells = 9; // only in the copy until something writes it
        auto before = fileBytes(sandbox);
        click(c.wizard);
        EXPECT_EQ(DataController::WIZARDINDEXCHECK(), c.index);
        EXPECT_EQ(copy().coinCount, 3000);
        // The marker tells the two paths apart: 9 in the file means that the click wrote the whole
        // copy, 0 that the file kept its old content.
        EXPECT_EQ(saved().spells, c.writesTheCopy ? 9 : 0);
        if (!c.writesTheCopy) {
            EXPECT_EQ(fileBytes(sandbox), before);
        }
        EXPECT_FALSE(sm().justBoughtCube);
        EXPECT_FALSE(sm().notEnoughCoinsPanel->activeSelf());
        EXPECT_EQ(shown("EquippedName"), c.wizard);
        frames(1);
        EXPECT_EQ(counter(), "3000");
    }
}

TEST_F(StoreTest, TheOwnedAdvertisementWizardIsEquippedAndItsAdMarkerHidden) {
    // The setting alone makes the wizard owned here; after the click the unlocked flag must stand
    // in both the copy and the file as well.
    open(70, 0, {{"Vodrom", 1}});
    EXPECT_EQ(label("Vodrom"), "Equip");
    WizardCardPanel& card = cardOf("Vodrom");
    card.adImage->object().setActive(true); // shown again, to see the click hide it
    click("Vodrom");
    EXPECT_TRUE(copy().vodromUnlocked);
    EXPECT_TRUE(saved().vodromUnlocked);
    EXPECT_EQ(DataController::VODROMWIZARDCHECK(), 1);
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 7);
    EXPECT_FALSE(card.adImage->object().activeSelf());
    EXPECT_EQ(buttonOf("Vodrom").buttonUseStore->text, "Equip");
    EXPECT_EQ(buttonOf("Vodrom").statusBuyStore->text, "");
    EXPECT_EQ(shown("EquippedName"), "Vodrom");
    EXPECT_FALSE(sm().justBoughtCube);
    // Equipping an owned wizard must not play its advertisement again; the same click on an
    // unowned one records exactly one.
    EXPECT_EQ(testing_support::recordAds(*e).count("show rewarded orvandel.brindlecove.rewarded.vodrom"), 0);
    frames(1);
    EXPECT_EQ(counter(), "70");
}

TEST_F(StoreTest, TheAdvertisementWizardNotOwnedPlaysItsAdvertisementAndWritesTheCopy) {
    open(70, 0, {{"Cube Index", 2}});
    // A marker held only in the copy; finding 4 in the file afterwards shows that the click wrote
    // it.
    copy().spells = 4;
    click("Vodrom");
    EXPECT_EQ(testing_support::recordAds(*e).count("show rewarded orvandel.brindlecove.rewarded.vodrom"), 1);
    EXPECT_EQ(saved().spells, 4);
    // Starting the advertisement grants nothing by itself: ownership, the equipped index 2, the
    // label and the unlocked flag all stay as they were.
    EXPECT_EQ(DataController::VODROMWIZARDCHECK(), 0);
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 2);
    EXPECT_EQ(label("Vodrom"), "View");
    EXPECT_FALSE(copy().vodromUnlocked);
}

TEST_F(StoreTest, ACardWithAnUnknownNameDoesNothingOnClick) {
    open(5000, 0, {{"Cube Index", 6}});
    // The card's object keeps its name, so the click still finds it, but its text now matches no
    // wizard. The button goes by this text, not by the object.
    cardOf("Timene").wizardName->text = "Timen";
    copy().spells = 9;
    auto before = fileBytes(sandbox);
    click("Timene");
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 6);
    EXPECT_EQ(DataController::TIMENEWIZARDCHECK(), 0);
    EXPECT_EQ(copy().coinCount, 5000);
    EXPECT_EQ(fileBytes(sandbox), before);
    EXPECT_EQ(shown("EquippedName"), "");
    // The unknown name is passed over quietly: no wizard is announced and the engine records no
    // fault either.
    EXPECT_EQ(e->faultCount(), 0);
}

} // namespace
