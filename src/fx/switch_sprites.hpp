#pragma once
// The sound and music switches show their state as the sprite of the image on the button.
#include "data/game_data.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/sprite.hpp"

namespace fx {
// Shows `sprite` on the image of a switch button (an object with an Image, or its rectangle).
void showSwitch(engine::SceneObject& button, const engine::Sprite& sprite);
// The data controller's current record; a missing controller or record stops the caller here.
GameData& controllerRecord();
} // namespace fx
