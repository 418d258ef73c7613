#pragma once
// On a store card: shows its "Equipped" badge while the card's wizard is the equipped one (the
// roster's template at the equipped index, whose name is the wizard's), so the player sees which
// wizard plays the levels; it follows an equip at once.
//
// JSON: {"type": "EquippedMarker", "card": "#card", "badge": "#badge"}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class WizardCardPanel;

class EquippedMarker : public engine::Behaviour {
  public:
    engine::Ref<WizardCardPanel> card;
    engine::ObjectRef badge;

    void update() override;
    static void reflect(engine::Reflect<EquippedMarker>& r);
};
