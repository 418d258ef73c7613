#pragma once
// On the pause panel's resume button: the pause key (Escape, P, a pad's Start, the back button)
// and the back key (Escape, a pad's B) resume too, once the game stands paused; once a frame
// however many of them went down. The pause button, hidden then, takes the same key
// while the game runs; while the panel is still sliding in the key does nothing.
//
// JSON: {"type": "ResumeShortcut", "keys": ["Pause", "Back"]}
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class ResumeShortcut : public engine::Behaviour {
  public:
    std::vector<std::string> keys{"Pause"};

    void update() override;
    static void reflect(engine::Reflect<ResumeShortcut>& r);
};
