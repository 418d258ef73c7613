#pragma once
// One wizard's card in the store: the card template's own widgets, filled in by the store manager.
// A marker is hidden or shown by switching its object off or on.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class WizardCardPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> wizardName;
    engine::Ref<engine::Text> wizardPrice;
    engine::Ref<engine::Text> wizardAd; // the advertisement label
    engine::Ref<engine::Image> wizardImage;
    // Carries the card's ButtonBuyAndUse; its label is the first text on it or below it.
    engine::Ref<engine::Button> buyAndUseButton;
    engine::Ref<engine::Image> coinImage; // the coin marker
    engine::Ref<engine::Image> adImage;   // the advertisement marker

    static void reflect(engine::Reflect<WizardCardPanel>& r);
};
