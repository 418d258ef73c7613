#include "platform/audio/mixer_audio.hpp"

#include <SDL.h>


#include <algorithm>

#include "platform/audio/mixer_library.hpp"
#include "platform/compat/threads.hpp"
#include "platform/core/services.hpp"

namespace engine {

MixerAudio::MixerAudio() {
    // SDL's side first, before the sound library loads beside the first scene: the first
    // subsystem started connects to the desktop's message bus, which may start a helper process
    // (and a process started while other threads fill pages makes every page they write fault).
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("no sound: ") + SDL_GetError());
        state_ = State::Failed;
    }
}

bool MixerAudio::start() {
    if (state_ != State::Waiting) return state_ == State::Open;
    state_ = State::Failed;
    lib_ = MixerLibrary::get();
    if (!lib_) {
        log("no sound: " + MixerLibrary::loadError());
    } else if (lib_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(std::string("no sound: ") + Mix_GetError());
    } else {
        lib_->allocateChannels(kChannels);
        lib_->reserveChannels(kMusicChannels);
        state_ = State::Open;
    }
    // Tunes asked for before the device was open (the first scene's) are decoded now, those no
    // voice plays any more not at all.
    std::vector<Tune> waiting;
    {
        std::lock_guard lock(mutex_);
        waiting.swap(waiting_);
        std::erase_if(waiting, [this](const Tune& t) {
            bool wanted = state_ == State::Open && std::any_of(voices_.begin(), voices_.end(), [&](auto& v) {
                              return v.second.file == t.file;
                          });
            if (!wanted) decoding_.erase(t.file);
            return !wanted;
        });
    }
    for (auto& t : waiting) decode(t);
    return state_ == State::Open;
}

MixerAudio::~MixerAudio() {
    for (auto& t : decoders_) t.join(); // first: a finished decode may start a voice
    if (open()) lib_->haltChannel(-1);
    for (auto& [k, c] : chunks_)
        if (c) lib_->freeChunk(c);
    if (open()) lib_->closeAudio();
}

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
    const AudioClipSource* s = clip.source();
    if (!s) return nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = chunks_.find(s->file);
        if (it != chunks_.end()) return it->second;
    }
    Mix_Chunk* c = lib_->loadWav(s->file.c_str());
    if (!c) log("can't play sound \"" + s->assetPath + "\": " + Mix_GetError());
    std::lock_guard lock(mutex_);
    chunks_[s->file] = c;
    return c;
}

void MixerAudio::reportFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
    }
    for (auto& f : failures) log(f);
}

void MixerAudio::playEffect(const AudioClip& clip, float volume, float pan) {
    if (!open()) return;
    reportFailures();
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = lib_->playChannel(-1, c, 0);
    if (ch < 0) return; // all channels busy: this one is dropped
    lib_->volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(254 * std::min(1.0f, 1.0f - pan));
    auto right = static_cast<Uint8>(254 * std::min(1.0f, 1.0f + pan));
    lib_->setPanning(ch, left, right);
}

void MixerAudio::play(Voice& v, Mix_Chunk* c) {
    if (lib_->playChannel(v.channel, c, v.loop ? -1 : 0) < 0) return;
    lib_->volume(v.channel, static_cast<int>(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    v.started = true;
}

int MixerAudio::startMusic(const AudioClip& clip, float volume, bool loop) {
    if (state_ == State::Failed) return 0;
    reportFailures();
    const AudioClipSource* s = clip.source();
    if (!s) return 0;
    std::lock_guard lock(mutex_);
    int channel = -1;
    for (int i = 0; i < kMusicChannels && channel < 0; ++i)
        if (std::none_of(voices_.begin(), voices_.end(), [i](auto& v) { return v.second.channel == i; })) channel = i;
    if (channel < 0) return 0;
    Voice v{channel, s->file, volume, loop, false};
    if (auto it = chunks_.find(s->file); it != chunks_.end()) {
        if (!it->second) return 0;
        play(v, it->second);
        if (!v.started) return 0;
    } else if (state_ == State::Open && !kHasThreads) {
        // No threads (the browser build): the tune is decoded here and the frame waits for it.
        Mix_Chunk* c = lib_->loadWav(s->file.c_str());
        if (!c) failures_.push_back("can't play sound \"" + s->assetPath + "\": " + Mix_GetError());
        chunks_[s->file] = c;
        if (!c) return 0;
        play(v, c);
        if (!v.started) return 0;
    } else if (!decoding_.contains(s->file)) {
        decoding_[s->file] = true;
        Tune tune{s->file, s->assetPath};
        if (state_ == State::Waiting)
            waiting_.push_back(std::move(tune)); // decoded once the device is open
        else
            decode(tune);
    }
    voices_[++nextVoice_] = v;
    return nextVoice_;
}

void MixerAudio::decode(const Tune& tune) {
    if (!kHasThreads) { // the browser build: here, and the frame waits for it
        Mix_Chunk* c = lib_->loadWav(tune.file.c_str());
        decoded(tune.file, c, c ? std::string() : "can't play sound \"" + tune.asset + "\": " + Mix_GetError());
        return;
    }
    decoders_.emplace_back([this, tune] {
        // One at a time: the decoders of the sound library are not all safe to open side by side.
        static std::mutex oneAtATime;
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW); // the first frames come first
        Mix_Chunk* c = nullptr;
        std::string error;
        {
            std::lock_guard decoding(oneAtATime);
            c = lib_->loadWav(tune.file.c_str());
            if (!c) error = Mix_GetError();
        }
        decoded(tune.file, c, c ? std::string() : "can't play sound \"" + tune.asset + "\": " + error);
    });
}

void MixerAudio::decoded(const std::string& file, Mix_Chunk* c, std::string failure) {
    std::lock_guard lock(mutex_);
    if (!failure.empty()) failures_.push_back(std::move(failure));
    chunks_[file] = c;
    decoding_.erase(file);
    if (!c) return;
    for (auto& [id, v] : voices_)
        if (v.file == file && !v.started) play(v, c);
    freeUnplayed(file); // asked for and stopped again while it was decoded
}

void MixerAudio::freeUnplayed(const std::string& file) {
    // A tune is megabytes of samples: let it go once no voice plays it (the menu's tune while a
    // level runs).
    if (std::any_of(voices_.begin(), voices_.end(), [&](auto& v) { return v.second.file == file; })) return;
    auto c = chunks_.find(file);
    if (c == chunks_.end()) return;
    if (c->second) lib_->freeChunk(c->second);
    chunks_.erase(c);
}

void MixerAudio::stopMusic(int voice) {
    reportFailures();
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.started) lib_->haltChannel(it->second.channel);
    std::string file = it->second.file;
    voices_.erase(it);
    freeUnplayed(file);
}

void MixerAudio::setMusicVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.started)
        lib_->volume(it->second.channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerAudio::musicPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    if (!it->second.started) return decoding_.contains(it->second.file); // starts when it is decoded
    return lib_->playing(it->second.channel) != 0;
}

bool MixerAudio::musicStarted(int voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.started;
}

} // namespace engine
