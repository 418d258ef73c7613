#pragma once
// Sound output. One-shot effects play at a world point from a temporary voice that ends with the
// clip; overlapping calls overlap. Spatialisation: no distance attenuation (full volume wherever
// the point is), and a gentle stereo pan by the point's horizontal offset from the main camera:
// pan = clamp(dx / half the view's width, -1, 1) x 0.35 (0 = centre; without a camera, centre).
// Music players (MusicPlayer) loop while their object is active.
//
// The backend is silent unless the windowed game installs the mixer; the silent one keeps a list
// of what was asked of it, for tests. Made on first use: engine.system<AudioSystem>().
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(const AudioClip& clip, float volume, float pan) = 0;
    // Returns a voice id (> 0), or 0 when it can't play.
    virtual int startMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stopMusic(int voice) = 0;
    virtual void setMusicVolume(int voice, float volume) = 0;
    virtual bool musicPlaying(int voice) const = 0;
};

// Plays nothing; remembers the latest requests (at most kRemembered of each kind, so that a long
// session without a mixer doesn't grow with every sound).
class SilentAudio : public AudioBackend {
public:
    static constexpr std::size_t kRemembered = 4096;
    struct Effect {
        std::string clip;
        float volume, pan;
    };
    void playEffect(const AudioClip& clip, float volume, float pan) override {
        remember(effects, {clip.path(), volume, pan});
    }
    int startMusic(const AudioClip& clip, float, bool) override {
        remember(music, clip.path());
        return ++last_;
    }
    void stopMusic(int voice) override { std::erase(playing_, voice); }
    void setMusicVolume(int, float) override {}
    bool musicPlaying(int voice) const override;
    std::vector<Effect> effects;
    std::vector<std::string> music; // every start, in order

private:
    friend class AudioSystem;
    // Drops the older half when full: one move per kRemembered / 2 requests.
    template <class T> static void remember(std::vector<T>& list, T item) {
        if (list.size() == kRemembered)
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kRemembered / 2));
        list.push_back(std::move(item));
    }
    int last_ = 0;
    std::vector<int> playing_;
};

class AudioSystem : public System {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}

    void setBackend(AudioBackend* backend); // nullptr: the silent one
    AudioBackend& backend() { return backend_ ? *backend_ : silent_; }
    SilentAudio& silent() { return silent_; }

    void playClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1.0f);
    float panFor(Vec3 position) const;

    // Master switches (the sound settings may use them): effects volume, music volume, 0..1.
    void setEffectsVolume(float v) { effectsVolume_ = v; }
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float v);
    float musicVolume() const { return musicVolume_; }

    // Music voices.
    int startMusic(const AudioClip& clip, float volume, bool loop);
    void stopMusic(int voice);
    bool musicPlaying(int voice) const;
    std::size_t musicVoices() const { return voices_.size(); }

private:
    struct Voice {
        int id;
        float volume;
    };
    Engine& engine_;
    AudioBackend* backend_ = nullptr;
    SilentAudio silent_;
    float effectsVolume_ = 1.0f, musicVolume_ = 1.0f;
    std::vector<Voice> voices_;
};

namespace audio {
// A clip played once at a world point at full volume (see AudioSystem for the spatialisation).
void playClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1.0f);
} // namespace audio

} // namespace engine
