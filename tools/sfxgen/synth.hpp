#pragma once
// One synthesised voice: an oscillator with pitch movement, an envelope and filters. Effects layer a few
// voices; tunes play one voice per note.
#include <cstdint>
#include <utility>
#include <vector>

namespace sfxgen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// Small deterministic generator: the same seed gives the same noise on every machine and run.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0; }

  private:
    std::uint64_t state_;
};

std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b);

struct Envelope {
    double attack = 0.005; // s, linear rise to 1
    double decay = 0.05;   // s, fall to sustain
    double sustain = 0.7;  // level
    double hold = 0.1;     // s at sustain level (effects; tunes derive it from the note length)
    double release = 0.1;  // s, fall to 0 after the gate closes
};

struct Filter {
    double cutoff = 0;    // Hz; 0 = off
    double sweep = 0;     // octaves per second
    double resonance = 0; // 0..0.95
};

struct Voice {
    Wave wave = Wave::Square;
    double freq = 440;     // Hz; for noise, the rate at which new random values are drawn
    double duty = 0.5;     // square only
    double dutySweep = 0;  // per second
    double slide = 0;      // octaves per second
    double slideAccel = 0; // octaves per second squared
    double minFreq = 20;
    double maxFreq = 20000;
    double vibratoDepth = 0; // semitones
    double vibratoRate = 0;  // Hz
    double vibratoDelay = 0; // s
    std::vector<double> arp; // semitone offsets, stepped every arpInterval
    double arpInterval = 0.05;
    bool arpLoop = false;
    double repeat = 0;                               // s; restarts pitch movement and arpeggio (0 = never)
    std::vector<std::pair<double, double>> partials; // frequency ratio, gain; empty = the fundamental alone
    double detune = 0;                               // cents; > 0 adds a detuned twin
    Envelope envelope;
    Filter lowpass;
    Filter highpass;
    double drive = 0; // soft saturation amount; 0 = clean
    double gain = 1;
};

// Renders a voice whose gate stays open for `gate` seconds, followed by its release.
std::vector<float> render_voice(const Voice& voice, double gate, std::uint64_t seed);

// Gate of a one-shot voice: attack, decay and hold.
inline double natural_gate(const Voice& v) {
    return v.envelope.attack + v.envelope.decay + v.envelope.hold;
}

// Feedback delay; in stereo each echo crosses to the other side.
struct Echo {
    double delay = 0; // s; 0 = off
    double feedback = 0.3;
    double mix = 0.3;
};
// Adds the echoes of `send` to `out` (both interleaved, the same length).
void add_echo(std::vector<float>& out, const std::vector<float>& send, int channels, const Echo& echo);

// Scales so the largest magnitude equals `peak`; returns false for silence.
bool normalize(std::vector<float>& samples, double peak);

// Removes DC (first-order high-pass near 20 Hz), per channel.
void block_dc(std::vector<float>& interleaved, int channels);

double note_frequency(int midiNote);

} // namespace sfxgen
