#pragma once
// The buy-and-equip button of a store card. A click equips an owned wizard, buys a coin wizard
// when the store's copy holds enough coins, or plays the advertisement that unlocks the
// advertisement wizard. The card's wizard is the name on the nearest WizardCardPanel above it.
#include <memory>

#include "data/game_data.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Button;
class Text;
} // namespace engine

class ButtonBuyAndUse : public engine::Behaviour {
  public:
    std::shared_ptr<GameData> data;            // the store's copy, shared with the store manager
    engine::Ref<engine::Button> currentButton; // the button on this object
    engine::Ref<engine::Text> statusBuyStore;  // cleared when the wizard becomes owned
    engine::Ref<engine::Text> buttonUseStore;  // "Equip" when the wizard becomes owned
    engine::ObjectRef coinImageee;             // inside the card: finds the coin marker to hide
    engine::ObjectRef adImageee;               // inside the card: finds the ad marker to hide

    void awake() override;
    void start() override;
    void update() override;

    void CheckButtonInfo();
    void RefreshButtonStoreCoins();
    void RefreshButtonStoreAd();

    static void reflect(engine::Reflect<ButtonBuyAndUse>& r);

  private:
    GameData& record() const;
    void Purchase(int index);
};
