/*
 * Each frame compares the card's name with the name of the template at the equipped index and
 * shows or hides the badge to match.
 */
#include "store/equipped_marker.hpp"

#include "data/data_controller.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"
#include "store/wizard_card_panel.hpp"

ENGINE_BEHAVIOUR(EquippedMarker);

void EquippedMarker::reflect(engine::Reflect<EquippedMarker>& r) {
    r.field("card", &EquippedMarker::card).field("badge", &EquippedMarker::badge);
}

void EquippedMarker::update() {
    auto* roster = engine().findObjectOfType<WizardArray>();
    engine::SceneObject* equipped = roster ? roster->prefabAt(DataController::WIZARDINDEXCHECK()) : nullptr;
    if (!equipped && roster) equipped = roster->prefabAt(0); // as the levels fall back
    const bool on = equipped && card->wizardName && card->wizardName->text == equipped->name;
    // Switches the badge only on a change, so its active state isn't set again on each frame.
    if (badge->activeSelf() != on) badge->setActive(on);
}
