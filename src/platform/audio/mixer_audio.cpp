#include "platform/audio/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/core/services.hpp"

namespace engine {

MixerAudio::MixerAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("no sound: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(std::string("no sound: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    if (open_) Mix_CloseAudio();
}

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
    const AudioClipSource* s = clip.source();
    if (!s) return nullptr;
    auto it = chunks_.find(s->file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(s->file.c_str());
    if (!c) log("can't play sound \"" + s->assetPath + "\": " + Mix_GetError());
    chunks_[s->file] = c;
    return c;
}

void MixerAudio::playEffect(const AudioClip& clip, float volume, float pan) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0) return; // all channels busy: this one is dropped
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(254 * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(254 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(ch, left, right);
}

int MixerAudio::startMusic(const AudioClip& clip, float volume, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int channel = -1;
    for (int i = 0; i < kMusicChannels; ++i) {
        bool taken = std::any_of(voices_.begin(), voices_.end(), [i](auto& v) { return v.second == i; });
        if (!taken) {
            channel = i;
            break;
        }
    }
    if (channel < 0) return 0;
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return 0;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    voices_[++nextVoice_] = channel;
    voiceFiles_[nextVoice_] = clip.source()->file;
    return nextVoice_;
}

void MixerAudio::stopMusic(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second);
    voices_.erase(it);
    // A tune is megabytes of samples: let it go once no voice plays it (the menu's tune while a
    // level runs).
    std::string file = voiceFiles_[voice];
    voiceFiles_.erase(voice);
    bool stillPlayed = std::any_of(voiceFiles_.begin(), voiceFiles_.end(), [&](auto& v) { return v.second == file; });
    auto c = chunks_.find(file);
    if (!stillPlayed && c != chunks_.end()) {
        if (c->second) Mix_FreeChunk(c->second);
        chunks_.erase(c);
    }
}

void MixerAudio::setMusicVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) Mix_Volume(it->second, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerAudio::musicPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Mix_Playing(it->second);
}

} // namespace engine
