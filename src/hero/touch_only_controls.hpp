#pragma once
// On the on-screen control panel: its pictures (and so its buttons) show only on a handheld device
// or once a finger has touched the screen, so keyboard and pad players see the level, not a
// quarter of it under buttons. The panel itself stays where the play manager puts it.
//
// JSON: {"type": "TouchOnlyControls"}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Engine;
}

class TouchOnlyControls : public engine::Behaviour {
  public:
    void onEnable() override;
    void update() override;
    bool shown() const { return shown_; }
    // A handheld device, or a finger has touched the screen: show touch pictures, not keys.
    static bool touchPlayer(engine::Engine& engine);
    static void reflect(engine::Reflect<TouchOnlyControls>& r);

  private:
    void show(bool on);
    bool shown_ = true;
};
