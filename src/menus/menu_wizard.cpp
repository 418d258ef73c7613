/*
 * Chooses the wizard's picture once in start(), then sets the image's height anew each frame. The
 * height is computed from restY_, saved at start, and not added to the current one, so no drift
 * builds up.
 */
#include "menus/menu_wizard.hpp"

#include <cmath>

#include "data/data_controller.hpp"
#include "data/wizard_array.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

ENGINE_BEHAVIOUR(MenuWizard);

void MenuWizard::reflect(engine::Reflect<MenuWizard>& r) {
    r.field("image", &MenuWizard::image).field("bob", &MenuWizard::bob).field("period", &MenuWizard::period);
}

void MenuWizard::start() {
    auto* rect = image->object().getBehaviour<engine::RectTransform>();
    if (rect) restY_ = rect->anchoredPosition.y;
    auto* roster = engine().findObjectOfType<WizardArray>();
    // Without a roster the scene's own picture stays; restY_ is already saved, so the idling still
    // works.
    if (!roster) return;
    engine::Sprite picture = roster->imageAt(DataController::WIZARDINDEXCHECK());
    if (!picture.valid()) picture = roster->imageAt(0);
    if (picture.valid()) image->sprite = picture;
}

void MenuWizard::update() {
    // The period is a divisor below; zero or less turns the idling off.
    if (period <= 0) return;
    t_ += engine().unscaledDeltaTime();
    auto* rect = image->object().getBehaviour<engine::RectTransform>();
    if (!rect) return;
    // The cosine term runs from 0 to 1 and back, so the motion starts at the resting height. With
    // bob 8 and period 2.4 the picture is 8 units from rest at 1.2 s and back at 2.4 s.
    rect->anchoredPosition.y = restY_ + bob * 0.5f * (1.0f - std::cos(6.2831853f * t_ / period));
}
