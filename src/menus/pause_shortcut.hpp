#pragma once
// Clicks the button on its own object when one of the named keys went down this frame. The level's
// pause button carries it for losing focus and going to the background, so those pause through the
// same path as a tap on the button (the button's own shortcut covers Escape, P, Start and Back).
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class PauseShortcut : public engine::Behaviour {
public:
    std::vector<std::string> keys; // e.g. "FocusLost", "Background"

    void update() override;
    static void reflect(engine::Reflect<PauseShortcut>& r);
};
