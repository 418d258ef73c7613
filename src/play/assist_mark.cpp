#include "play/assist_mark.hpp"

#include "data/game_settings.hpp"
#include "platform/core/scene_object.hpp"

ENGINE_BEHAVIOUR(AssistMark);

void AssistMark::reflect(engine::Reflect<AssistMark>& r) { r.field("mark", &AssistMark::mark); }

void AssistMark::update() {
    const bool on = GameSettings::anyAssist();
    if (mark->activeSelf() != on) mark->setActive(on);
}
