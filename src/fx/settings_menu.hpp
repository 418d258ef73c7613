#pragma once
// The switch buttons and their sprites, kept for the scenes that carry them; no behaviour.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

class SettingsMenu : public engine::Behaviour {
  public:
    engine::ObjectRef buttonSound;
    engine::ObjectRef buttonMusic;
    engine::Sprite imageSoundOn;
    engine::Sprite imageSoundOff;
    engine::Sprite imageMusicOn;
    engine::Sprite imageMusicOff;

    static void reflect(engine::Reflect<SettingsMenu>& r);
};
