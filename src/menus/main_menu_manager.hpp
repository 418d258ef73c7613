#pragma once
// The main menu's two plain jumps: no fader, no wait.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class MainMenuManager : public engine::Behaviour {
public:
    void Game();
    void Store();
    static void reflect(engine::Reflect<MainMenuManager>& r);
};
