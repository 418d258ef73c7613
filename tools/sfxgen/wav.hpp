#pragma once
// 16-bit PCM WAV files: the only audio format the sound tool writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

namespace sfxgen {

struct Pcm {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples; // interleaved

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

struct WavError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Float samples in [-1, 1] to 16-bit; values beyond full scale are clamped.
Pcm to_pcm(const std::vector<float>& interleaved, int channels, int sampleRate);

std::vector<std::uint8_t> encode_wav(const Pcm& pcm);
// Accepts only what encode_wav writes (PCM, 16 bit), skipping unknown chunks; throws WavError naming the
// byte offset of the fault.
Pcm decode_wav(std::span<const std::uint8_t> bytes);

// Writes through a temporary file and a rename, so a failed run never leaves half a file behind.
void write_wav(const std::filesystem::path& path, const Pcm& pcm);
Pcm read_wav(const std::filesystem::path& path);

} // namespace sfxgen
