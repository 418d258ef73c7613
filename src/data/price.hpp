#pragma once
// The price of a wizard in coins, on every wizard template.
#include <cstdint>

#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class Price : public engine::Behaviour {
  public:
    std::int32_t cost = 0;

    static void reflect(engine::Reflect<Price>& r) { r.field("cost", &Price::cost); }
};
