#pragma once
// Over the restart fade: when a heart is lost with hearts left (a pit, a knock-out) and the level
// starts again, a plate says what happened and how many hearts are left, drawn above the fader's
// dark screen until the level reloads.
//
// JSON: {"type": "RestartNotice", "plate": "#plate", "cause": "#cause", "hearts": "#hearts",
//        "fell": "restart.fell", "knockedOut": "restart.knockedOut", "oneHeartLeft": "restart.oneHeart",
//        "heartsLeft": "restart.hearts"}
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}

class RestartNotice : public engine::Behaviour {
  public:
    engine::ObjectRef plate;
    engine::Ref<engine::Text> cause;
    engine::Ref<engine::Text> hearts;
    // The lines' keys in the language table.
    std::string fell = "restart.fell";
    std::string knockedOut = "restart.knockedOut";
    std::string oneHeartLeft = "restart.oneHeart";
    std::string heartsLeft = "restart.hearts"; // {n}: the number

    void update() override;
    static void reflect(engine::Reflect<RestartNotice>& r);
};
