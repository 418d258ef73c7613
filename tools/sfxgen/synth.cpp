/*
 * Renders a voice description into mono float samples and holds the passes run over whole buffers
 * afterwards. render_voice turns the partials into oscillators, then for each sample works out the
 * pitch, sums the oscillators and sends the sum through lowpass, highpass, drive and envelope, in
 * that order. Its only randomness comes from the seed argument, so equal arguments repeat the same
 * samples. The echo, scaling and DC passes change their buffer in place.
 */
#include "sfxgen/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquistGuard = 0.45 * kSampleRate;

// Softens the steps of square and saw waves so high notes do not alias into harsh tones.
double poly_blep(double t, double dt) {
    if (dt <= 0) return 0;
    // Rounds off the step at the wrap over one sample on either side: the correction is -1 at t =
    // 0 and approaches 1 as t nears 1. A saw then meets itself at 0 there, since -1 - (-1) = 0 and
    // 1 - 1 = 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// A zero attack or decay makes its comparison fail before the division. The decay is a squared
// curve: with sustain 0.7 it stands at 0.7 + 0.3 * 0.25 = 0.775 halfway.
double envelope_level(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        const double x = 1.0 - t / e.decay;
        return e.sustain + (1.0 - e.sustain) * x * x;
    }
    return e.sustain;
}

// The release starts from the level reached when the gate closed, so a gate shorter than the
// attack causes no jump: attack 0.1 and gate 0.05 fall from 0.5.
double envelope_at(const Envelope& e, double gate, double t) {
    if (t < gate) return envelope_level(e, t);
    const double level = envelope_level(e, gate);
    if (e.release <= 0) return 0;
    const double x = 1.0 - (t - gate) / e.release;
    return x > 0 ? level * x * x : 0;
}

// Topology-preserving state-variable filter: stable at any cutoff below Nyquist, even while sweeping.
class Svf {
  public:
    explicit Svf(const Filter& f)
        : f_(f), cutoff_(f.cutoff), k_(2.0 - 2.0 * std::clamp(f.resonance, 0.0, 0.95)) {
        per_sample_ = std::exp2(f.sweep / kSampleRate);
        fixed_ = f.sweep == 0;
        if (fixed_) set_coefficients();
    }
    bool on() const { return f_.cutoff > 0; }
    // Returns {low, high} and advances the sweep.
    std::pair<double, double> step(double x) {
        if (!fixed_) {
            set_coefficients();
            cutoff_ *= per_sample_;
        }
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // Both states must be updated after v1 and v2, which need their old values.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, x - k_ * v1 - v2};
    }

  private:
    void set_coefficients() {
        // The tangent below runs away towards half the sample rate, so the cutoff in use stops at
        // 19845 Hz while cutoff_ itself goes on sweeping.
        const double fc = std::clamp(cutoff_, 10.0, kNyquistGuard);
        const double g = std::tan(std::numbers::pi * fc / kSampleRate);
        a1 = 1.0 / (1.0 + g * (g + k_));
        a2 = g * a1;
        a3 = g * a2;
    }

    bool fixed_;
    double a1 = 0, a2 = 0, a3 = 0;
    Filter f_;
    double cutoff_;
    double k_;
    double per_sample_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

struct Osc {
    double ratio;
    double gain;
    double phase = 0;
    double held = 0; // noise value
};

} // namespace

// Scrambling b before the xor keeps small neighbouring values, such as chord indexes, from giving
// near-identical states.
std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b) {
    Rng r(a ^ (b * 0xD1B54A32D192ED03ull + 0x8CB92BA72F3D8DD7ull));
    return r.next();
}

double note_frequency(int midiNote) {
    return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

std::vector<float> render_voice(const Voice& v, double gate, std::uint64_t seed) {
    const double length = gate + std::max(0.0, v.envelope.release);
    const auto n = static_cast<std::size_t>(std::ceil(length * kSampleRate));
    std::vector<float> out(n);
    Rng rng(seed);

    std::vector<Osc> oscs;
    double totalGain = 0;
    static const std::vector<std::pair<double, double>> kFundamental{{1.0, 1.0}};
    for (auto [ratio, gain] : v.partials.empty() ? kFundamental : v.partials) {
        if (v.detune > 0 && v.wave != Wave::Noise) {
            // Half the cents go each way: a detune of 10 puts one twin 5 cents up and the other 5
            // down, each at half gain.
            const double spread = std::exp2(v.detune / 2400.0);
            oscs.push_back({ratio * spread, gain * 0.5});
            oscs.push_back({ratio / spread, gain * 0.5});
            oscs.back().phase = 0.37; // twins start apart so they do not cancel at the onset
        } else {
            oscs.push_back({ratio, gain});
        }
        totalGain += std::abs(gain);
        if (v.wave == Wave::Noise) break; // one noise source is enough
    }
    for (auto& o : oscs) {
        // Dividing by the summed magnitudes keeps the mix within range whatever the number of
        // partials: gains 1 and 0.5 become 0.667 and 0.333. The floor covers gains that are all
        // zero.
        o.gain /= std::max(totalGain, 1e-9);
        o.held = rng.bipolar();
    }

    Svf lowpass(v.lowpass);
    Svf highpass(v.highpass);
    // Scales the driven signal so that an input of 1 still comes out as 1.
    const double driveNorm = v.drive > 0 ? 1.0 / std::tanh(1.0 + v.drive) : 1.0;

    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Only slide and arpeggio follow tp; vibrato, duty and envelope run on t and ignore the
        // restart.
        const double tp = v.repeat > 0 ? std::fmod(t, v.repeat) : t;
        double f = v.freq * std::exp2(v.slide * tp + 0.5 * v.slideAccel * tp * tp);
        if (!v.arp.empty() && v.arpInterval > 0) {
            auto step = static_cast<std::size_t>(tp / v.arpInterval);
            step = v.arpLoop ? step % v.arp.size() : std::min(step, v.arp.size() - 1);
            f *= std::exp2(v.arp[step] / 12.0);
        }
        if (v.vibratoDepth > 0 && t >= v.vibratoDelay)
            f *= std::exp2(v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * (t - v.vibratoDelay)));
        f = std::clamp(f, v.minFreq, v.maxFreq);
        const double duty = std::clamp(v.duty + v.dutySweep * t, 0.05, 0.95);

        double s = 0;
        for (auto& o : oscs) {
            const double of = f * o.ratio;
            // A partial too high to play is dropped for this sample and its phase waits, so it
            // resumes if the pitch falls.
            if (v.wave != Wave::Noise && of > kNyquistGuard) continue;
            const double dt = std::min(of / kSampleRate, 1.0);
            const double p = o.phase;
            double x = 0;
            switch (v.wave) {
            case Wave::Sine:
                x = std::sin(kTwoPi * p);
                break;
            case Wave::Triangle:
                x = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
                break;
            case Wave::Saw:
                x = 2 * p - 1 - poly_blep(p, dt);
                break;
            case Wave::Square:
                x = (p < duty ? 1.0 : -1.0) + poly_blep(p, dt) -
                    poly_blep(std::fmod(p + 1.0 - duty, 1.0), dt);
                break;
            case Wave::Noise:
                x = o.held;
                break;
            }
            s += x * o.gain;
            o.phase += dt;
            if (o.phase >= 1.0) {
                o.phase -= std::floor(o.phase);
                if (v.wave == Wave::Noise) o.held = rng.bipolar();
            }
        }

        if (lowpass.on()) s = lowpass.step(s).first;
        if (highpass.on()) s = highpass.step(s).second;
        // Drive comes before the envelope, so the amount of saturation does not fade with the
        // note.
        if (v.drive > 0) s = std::tanh(s * (1.0 + v.drive)) * driveNorm;
        out[i] = static_cast<float>(s * envelope_at(v.envelope, gate, t) * v.gain);
    }
    return out;
}

void add_echo(std::vector<float>& out, const std::vector<float>& send, int channels, const Echo& echo) {
    if (echo.delay <= 0 || echo.mix <= 0 || send.size() != out.size()) return;
    const auto d = static_cast<std::size_t>(std::lround(echo.delay * kSampleRate));
    const auto frames = out.size() / static_cast<std::size_t>(channels);
    // A delay of no frames would read the line before it is written, and one as long as the buffer
    // would add nothing.
    if (d == 0 || d >= frames) return;
    // line[c][i] = send + feedback * line[other side][i - d]; in mono the other side is the same channel.
    std::vector<float> line(out.size(), 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const int from = channels == 2 ? 1 - c : c;
            const std::size_t k = i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c);
            const float back =
                i >= d ? line[(i - d) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(from)]
                       : 0.0f;
            // With feedback 0.3 and mix 0.3, a left impulse of 1 adds 0.3 on the right after d
            // frames and 0.09 on the left after 2d.
            line[k] = send[k] + static_cast<float>(echo.feedback) * back;
            out[k] += static_cast<float>(echo.mix) * back;
        }
    }
}

bool normalize(std::vector<float>& x, double peak) {
    float m = 0;
    for (float s : x)
        m = std::max(m, std::abs(s));
    if (m < 1e-9f) return false;
    const auto k = static_cast<float>(peak / m);
    for (float& s : x)
        s *= k;
    return true;
}

void block_dc(std::vector<float>& x, int channels) {
    const double r = 1.0 - kTwoPi * 20.0 / kSampleRate;
    for (int c = 0; c < channels; ++c) {
        double xPrev = 0, yPrev = 0;
        for (std::size_t k = static_cast<std::size_t>(c); k < x.size();
             k += static_cast<std::size_t>(channels)) {
            const double y = x[k] - xPrev + r * yPrev;
            // Saved before x[k] is overwritten, because the next step needs the unfiltered input.
            xPrev = x[k];
            yPrev = y;
            x[k] = static_cast<float>(y);
        }
    }
}

} // namespace sfxgen
