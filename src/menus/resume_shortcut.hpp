#pragma once
// On the pause panel's resume button: the pause key (Escape, P, a pad's Start, the back button)
// resumes too, once the game stands paused. The pause button, hidden then, takes the same key
// while the game runs; while the panel is still sliding in the key does nothing.
//
// JSON: {"type": "ResumeShortcut", "key": "Pause"}
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class ResumeShortcut : public engine::Behaviour {
  public:
    std::string key = "Pause";

    void update() override;
    static void reflect(engine::Reflect<ResumeShortcut>& r);
};
