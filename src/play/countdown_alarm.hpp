#pragma once
// On the HUD's countdown: for its last `alarmSeconds` the number turns `alarmColor` and pulses
// once a second, and the audio manager ticks as each second begins. It reads the play manager's
// countdown; it changes nothing of it.
//
// JSON: {"type": "CountdownAlarm", "text": "#textTimer", "alarmSeconds": 10,
//        "alarmColor": "#e8322aff", "pulse": 0.25}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}

class CountdownAlarm : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    float alarmSeconds = 10.0f;
    engine::Color alarmColor{0.91f, 0.2f, 0.16f, 1.0f};
    float pulse = 0.25f; // how much bigger the number is as each second begins

    bool alarmed() const { return alarmed_; }

    void start() override;
    void update() override;
    static void reflect(engine::Reflect<CountdownAlarm>& r);

  private:
    engine::Color calm_{};
    bool alarmed_ = false;
    int lastSecond_ = -1;
};
