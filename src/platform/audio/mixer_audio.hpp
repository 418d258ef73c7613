#pragma once
// Sound through SDL_mixer: effects on free channels, music voices on reserved channels (so many
// effects at once never cut the music). If the audio device can't be opened (no sound card, a
// test machine) the game goes on silently.
#include <map>
#include <string>

#include "platform/audio/audio_system.hpp"

struct Mix_Chunk;

namespace engine {

class MixerAudio : public AudioBackend {
public:
    MixerAudio();
    ~MixerAudio() override;
    bool open() const { return open_; }

    void playEffect(const AudioClip& clip, float volume, float pan) override;
    int startMusic(const AudioClip& clip, float volume, bool loop) override;
    void stopMusic(int voice) override;
    void setMusicVolume(int voice, float volume) override;
    bool musicPlaying(int voice) const override;

    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 4;

private:
    Mix_Chunk* chunk(const AudioClip& clip);
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, int> voices_; // voice id -> channel
    std::map<int, std::string> voiceFiles_; // voice id -> the tune's file, freed when nobody plays it
    int nextVoice_ = 0;
};

} // namespace engine
