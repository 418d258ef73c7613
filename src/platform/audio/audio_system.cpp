/*
 * Passes sounds on to the installed backend, or to the silent one while none is set, scaling each
 * volume by its master level. Music that starts is kept as a voice with its own unscaled volume,
 * so that a new master level can be applied to it later. Effects are handed over once and not
 * tracked.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"

namespace engine {

bool SilentAudio::musicPlaying(int voice) const {
    return std::find(playing_.begin(), playing_.end(), voice) != playing_.end();
}

void AudioSystem::setBackend(AudioBackend* b) {
    // Ids belong to the backend that gave them, so the voices stop there before the switch; that
    // backend must still be alive here.
    for (auto& v : voices_) backend().stopMusic(v.id);
    voices_.clear();
    backend_ = b;
}

float AudioSystem::panFor(Vec3 p) const {
    Camera* cam = Camera::mainOf(engine_);
    if (!cam) return 0.0f;
    float half = cam->viewSizeInWorld().x * 0.5f;
    if (half <= 0) return 0.0f;
    // With half = 8, a point 4 to the right gives 0.5 x 0.35 = 0.175; one 20 to the right is held
    // at 0.35.
    return std::clamp((p.x - cam->centre().x) / half, -1.0f, 1.0f) * 0.35f;
}

void AudioSystem::playClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
    if (!clip.valid()) return;
    backend().playEffect(clip, std::clamp(volume, 0.0f, 1.0f) * effectsVolume_, panFor(position));
}

void AudioSystem::setMusicVolume(float v) {
    musicVolume_ = v;
    for (auto& voice : voices_) backend().setMusicVolume(voice.id, voice.volume * musicVolume_);
}

int AudioSystem::startMusic(const AudioClip& clip, float volume, bool loop) {
    if (!clip.valid()) return 0;
    int id = backend().startMusic(clip, volume * musicVolume_, loop);
    if (id <= 0) return 0;
    // The silent backend only hands out ids; its list of playing voices is filled here.
    if (&backend() == &silent_) silent_.playing_.push_back(id);
    voices_.push_back({id, volume});
    return id;
}

void AudioSystem::stopMusic(int voice) {
    if (voice <= 0) return;
    backend().stopMusic(voice);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioSystem::musicPlaying(int voice) const {
    if (voice <= 0) return false;
    return backend_ ? backend_->musicPlaying(voice) : silent_.musicPlaying(voice);
}

namespace audio {
void playClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
    Engine::current().system<AudioSystem>().playClipAtPoint(clip, position, volume);
}
} // namespace audio

} // namespace engine
