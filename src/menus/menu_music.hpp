#pragma once
// The menus' tune: plays while the saved music switch is on. The settings cluster's music button
// calls Follow after flipping the switch, so the tune stops or starts at once.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class MenuMusic : public engine::Behaviour {
public:
    engine::ObjectRef music; // the music player's object

    void start() override;
    void Follow();
    static void reflect(engine::Reflect<MenuMusic>& r);
};
