#pragma once
// Background music: plays its clip (looping by default) while its object is active and it is
// enabled, and stops when either goes off. Turning it on again starts the tune from the top.
//
// JSON: {"type": "MusicPlayer", "clip": "sounds/music_meadow.wav", "volume": 0.8, "loop": true}
#include "platform/audio/audio_clip.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class MusicPlayer : public Behaviour {
public:
    AudioClip clip;
    float volume = 1.0f;
    bool loop = true;

    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflect<MusicPlayer>& r);

private:
    int voice_ = 0;
};

} // namespace engine
