#pragma once
// On the level map: a locked level's button answers a click with a shake and a line saying which
// level opens it ("Finish level N first", N the level before it on the map), shown for a moment.
// The level buttons themselves stay as they are; this adds the locked ones' listeners.
//
// JSON: {"type": "LockedLevelNotice", "hint": "#lockedHint", "plate": "#hintPlate", "showSeconds": 2.0,
//        "shake": 14}     (the plate, shown with the line, holds the hint text)
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}
class ButtonController;

class LockedLevelNotice : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> hint;
    engine::ObjectRef plate;
    float showSeconds = 2.0f;
    float shake = 14.0f; // canvas units

    void start() override;
    void update() override;
    // What a click on the locked button of `levelNumber` does.
    void Answer(int levelNumber);
    static void reflect(engine::Reflect<LockedLevelNotice>& r);

  private:
    bool hooked_ = false;
    float shownFor_ = 0;
};
