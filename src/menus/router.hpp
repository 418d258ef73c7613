#pragma once
// Forwards the level's pause and sound buttons to the play manager and the audio manager.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class Router : public engine::Behaviour {
public:
    void ShowPausePanel();
    void HidePausePanel();
    void ToggleSound();
    void ToggleMusic();
    static void reflect(engine::Reflect<Router>& r);
};
