/*
 * Runs the store scene: creation registers the manager, lays out the cards and the scrolling strip
 * and asks for advertisements, and start takes the record that the counter and the rewards work
 * on. A card button starts a purchase's count-down by setting the flag and the step time here;
 * update then launches the repeating DecrementStars, which lowers the shown number until it meets
 * the record and clears the flag. Equips arrive from the buttons through the static instance, and
 * rewards through the same manager's place in RewardTargets.
 */
#include "store/store_manager.hpp"

#include <nlohmann/json.hpp>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "data/price.hpp"
#include "data/vocabulary.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "play/hud.hpp"
#include "store/wizard_card_panel.hpp"
#include "store/wizard_ownership.hpp"

ENGINE_BEHAVIOUR(StoreManager);

engine::Ref<StoreManager> StoreManager::instance;

namespace {

constexpr float kCardWidth = 205.0f;
constexpr engine::Vec3 kStripPosition{10365.0f, -830.0f, 0.0f};

engine::SceneObject& cardHolder(engine::Engine& e) {
    engine::SceneObject* holder = e.find(vocab::names::WizardCardHolder);
    if (!holder) throw engine::MissingReferenceError("no \"WizardCardHolder\" in the store");
    return *holder;
}

// Switches the widget's whole object, so whatever hangs below it goes with it.
template <class T> void show(const engine::Ref<T>& widget, bool shown) {
    widget->object().setActive(shown);
}

engine::Animator& animatorOf(const engine::ObjectRef& panel) {
    auto* a = panel->getBehaviour<engine::Animator>();
    if (!a) throw engine::MissingReferenceError("the equipped-wizard panel has no animator");
    return *a;
}

// An object that is switched on below a switched-off parent counts as not shown, and so does null.
bool shownInScene(const engine::SceneObject* o) {
    return o && o->activeInHierarchy();
}

// "store" in the state dump: the counter, the store's copy, each card as the player sees it, the
// panels. Null when no store is open.
nlohmann::json storeReport(const engine::Engine& e) {
    StoreManager* sm = StoreManager::instance.get();
    // The instance is static while a report belongs to one engine, so a store open in another
    // engine counts as none here.
    if (!sm || &sm->engine() != &e) return nullptr;
    nlohmann::json out;
    // Missing widgets and a missing record become null or empty text instead of a stop, so the
    // dump also works between awake and start.
    out["counter"] = sm->coinCountText ? nlohmann::json(sm->coinCountText->text) : nlohmann::json(nullptr);
    out["justBoughtCube"] = sm->justBoughtCube;
    out["coinCount"] = sm->data ? nlohmann::json(sm->data->coinCount) : nlohmann::json(nullptr);
    out["spells"] = sm->data ? nlohmann::json(sm->data->spells) : nlohmann::json(nullptr);
    out["equipped"] = DataController::WIZARDINDEXCHECK();
    nlohmann::json cards = nlohmann::json::array();
    if (engine::SceneObject* holder = e.find(vocab::names::WizardCardHolder)) {
        for (auto& child : holder->children()) {
            auto* card = child->getBehaviour<WizardCardPanel>();
            if (!card) continue;
            nlohmann::json c = {{"name", card->wizardName ? card->wizardName->text : ""}};
            engine::Text* label = card->buyAndUseButton
                                      ? card->buyAndUseButton->object().getBehaviourInChildren<engine::Text>()
                                      : nullptr;
            c["label"] = label ? label->text : "";
            c["price"] = card->wizardPrice ? card->wizardPrice->text : "";
            c["priceShown"] = card->wizardPrice && shownInScene(&card->wizardPrice->object());
            c["coinMarker"] = card->coinImage && shownInScene(&card->coinImage->object());
            c["adMarker"] = card->adImage && shownInScene(&card->adImage->object());
            cards.push_back(c);
        }
    }
    out["cards"] = cards;
    out["notEnoughCoinsPanel"] = shownInScene(sm->notEnoughCoinsPanel.get());
    if (engine::SceneObject* panel = sm->equippedWizardPanel.get()) {
        auto* anim = panel->getBehaviour<engine::Animator>();
        auto* name = panel->getBehaviourInChildren<engine::Text>();
        out["announcement"] = {{"name", name ? name->text : ""},
                               {"state", anim ? anim->currentStateName() : ""}};
    }
    return out;
}

} // namespace

void StoreManager::reflect(engine::Reflect<StoreManager>& r) {
    r.field("uistore", &StoreManager::uistore)
        .field("imageCoinAd", &StoreManager::imageCoinAd)
        .field("showEffectCoinAd", &StoreManager::showEffectCoinAd)
        .field("imageSpellsAd", &StoreManager::imageSpellsAd)
        .field("showEffectArrowAd", &StoreManager::showEffectArrowAd)
        .field("data", &StoreManager::data)
        .field("coinCountText", &StoreManager::coinCountText)
        .field("cardPanelCubePrefab", &StoreManager::cardPanelCubePrefab)
        .field("scrollArea", &StoreManager::scrollArea)
        .field("notEnoughCoinsPanel", &StoreManager::notEnoughCoinsPanel)
        .field("equippedWizardPanel", &StoreManager::equippedWizardPanel)
        .field("justBoughtCube", &StoreManager::justBoughtCube)
        .field("temporaryCoinCount", &StoreManager::temporaryCoinCount)
        .field("decrementTimeConstant", &StoreManager::decrementTimeConstant)
        .field("timeBetweenDecrement", &StoreManager::timeBetweenDecrement)
        .method("MakeInstance", &StoreManager::MakeInstance)
        .method("MakeCardPanelsCube", &StoreManager::MakeCardPanelsCube)
        .method("AddScrollAbilities", &StoreManager::AddScrollAbilities)
        .method("DecrementStars", &StoreManager::DecrementStars)
        .method("CloseNotEcoughCoinsPanel", &StoreManager::CloseNotEcoughCoinsPanel)
        .method("RefreshUIStore", &StoreManager::RefreshUIStore)
        .method("RefreshUIStoreArrow", &StoreManager::RefreshUIStoreArrow)
        .method("EffectCoinAd", &StoreManager::EffectCoinAd)
        .method("EffectSpellAd", &StoreManager::EffectSpellAd)
        .method("AdsRewardStore", &StoreManager::AdsRewardStore)
        .method("AdRewardStoreSpell", &StoreManager::AdRewardStoreSpell)
        .method("AdsShowCharacter", &StoreManager::AdsShowCharacter)
        .method("CoinsStoreReward", &StoreManager::CoinsStoreReward);
}

GameData& StoreManager::record() const {
    if (!data) throw engine::MissingReferenceError("the store has no record yet");
    return *data;
}

// ---------------------------------------------------------------- lifecycle

void StoreManager::awake() {
    // Captures the engine, not this: the section looks the manager up at each report and so
    // doesn't depend on this object staying alive.
    engine().addReportSection("store", [&e = engine()]() -> nlohmann::json { return storeReport(e); });
    // Comes first so that whatever the next steps create can already reach the manager through the
    // instance.
    MakeInstance();
    MakeCardPanelsCube();
    AddScrollAbilities();
    AdsManager& ads = *AdsManager::instance;
    // One request for each of the three show calls further down, made ahead of the clicks that
    // need them.
    ads.RequestRewardedAdStore();
    ads.RequestRewardedAdVodrom();
    ads.RequestRewardedAdStoreSpell();
}

void StoreManager::start() {
    // The same object the card buttons take on their starts: the store's one copy.
    data = DataController::instance->data;
    // The per-frame update leaves this text alone; RefreshUIStoreArrow rewrites it when the
    // charges change.
    uistore.textSpells->text = std::to_string(record().spells);
}

void StoreManager::update() {
    DataController::instance->RefreshData();
    GameData& d = record();
    // With 120 coins and a purchase of 50 the record drops to 70 at once, while the flag holds the
    // shown number at 120 for the count-down to lower.
    if (!justBoughtCube) temporaryCoinCount = d.coinCount;
    coinCountText->text = std::to_string(temporaryCoinCount);
    // Without the isInvoking check each frame of a count-down would start another repeating call,
    // and the number would fall faster and faster.
    if (d.coinCount < temporaryCoinCount && !isInvoking("DecrementStars"))
        invokeRepeating("DecrementStars", 0.0f, timeBetweenDecrement);
}

// While an earlier manager is still registered, a later one takes neither place, so the instance
// and the reward target keep naming the same manager.
void StoreManager::MakeInstance() {
    if (!instance) {
        instance = ref<StoreManager>();
        RewardTargets::store = instance;
    }
}

void StoreManager::onDestroy() { RewardTargets::leave(RewardTargets::store, this); }

// ---------------------------------------------------------------- cards and strip

void StoreManager::MakeCardPanelsCube() {
    WizardArray& wizards = wizard_ownership::roster();
    engine::SceneObject& holder = cardHolder(engine());
    const int count = static_cast<int>(wizards.wizardPrefabs.size());
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* wizard = wizards.prefabAt(i);
        if (!wizard) throw engine::MissingReferenceError("no template for roster entry " + std::to_string(i));
        engine::SceneObject& card = engine().instantiate(*cardPanelCubePrefab, &holder, true);
        card.name = wizard->name + "Panel";
        card.transform().setLocalScale({1.1f, 1.1f, 1.1f});
        auto* panel = card.getBehaviour<WizardCardPanel>();
        if (!panel) throw engine::MissingReferenceError("the card template has no WizardCardPanel");

        // This text is also the card's identity: the button turns it back into a roster index, so
        // a translated or decorated name would give -1 and its clicks would do nothing.
        panel->wizardName->text = wizard->name;
        engine::Image& picture = *panel->wizardImage;
        picture.sprite = wizards.imageAt(i);
        // Needs the sprite to be set already, as the size comes from it. The scale then shrinks
        // it: a picture 400 wide shows at 140, before the card's own 1.1.
        picture.setNativeSize();
        picture.object().transform().setLocalScale({0.35f, 0.35f, 0.35f});

        auto* price = wizard->getBehaviour<Price>();
        // Demanded of owned and advertisement wizards too, because the price is read before the
        // cases are told apart.
        if (!price) throw engine::MissingReferenceError("\"" + wizard->name + "\" has no price");
        panel->wizardPrice->text = std::to_string(price->cost);
        // Both markers get their pictures on every card; which of them is seen is decided below.
        panel->coinImage->sprite = wizards.coinImagee;
        panel->adImage->sprite = wizards.adImagee;

        const int index = wizard_ownership::indexOf(wizard->name);
        if (index < 0) continue; // not one of the eight: the card stays as the template has it
        auto* label = panel->buyAndUseButton->object().getBehaviourInChildren<engine::Text>();
        if (!label) throw engine::MissingReferenceError("the card's button has no label");
        // Exactly one of the three flags holds. Index 3 with key 0 is for coins: buy label, price
        // and coin marker. Index 7 with key 0 is for the advertisement: view label, no price.
        // Index 0 is owned whatever its key says.
        const bool owned = index == wizard_ownership::Rodwe || wizard_ownership::key(index) != 0;
        const bool forCoins = !owned && index != wizard_ownership::Vodrom;
        const bool forAd = !owned && index == wizard_ownership::Vodrom;
        label->show(owned ? "store.equip" : forAd ? "store.view" : "store.buy");
        show(panel->coinImage, forCoins);
        show(panel->wizardPrice, forCoins);
        show(panel->adImage, forAd);
        show(panel->wizardAd, forAd);
    }
}

void StoreManager::AddScrollAbilities() {
    auto& scroll = scrollArea->addBehaviour<engine::ScrollRect>();
    scroll.vertical = false;
    scroll.horizontal = true;
    scroll.movementType = engine::MovementType::Elastic;
    engine::SceneObject& holder = cardHolder(engine());
    auto strip = holder.getRef<engine::RectTransform>();
    if (!strip) throw engine::MissingReferenceError("\"WizardCardHolder\" has no rectangle");
    // The strip is as wide as all its cards together, 8 cards giving 1640, so its length follows
    // the roster.
    strip->setSize({kCardWidth * static_cast<float>(wizard_ownership::roster().wizardPrefabs.size()), 0.0f});
    scroll.content = strip;
    // The default place has to be set before the kept one is restored; the other way round it
    // would overwrite where the player had scrolled to.
    holder.transform().setLocalPosition(kStripPosition);
    if (keptStrip_) { // a reload for a reward: back where the player had scrolled to
        strip->anchoredPosition = *keptStrip_;
        strip->sync();
        // Used once, so that the next ordinary opening of the store starts from the default place.
        keptStrip_.reset();
    }
}

// Must be called while the old scene still stands, since it reads the living strip. The value is
// static and so outlasts this manager; AddScrollAbilities of the next one picks it up.
void StoreManager::KeepStripPlace() {
    if (auto* strip = cardHolder(engine()).getBehaviour<engine::RectTransform>()) keptStrip_ = strip->anchoredPosition;
}

// ---------------------------------------------------------------- coin counter

void StoreManager::DecrementStars() {
    // From 120 shown and 70 recorded this takes 50 steps. A further purchase meanwhile lowers the
    // record, and the running count-down simply goes on to the new total.
    temporaryCoinCount -= 1;
    // Not a test for equality, because a reward can raise the record during the count: shown 100,
    // record 270 ends it at the next step, and update then follows the record again.
    if (record().coinCount >= temporaryCoinCount) {
        cancelInvoke();
        justBoughtCube = false;
    }
}

// ---------------------------------------------------------------- announcement and panels

void StoreManager::EquippedNewWizard(std::string wizardName, engine::Sprite wizardImage) {
    // The name goes to the first text found on the panel or below it, so a text placed ahead of it
    // would receive the name instead.
    auto* label = equippedWizardPanel->getBehaviourInChildren<engine::Text>();
    if (!label) throw engine::MissingReferenceError("the equipped-wizard panel has no text");
    label->text = std::move(wizardName);
    engine::SceneObject* picture = engine().find(vocab::names::WizardImage);
    if (!picture || !picture->parentObject())
        throw engine::MissingReferenceError("no \"WizardImage\" under a panel");
    // The picture is searched for by name in the whole scene, so its parent is checked before it
    // is changed. Under any other parent it stays as it was, and the panel still slides in with
    // the new name.
    if (picture->parentObject()->name == vocab::names::EquippedWizardPanel) {
        auto* image = picture->getBehaviour<engine::Image>();
        if (!image) throw engine::MissingReferenceError("\"WizardImage\" has no image");
        image->sprite = std::move(wizardImage);
    }
    // Started last, so the panel doesn't come in with the previous wizard's name or picture.
    startSequence(EquippedNewWizardAnimationWait());
}

engine::Sequence StoreManager::EquippedNewWizardAnimationWait() {
    animatorOf(equippedWizardPanel).play(std::string(vocab::anim::EquippedPanelSlideIn));
    // The time runs from the start of the slide-in, so it includes the slide itself. The animator
    // is looked up again afterwards instead of being held across the wait.
    co_await engine::wait(1.5f);
    animatorOf(equippedWizardPanel).play(std::string(vocab::anim::EquippedPanelSlideOut));
}

void StoreManager::CloseNotEcoughCoinsPanel() {
    // Goes through the instance, as the card button does when it opens the panel, so both act on
    // the same manager's panel.
    instance->notEnoughCoinsPanel->setActive(false);
}

// ---------------------------------------------------------------- rewards

void StoreManager::RefreshUIStore() {
    // A separate text from the running counter, written as " x 250" for 250 coins.
    uistore.textCoinCount->text = " x " + std::to_string(record().coinCount);
    DataController::instance->RefreshData();
    // What is saved is the store's copy, so a reward has to be added to that record, which
    // rewardRecord hands out, before this is called.
    DataController::instance->SaveData(record());
}

void StoreManager::RefreshUIStoreArrow() {
    // The bare number here, without the " x " of the coin text.
    uistore.textSpells->text = std::to_string(record().spells);
    DataController::instance->RefreshData();
    DataController::instance->SaveData(record());
}

void StoreManager::EffectCoinAd() {
    // The effect is created at a world position and not under the picture, so the picture's place
    // is converted first.
    ShowCoinAdRewardStore(hud::worldPosition(*imageCoinAd));
}

void StoreManager::ShowCoinAdRewardStore(engine::Vec3 pos) {
    engine().instantiate(*showEffectCoinAd, pos, 0.0f);
}

void StoreManager::EffectSpellAd() {
    ShowSpellAdRewardStore(hud::worldPosition(*imageSpellsAd));
}

void StoreManager::ShowSpellAdRewardStore(engine::Vec3 pos) {
    engine().instantiate(*showEffectArrowAd, pos, 0.0f);
}

void StoreManager::AdsRewardStore() {
    // Only asks for the advertisement; no coins are added here.
    AdsManager::instance->ShowRewardedAdSTORE();
}

void StoreManager::AdRewardStoreSpell() {
    AdsManager::instance->ShowRewardedAdSTORESpell();
}

// The card button comes here for the advertisement wizard while it isn't owned; no key is written
// on this path.
void StoreManager::AdsShowCharacter() {
    AdsManager::instance->ShowRewardedAdVODROM();
}

void StoreManager::CoinsStoreReward() {
    // On the data controller's record, which the next reload replaces: nothing lasts or shows.
    GameData* d = DataController::instance->data.get();
    if (!d) throw engine::MissingReferenceError("the data controller has no record");
    // 150 coins become 350; near the top of the range the sum stops at the limit instead of
    // wrapping round.
    d->coinCount = saturatingAdd(d->coinCount, 200);
}
