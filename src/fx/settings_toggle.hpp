#pragma once
// The main menu's settings cluster: a button that slides the rating, sound and music buttons out
// and back, and the two switches, which save the record at once.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/rect_transform.hpp"

class SettingsToggle : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> buttonRating;
    engine::Ref<engine::RectTransform> buttonSound;
    engine::Ref<engine::RectTransform> buttonMusic;
    float moveRating = 0; // anchored y of each button while open
    float moveSound = 0;
    float moveMusic = 0;
    float defaultPosY = 0; // anchored y of all three while closed
    float defaultPosX = 0; // not read
    float speed = 0;       // seconds per move
    bool expanded = false;
    engine::Sprite imageSoundOn;
    engine::Sprite imageSoundOff;
    engine::Sprite imageMusicOn;
    engine::Sprite imageMusicOff;
    bool soundOn = false;
    bool musicOn = false;

    void start() override;
    void Toogle();
    void ToggleSound();
    void ToggleMusic();

    static void reflect(engine::Reflect<SettingsToggle>& r);
};
