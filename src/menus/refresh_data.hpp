#pragma once
// Reloads the game data from the save file when its scene starts.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class RefreshData : public engine::Behaviour {
public:
    void start() override;
    static void reflect(engine::Reflect<RefreshData>&) {}
};
