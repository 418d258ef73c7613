#pragma once
// On the hero while the no-heart-loss assist is on (the play manager adds it): remembers where the
// wizard last stood on the level's ground (not a platform that moves or drops, not sliding down a
// wall), so a fall into a pit or into water puts it back there instead of costing the run.
#include <deque>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

class SafeGround : public engine::Behaviour {
  public:
    void update() override;
    // Back on the last ground, standing still; false when the assist is off or the wizard has
    // stood on none yet (the fall then counts as usual).
    static bool putBack(engine::SceneObject& hero);
    static void reflect(engine::Reflect<SafeGround>&) {}

  private:
    // Where it stood in its last grounded frames, the oldest first: the put-back takes the
    // oldest, a few steps short of the edge it went over.
    std::deque<engine::Vec3> stood_;
};
