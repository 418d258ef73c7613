#pragma once
// The store scene's manager: builds one card per wizard of the roster, keeps the coin counter
// (which follows the store's copy of the record, and counts down one coin at a time after a
// purchase), announces a newly equipped wizard, and shows the store's advertisement rewards.
//
// Scene contract: the scene has an active object named "WizardCardHolder" (anywhere in it: the
// cards are built on creation, and creation steps find the whole scene); the data controller with
// its roster must already be there.
#include <memory>
#include <optional>
#include <string>

#include "data/game_data.hpp"
#include "data/reward_targets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"
#include "store/ui_store.hpp"

namespace engine {
class Text;
}

class StoreManager : public engine::Behaviour, public StoreRewardTarget {
  public:
    static engine::Ref<StoreManager> instance;

    UIStore uistore;
    engine::ObjectRef imageCoinAd;       // where the coin-reward effect appears
    engine::ObjectRef showEffectCoinAd;  // coin-reward effect template
    engine::ObjectRef imageSpellsAd;     // where the spell-reward effect appears
    engine::ObjectRef showEffectArrowAd; // spell-reward effect template
    std::shared_ptr<GameData> data;      // the store's copy, taken on start
    engine::Ref<engine::Text> coinCountText;
    engine::ObjectRef cardPanelCubePrefab; // the card template, with a WizardCardPanel
    engine::ObjectRef scrollArea;
    engine::ObjectRef notEnoughCoinsPanel;
    engine::ObjectRef equippedWizardPanel; // animator with the two slide states, a name text
    bool justBoughtCube = false;           // counting down: the counter doesn't follow the record
    int temporaryCoinCount = 0;            // what the counter shows
    float decrementTimeConstant = 1.0f;    // seconds a whole count-down takes
    float timeBetweenDecrement = 0;        // seconds between count-down steps, set per purchase

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void MakeInstance();
    void MakeCardPanelsCube();
    void AddScrollAbilities();
    void DecrementStars();
    void EquippedNewWizard(std::string wizardName, engine::Sprite wizardImage) override;
    void KeepStripPlace() override;
    engine::Sequence EquippedNewWizardAnimationWait();
    void CloseNotEcoughCoinsPanel();
    void RefreshUIStore() override;
    void RefreshUIStoreArrow() override;
    void EffectCoinAd() override;
    void ShowCoinAdRewardStore(engine::Vec3 pos);
    void EffectSpellAd() override;
    void ShowSpellAdRewardStore(engine::Vec3 pos);
    void AdsRewardStore();
    void AdRewardStoreSpell();
    void AdsShowCharacter();
    void CoinsStoreReward();

    // The store's copy, or a missing-reference stop before start has taken it.
    GameData& record() const;
    GameData& rewardRecord() override { return record(); }

    static void reflect(engine::Reflect<StoreManager>& r);

  private:
    // The strip's place kept across a reload of the store (the scene's objects go with it).
    static inline std::optional<engine::Vec2> keptStrip_;
};
