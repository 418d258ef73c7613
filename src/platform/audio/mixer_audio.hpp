#pragma once
// Sound through SDL_mixer: effects on free channels, music voices on reserved channels (so many
// effects at once never cut the music). If the audio device can't be opened (no sound card, a
// test machine) the game goes on silently. A tune is decoded on a thread of its own the first time
// it is asked for and starts when it is ready: the loop doesn't wait for seconds of samples. A
// build without threads (the browser's) decodes it in place.
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    bool musicPlaying(int voice) const override; // true while its tune is decoded, too
    bool musicStarted(int voice) const;           // its tune decoded and on its channel

    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 4;

private:
    struct Voice {
        int channel;
        std::string file; // the tune, freed when no voice plays it
        float volume;
        bool loop;
        bool started; // false while its tune is being decoded
    };
    Mix_Chunk* chunk(const AudioClip& clip);
    // On the decoding thread; what went wrong is logged on the game's thread, by the next call.
    void decoded(const std::string& file, Mix_Chunk* c, std::string failure);
    void reportFailures();
    void play(Voice& v, Mix_Chunk* c);
    void freeUnplayed(const std::string& file);

    bool open_ = false;
    mutable std::mutex mutex_; // the maps below, shared with the decoding threads
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, bool> decoding_;
    std::map<int, Voice> voices_; // by voice id
    std::vector<std::string> failures_;
    int nextVoice_ = 0;
    std::vector<std::thread> decoders_;
};

} // namespace engine
