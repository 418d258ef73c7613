#pragma once
// On the main camera: follows an object horizontally between world x 0 and 242.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class CameraControl : public engine::Behaviour {
  public:
    static constexpr float kLeftBound = 0.0f;
    static constexpr float kRightBound = 242.0f;

    engine::ObjectRef player; // the followed object; "FollowPlayer" when the scene sets none
    bool follow = false;      // true while tracking

    void start() override;
    void update() override;

    static void reflect(engine::Reflect<CameraControl>& r);

  private:
    void followStep();
};
