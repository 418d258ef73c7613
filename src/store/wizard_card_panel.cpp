/*
 * Registers the card behaviour and exposes its seven widget references by name. It has no start or
 * update of its own, so a card shows only what other code puts into these widgets.
 */
#include "store/wizard_card_panel.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

ENGINE_BEHAVIOUR(WizardCardPanel);

void WizardCardPanel::reflect(engine::Reflect<WizardCardPanel>& r) {
    r.field("wizardName", &WizardCardPanel::wizardName)
        .field("wizardPrice", &WizardCardPanel::wizardPrice)
        .field("wizardAd", &WizardCardPanel::wizardAd)
        .field("wizardImage", &WizardCardPanel::wizardImage)
        .field("buyAndUseButton", &WizardCardPanel::buyAndUseButton)
        .field("coinImage", &WizardCardPanel::coinImage)
        .field("adImage", &WizardCardPanel::adImage);
}
