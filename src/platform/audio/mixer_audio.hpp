#pragma once
// Sound through SDL_mixer: effects on free channels, music voices on reserved channels (so many
// effects at once never cut the music). The audio subsystem starts with the mixer; the device is
// opened by start(), which the game calls once its first scene is loaded: tunes asked for before
// (that scene's music) wait for it, and effects asked for before it are not played. If the device can't be opened (no sound card, a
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

struct MixerLibrary;

class MixerAudio : public AudioBackend {
public:
    MixerAudio(); // starts the audio subsystem (logged when it can't)
    ~MixerAudio() override;
    // Opens the sound library and the device, once; false (and logged) when either can't be.
    bool start();
    bool open() const { return state_ == State::Open; }
    bool failed() const { return state_ == State::Failed; } // no sound, now or once started

    void playEffect(const AudioClip& clip, float volume, float pan) override;
    int startMusic(const AudioClip& clip, float volume, bool loop) override;
    void stopMusic(int voice) override;
    void setMusicVolume(int voice, float volume) override;
    bool musicPlaying(int voice) const override; // true while its tune is decoded, too
    bool musicStarted(int voice) const;           // its tune decoded and on its channel

    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 4;

private:
    enum class State { Waiting, Open, Failed };
    struct Tune {
        std::string file, asset;
    };
    struct Voice {
        int channel;
        std::string file; // the tune, freed when no voice plays it
        float volume;
        bool loop;
        bool started; // false while its tune is being decoded
    };
    Mix_Chunk* chunk(const AudioClip& clip);
    void decode(const Tune& tune); // on a thread of its own, or here without threads
    // On the decoding thread; what went wrong is logged on the game's thread, by the next call.
    void decoded(const std::string& file, Mix_Chunk* c, std::string failure);
    void reportFailures();
    void play(Voice& v, Mix_Chunk* c);
    void freeUnplayed(const std::string& file);

    State state_ = State::Waiting;
    const MixerLibrary* lib_ = nullptr;
    mutable std::mutex mutex_; // the maps below, shared with the decoding threads
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, bool> decoding_; // or waiting for the device
    std::vector<Tune> waiting_;
    std::map<int, Voice> voices_; // by voice id
    std::vector<std::string> failures_;
    int nextVoice_ = 0;
    std::vector<std::thread> decoders_;
};

} // namespace engine
