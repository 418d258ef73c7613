#pragma once
// A sound asset: a WAV file, or Ogg Vorbis for the music (the build synthesises them into the
// generated assets' sounds/). In files a clip is its asset path, "sounds/coin_pickup.wav" or
// "sounds/music/meadow.ogg"; a missing or unreadable file fails the load of the file that names
// it, naming the asset.
#include <memory>
#include <string>

#include "platform/core/assets.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

struct AudioClipSource {
    std::string assetPath;
    std::string file;
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    float seconds = 0;
};

class AudioClip {
public:
    AudioClip() = default;
    // Throws std::runtime_error naming the asset when it is missing or not a PCM WAV file.
    static AudioClip load(const AssetPaths& assets, const std::string& assetPath);
    static AudioClip load(const std::string& assetPath); // the running engine's assets

    bool valid() const { return source_ != nullptr; }
    explicit operator bool() const { return valid(); }
    const std::string& path() const;
    float length() const { return source_ ? source_->seconds : 0.0f; } // seconds
    const AudioClipSource* source() const { return source_.get(); }
    bool operator==(const AudioClip& o) const { return source_ == o.source_; }

private:
    std::shared_ptr<const AudioClipSource> source_;
};

// Reads a WAV header: throws std::runtime_error naming the asset on anything else.
AudioClipSource readWavHeader(const std::string& file, const std::string& assetPath);
// The same from an Ogg Vorbis file: the format from its first header, the length from the
// granule position of its last page. Throws naming the asset when it is not one.
AudioClipSource readOggHeader(const std::string& file, const std::string& assetPath);

template <> struct FieldCodec<AudioClip> : NoRemap<AudioClip> {
    static void read(const json& j, AudioClip& v, LoadContext& c);
    static void write(const AudioClip& v, json& out);
};

} // namespace engine
