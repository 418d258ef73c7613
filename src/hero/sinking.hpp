#pragma once
// On the hero: a wizard that fell into water is out of the player's hands. It takes its death
// pose, touches nothing more and sinks slowly, fading, while the game over comes.
//
// JSON: {"type": "Sinking", "speed": 0.8, "fadeTo": 0.35, "fadeSeconds": 1.5}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class Sinking : public engine::Behaviour {
  public:
    float speed = 0.8f;       // units a second, down
    float fadeTo = 0.35f;     // the picture's alpha at the end of the fade
    float fadeSeconds = 1.5f;

    void Sink();
    bool sinking() const { return sinking_; }

    void update() override;
    static void reflect(engine::Reflect<Sinking>& r);

  private:
    bool sinking_ = false;
    float t_ = 0;
};
