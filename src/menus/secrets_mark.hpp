#pragma once
// A small mark beside a level button of the level map: shown once every secret of that level
// has been found (in any finished run, as the stored settings keep it), hidden otherwise.
//
// JSON: {"type": "SecretsMark", "levelNumber": 11}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class SecretsMark : public engine::Behaviour {
  public:
    int levelNumber = 0;

    void start() override;
    static void reflect(engine::Reflect<SecretsMark>& r);
};
