/*
 * Holds one music voice from enable to disable, with id 0 standing for none.
 */
#include "platform/audio/music_player.hpp"

#include "platform/audio/audio_system.hpp"

namespace engine {

ENGINE_BEHAVIOUR(MusicPlayer);

void MusicPlayer::reflect(Reflect<MusicPlayer>& r) {
    r.field("clip", &MusicPlayer::clip).field("volume", &MusicPlayer::volume).field("loop", &MusicPlayer::loop);
}

bool MusicPlayer::isPlaying() const {
    auto* a = engine().findSystem<AudioSystem>();
    return a && a->musicPlaying(voice_);
}

void MusicPlayer::onEnable() {
    auto& a = engine().system<AudioSystem>();
    // A second enable without a disable replaces the voice; otherwise the first id would be lost
    // and its tune couldn't be stopped from here.
    if (voice_) a.stopMusic(voice_);
    voice_ = a.startMusic(clip, volume, loop);
}

void MusicPlayer::onDisable() {
    if (auto* a = engine().findSystem<AudioSystem>()) a->stopMusic(voice_);
    voice_ = 0;
}

} // namespace engine
