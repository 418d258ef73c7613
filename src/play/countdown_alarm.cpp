#include "play/countdown_alarm.hpp"

#include <algorithm>
#include <cmath>

#include "fx/audio_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"
#include "play/hud.hpp"

ENGINE_BEHAVIOUR(CountdownAlarm);

void CountdownAlarm::reflect(engine::Reflect<CountdownAlarm>& r) {
    r.field("text", &CountdownAlarm::text)
        .field("alarmSeconds", &CountdownAlarm::alarmSeconds)
        .field("alarmColor", &CountdownAlarm::alarmColor)
        .field("pulse", &CountdownAlarm::pulse);
}

void CountdownAlarm::start() { calm_ = text->color; }

void CountdownAlarm::update() {
    const auto& gpm = GamePlayManager::instance;
    if (!gpm) return;
    const float left = gpm->timeLeft;
    const bool running = gpm->timerOn && left > 0;
    // Red from the last seconds on, and still red once the countdown has run out.
    alarmed_ = left <= alarmSeconds && (running || gpm->timeRanOut());
    text->color = alarmed_ ? alarmColor : calm_;
    float scale = 1.0f;
    if (alarmed_ && running) {
        const int second = static_cast<int>(std::ceil(left)); // the second now under way
        if (second != lastSecond_) {
            lastSecond_ = second;
            if (AudioManager::instance) AudioManager::instance->CountdownTick(hud::worldPosition(text->object()));
        }
        const float into = static_cast<float>(second) - left; // 0 as the second begins, to 1
        scale = 1.0f + pulse * std::max(0.0f, 1.0f - 3.0f * into);
    }
    text->transform().setLocalScale({scale, scale, 1.0f});
}
