#pragma once
// One row of the settings screen, bound to one option of the settings table (data/game_settings.hpp)
// by its stored key: a slider (its value stored at once, snapped to the option's step) with the
// value written beside it, or a switch (a button whose picture shows on or off). It shows the
// stored value whenever the screen opens or the settings change (a reset, the page's Settings).
//
// JSON: {"type": "SettingRow", "key": "MusicVolume", "slider": "#musicSlider", "valueText": "#musicValue",
//        "format": "settings.percent"}
//       {"type": "SettingRow", "key": "ScreenShake", "toggle": "#shakeSwitch", "toggleImage": "#shakeSwitch",
//        "onSprite": "sprites/ui/switch_on.svg", "offSprite": "sprites/ui/switch_off.svg"}
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

namespace engine {
class Slider;
class Button;
class Image;
class Text;
} // namespace engine

class SettingRow : public engine::Behaviour {
  public:
    std::string key;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> valueText;
    std::string format; // the value's text: a key of the language tables, "{n}" the value

    engine::Ref<engine::Button> toggle;
    engine::Ref<engine::Image> toggleImage;
    engine::Sprite onSprite;
    engine::Sprite offSprite;
    std::string onText, offText; // the switch's caption, if it has one (toggleText)
    engine::Ref<engine::Text> toggleText;

    void awake() override;
    void onEnable() override;
    void update() override;
    // The slider moved, the switch was pressed.
    void Changed();
    void Flip();
    static void reflect(engine::Reflect<SettingRow>& r);

  private:
    void show();
    unsigned seen_ = 0;
    std::size_t textsSeen_ = 0; // the language the value's text was written in
};
