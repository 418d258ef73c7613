/*
 * Turns a click on a card's button into an equip, a purchase, a refusal or an advertisement.
 * Creation hooks the click and start takes the shared record, so a click can be served only after
 * both. CheckButtonInfo reads the wizard's name off the card, turns it into a roster index and
 * branches on the ownership key; Purchase takes the coins and hands the counter's count-down to
 * the store manager. Ownership lives in the stored keys and coins in the record, so a purchase has
 * to write both.
 */
#include "store/button_buy_and_use.hpp"

#include <string>

#include "data/data_controller.hpp"
#include "data/price.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "store/store_manager.hpp"
#include "store/wizard_card_panel.hpp"
#include "store/wizard_ownership.hpp"

ENGINE_BEHAVIOUR(ButtonBuyAndUse);

namespace {

WizardCardPanel& cardAbove(const engine::SceneObject& inside) {
    auto* card = inside.getBehaviourInParent<WizardCardPanel>();
    if (!card) throw engine::MissingReferenceError("\"" + inside.name + "\" is not inside a wizard card");
    return *card;
}

engine::SceneObject& templateOf(int index) {
    engine::SceneObject* wizard = wizard_ownership::roster().prefabAt(index);
    if (!wizard) throw engine::MissingReferenceError("no template for roster entry " + std::to_string(index));
    return *wizard;
}

// Tells the store manager, with the template's name and the roster's picture.
void announce(int index) {
    std::string name = templateOf(index).name;
    StoreManager::instance->EquippedNewWizard(name, wizard_ownership::roster().imageAt(index));
}

} // namespace

void ButtonBuyAndUse::reflect(engine::Reflect<ButtonBuyAndUse>& r) {
    r.field("data", &ButtonBuyAndUse::data)
        .field("currentButton", &ButtonBuyAndUse::currentButton)
        .field("statusBuyStore", &ButtonBuyAndUse::statusBuyStore)
        .field("buttonUseStore", &ButtonBuyAndUse::buttonUseStore)
        .field("coinImageee", &ButtonBuyAndUse::coinImageee)
        .field("adImageee", &ButtonBuyAndUse::adImageee)
        .method("CheckButtonInfo", &ButtonBuyAndUse::CheckButtonInfo)
        .method("RefreshButtonStoreCoins", &ButtonBuyAndUse::RefreshButtonStoreCoins)
        .method("RefreshButtonStoreAd", &ButtonBuyAndUse::RefreshButtonStoreAd);
}

// Throws between awake and start, while the pointer is still empty.
GameData& ButtonBuyAndUse::record() const {
    if (!data) throw engine::MissingReferenceError("the card button has no record yet");
    return *data;
}

void ButtonBuyAndUse::awake() {
    currentButton = object().getRef<engine::Button>();
    auto self = ref<ButtonBuyAndUse>();
    // The listener holds a handle instead of this, so a click that comes after the behaviour is
    // gone finds null and does nothing.
    currentButton->onClick.addListener([self] {
        if (ButtonBuyAndUse* b = self.get()) b->CheckButtonInfo();
    });
}

void ButtonBuyAndUse::start() {
    // Takes the pointer, not a copy of the record: coins spent through it are seen by other
    // holders of the same object.
    data = DataController::instance->data;
}

void ButtonBuyAndUse::update() {
    DataController::instance->RefreshData();
}

void ButtonBuyAndUse::CheckButtonInfo() {
    const std::string name = cardAbove(object()).wizardName->text;
    const int index = wizard_ownership::indexOf(name);
    DataController& dc = *DataController::instance;
    if (index < 0) return;
    // This wizard is owned from the beginning, so its key is not consulted.
    if (index == wizard_ownership::Rodwe) {
        DataController::WIZARDINDEXCHECK(index);
        announce(index);
        dc.SaveData(record());
    } else if (index == wizard_ownership::Vodrom) {
        if (wizard_ownership::key(index) == 1) {
            // Carries the ownership already held in the key over into the record before it is
            // saved.
            record().vodromUnlocked = true;
            dc.SaveData(record());
            wizard_ownership::setKey(index, 1);
            DataController::WIZARDINDEXCHECK(index);
            dc.RefreshData();
            RefreshButtonStoreAd();
            announce(index);
        } else {
            // Nothing is unlocked by the click itself: neither the key nor the flag changes in
            // this branch.
            StoreManager::instance->AdsShowCharacter();
            dc.SaveData(record());
            dc.RefreshData();
        }
    } else if (wizard_ownership::key(index) != 0) {
        DataController::WIZARDINDEXCHECK(index);
        announce(index);
    } else {
        Purchase(index);
    }
}

// The caller must have found the wizard unowned, since the key is not checked here and a second
// call would charge again.
void ButtonBuyAndUse::Purchase(int index) {
    auto* price = templateOf(index).getBehaviour<Price>();
    if (!price)
        throw engine::MissingReferenceError("roster entry " + std::to_string(index) + " has no price");
    const std::int32_t p = price->cost;
    StoreManager& store = *StoreManager::instance;
    // Exactly enough is enough: 50 coins buy a wizard costing 50 and leave 0. A refusal returns
    // before anything has changed.
    if (record().coinCount < p) {
        store.notEnoughCoinsPanel->setActive(true);
        return;
    }
    // A free wizard has nothing to count down: left in the counting-down state the counter would
    // stop following the record for the rest of the visit.
    if (p > 0) {
        // Spreads one count-down over the time constant: with 1 second and a price of 200, a step
        // comes every 0.005 seconds. Without the flag the counter would jump straight to the new
        // total.
        store.justBoughtCube = true;
        store.timeBetweenDecrement = store.decrementTimeConstant / static_cast<float>(p);
    }
    wizard_ownership::setKey(index, 1);
    RefreshButtonStoreCoins();
    auto* label = currentButton->object().getBehaviourInChildren<engine::Text>();
    if (!label) throw engine::MissingReferenceError("the card's button has no label");
    label->show("store.equip");
    // The price is widened before it is negated, so the negation can't overflow; 120 coins less 50
    // leave 70.
    record().coinCount = saturatingAdd(record().coinCount, -std::int64_t(p));
    DataController::WIZARDINDEXCHECK(index);
    DataController::instance->SaveData(record());
    announce(index);
}

// Changes the card's look and nothing else; ownership is written by the caller.
void ButtonBuyAndUse::RefreshButtonStoreCoins() {
    statusBuyStore->text = "";
    buttonUseStore->show("store.equip");
    // Goes up from the given object to the card and takes the marker from there, so any object
    // inside the card will do.
    cardAbove(*coinImageee).coinImage->object().setActive(false);
}

void ButtonBuyAndUse::RefreshButtonStoreAd() {
    statusBuyStore->text = "";
    buttonUseStore->show("store.equip");
    cardAbove(*adImageee).adImage->object().setActive(false);
}
