#pragma once
// On the on-screen control panel: its pictures (and so its buttons) show only on a handheld device
// or once a finger has touched the screen, so keyboard and pad players see the level, not a
// quarter of it under buttons. They hide again once keys or a game pad are used, and come back at
// the next touch; that first touch also presses what it lands on. The panel itself stays where the
// play manager puts it.
//
// Their size and opacity are stored settings, in percent: "TouchControlsSize" (60 to 140) and
// "TouchControlsOpacity" (20 to 100), 100 when unset (data/game_settings.hpp); a change on the
// settings screen shows at once.
//
// JSON: {"type": "TouchOnlyControls"}
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Engine;
}

class TouchOnlyControls : public engine::Behaviour {
  public:

    void awake() override;
    void onEnable() override;
    void update() override;
    bool shown() const { return shown_; }
    // A handheld device, or a finger has touched the screen, and no keys or pad since the last
    // touch: show touch pictures, not keys.
    static bool touchPlayer(engine::Engine& engine);
    static void reflect(engine::Reflect<TouchOnlyControls>& r);

  private:
    void show(bool on);
    void applySettings();
    bool shown_ = true;
    std::vector<engine::Vec3> scales_; // each pad's own scale, before the stored size
    std::vector<float> alphas_;        // each picture's own opacity
    unsigned settingsSeen_ = 0;
};
