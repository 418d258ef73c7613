/*
 * Gives the switches their two shared steps: putting a sprite on a button, and reaching the
 * controller's record by reference, so that a flag written there is the one later saved.
 */
#include "fx/switch_sprites.hpp"

#include "data/data_controller.hpp"
#include "platform/ui/image.hpp"

namespace fx {

void showSwitch(engine::SceneObject& button, const engine::Sprite& sprite) {
    engine::Image* image = button.getBehaviour<engine::Image>();
    if (!image) throw engine::MissingReferenceError("switch button \"" + button.name + "\" has no image");
    image->sprite = sprite;
}

GameData& controllerRecord() {
    auto& data = DataController::instance->data;
    if (!data) throw engine::MissingReferenceError("the data controller has no record");
    return *data;
}

} // namespace fx
