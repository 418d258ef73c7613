#pragma once
// On the main camera: follows an object horizontally between world x 0 and 242, and keeps the
// hero's picture in view vertically. The camera stands at the level's own height (where the scene
// puts it) while the hero is inside that view; when the hero's head would come within `headroom`
// of the top of the view, or its feet within `footroom` of the bottom while it stands on something,
// the camera moves just enough, easing at `verticalRate` (it starts `easeRoom` earlier, so it is on
// its way before it has to keep up), and eases back to the level's height once the hero is inside
// again. A hero falling (off a ledge, into a pit) is not followed down.
//
// JSON: {"type": "CameraControl", "headroom": 1.1, "footroom": 0.4, "easeRoom": 0.8, "verticalRate": 8}
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class CameraControl : public engine::Behaviour {
  public:
    static constexpr float kLeftBound = 0.0f;
    static constexpr float kRightBound = 242.0f;

    engine::ObjectRef player; // the followed object; "FollowPlayer" when the scene sets none
    bool follow = false;      // true while tracking
    float headroom = 1.1f;    // world units kept clear above the head (the HUD's band)
    float footroom = 0.4f;    // world units kept below the feet of a hero standing low
    float easeRoom = 0.8f;    // world units before those in which the camera starts easing
    float verticalRate = 8.0f; // how fast the height eases to where it should be (1/s)

    void start() override;
    void update() override;

    // The level's own height, taken as the camera starts.
    float levelHeight() const { return levelY_; }

    static void reflect(engine::Reflect<CameraControl>& r);

  private:
    void followStep();
    void verticalStep();
    float levelY_ = 0;
    float lowY_ = 0;       // the height held for a hero standing below the view, while it is in the air
    bool lowered_ = false; // lowY_ applies
};
