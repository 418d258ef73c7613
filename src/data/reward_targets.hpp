#pragma once
// Where the advertisement rewards show: the level's play manager, the store and the scene fader
// register here when they are created as their class's instance, and leave when they go. The data
// controller grants through these, so the save layer needs nothing above itself. An absent target
// reads as a missing reference: the grant stops there with nothing changed.
#include <string>

#include "data/game_data.hpp"
#include "platform/core/handle.hpp"
#include "platform/render/sprite.hpp"

class LevelRewardTarget {
  public:
    virtual ~LevelRewardTarget() = default;
    virtual GameData& rewardRecord() = 0; // the play manager's copy
    virtual void RefreshUI() = 0;
    virtual void CoinAdReward() = 0;
};

class StoreRewardTarget {
  public:
    virtual ~StoreRewardTarget() = default;
    virtual GameData& rewardRecord() = 0; // the store's copy
    virtual void RefreshUIStore() = 0;
    virtual void RefreshUIStoreArrow() = 0;
    virtual void EffectCoinAd() = 0;
    virtual void EffectSpellAd() = 0;
    virtual void EquippedNewWizard(std::string wizardName, engine::Sprite wizardImage) = 0;
    // The store is reloaded for a reward: the next one opens with its strip where this one's is.
    virtual void KeepStripPlace() = 0;
};

class SceneFadeTarget {
  public:
    virtual ~SceneFadeTarget() = default;
    virtual void FadeInA(std::string sceneName) = 0;
};

struct RewardTargets {
    static inline engine::Ref<LevelRewardTarget> level;
    static inline engine::Ref<StoreRewardTarget> store;
    static inline engine::Ref<SceneFadeTarget> fader;

    // Leaves `slot` if `self` is the one registered there.
    template <class T, class Self> static void leave(engine::Ref<T>& slot, Self* self) {
        if (slot.get() == static_cast<T*>(self)) slot.reset();
    }
};
