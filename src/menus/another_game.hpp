#pragma once
// The cross-promotion button: opens the store page of the maker's other game.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class AnotherGame : public engine::Behaviour {
  public:
    void Quellharrow();
    static void reflect(engine::Reflect<AnotherGame>& r);
};
