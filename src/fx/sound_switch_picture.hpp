#pragma once
// A sound switch's picture that follows the saved flag (the record's `playSound` or `playMusic`),
// whoever flipped it: the settings screen shows what the pause panel's and the menu's switches
// show.
//
// JSON: {"type": "SoundSwitchPicture", "music": false, "image": "#setSound",
//        "on": "sprites/ui/button_sound_on.svg", "off": "sprites/ui/button_sound_off.svg"}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

namespace engine {
class Image;
}

class SoundSwitchPicture : public engine::Behaviour {
  public:
    bool music = false; // the music flag, else the effects flag
    engine::Ref<engine::Image> image;
    engine::Sprite on;
    engine::Sprite off;

    void update() override;
    static void reflect(engine::Reflect<SoundSwitchPicture>& r);
};
