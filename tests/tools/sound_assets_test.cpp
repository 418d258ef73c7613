// Checks the WAV files the build synthesised from assets/sounds/ (the short effects as shipped, the tunes
// and long effects before they are encoded as Ogg): they are well formed, as long as their recipes say, deterministic, unclipped,
// loop cleanly, and sound like what they are named after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sfxgen/recipe.hpp"
#include "sfxgen/wav.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kRecipes = fs::path(BRINDLECOVE_SOURCE_ASSETS) / "sounds";
const fs::path kSounds = fs::path(BRINDLECOVE_BUILD_ASSETS) / "sounds";
const fs::path kSynthesised = fs::path(BRINDLECOVE_SYNTHESISED_SOUNDS);

// One clip per field of the audio manager's clip record, and a tune per level theme and the menus.
const std::vector<std::string> kEffects{"playerJump",     "coinPickup",  "heartPickup", "fireSpells",
                                        "enemyExplosion", "breakCrates", "waterSplash", "collectSpells",
                                        "bookFound",      "enemyHit",    "playerDied",  "playerHurt",
                                        "levelcleared"};
const std::vector<std::string> kTunes{"meadow", "cave", "winter", "menu"};

struct Sound {
    std::string name;
    fs::path recipe;
    fs::path wav;     // as synthesised
    fs::path shipped; // what the game reads
    bool tune;
};

bool shipsAsOgg(const fs::path& recipe) {
    std::ifstream in(recipe);
    return nlohmann::json::parse(in).value("ship", "wav") == "ogg";
}

std::vector<Sound> all_sounds() {
    std::vector<Sound> out;
    for (const auto& n : kEffects) {
        const fs::path recipe = kRecipes / "effects" / (n + ".json");
        if (shipsAsOgg(recipe))
            out.push_back({n, recipe, kSynthesised / "effects" / (n + ".wav"), kSounds / (n + ".ogg"), false});
        else
            out.push_back({n, recipe, kSounds / (n + ".wav"), kSounds / (n + ".wav"), false});
    }
    for (const auto& n : kTunes)
        out.push_back({n, kRecipes / "music" / (n + ".json"), kSynthesised / "music" / (n + ".wav"),
                       kSounds / "music" / (n + ".ogg"), true});
    return out;
}

std::vector<double> channel(const sfxgen::Pcm& pcm, int c) {
    std::vector<double> out;
    for (std::size_t i = static_cast<std::size_t>(c); i < pcm.samples.size();
         i += static_cast<std::size_t>(pcm.channels))
        out.push_back(pcm.samples[i] / 32767.0);
    return out;
}

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const auto w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power spectrum averaged over Hann-windowed frames of 2048 samples.
struct Spectrum {
    std::vector<double> power;
    double hz_per_bin = 0;

    double centroid() const {
        double num = 0, den = 0;
        for (std::size_t k = 1; k < power.size(); ++k)
            num += k * hz_per_bin * power[k], den += power[k];
        return num / den;
    }
    // Geometric over arithmetic mean of the power, 100 Hz to 10 kHz: near 0 for tones, larger for noise.
    double flatness() const {
        double logSum = 0, sum = 0;
        int n = 0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            const double f = k * hz_per_bin;
            if (f < 100 || f > 10000) continue;
            logSum += std::log(power[k] + 1e-20), sum += power[k], ++n;
        }
        return std::exp(logSum / n) / (sum / n);
    }
};

Spectrum spectrum(const std::vector<double>& x) {
    constexpr std::size_t N = 2048;
    Spectrum s;
    s.power.assign(N / 2, 0);
    s.hz_per_bin = sfxgen::kSampleRate / static_cast<double>(N);
    for (std::size_t at = 0; at + N <= x.size(); at += N / 2) {
        std::vector<std::complex<double>> frame(N);
        for (std::size_t i = 0; i < N; ++i)
            frame[i] =
                x[at + i] * 0.5 * (1 - std::cos(2 * std::numbers::pi * static_cast<double>(i) / (N - 1)));
        fft(frame);
        for (std::size_t k = 0; k < N / 2; ++k)
            s.power[k] += std::norm(frame[k]);
    }
    return s;
}

} // namespace

TEST(SoundAssets, EveryFileIsValidAsLongAsItsRecipeAndUnclipped) {
    for (const Sound& s : all_sounds()) {
        SCOPED_TRACE(s.wav.string());
        const auto recipe = sfxgen::load_recipe(s.recipe);
        const sfxgen::Pcm pcm = sfxgen::read_wav(s.wav);
        EXPECT_EQ(pcm.sampleRate, 44100);
        EXPECT_EQ(pcm.channels, s.tune ? 2 : 1);
        EXPECT_EQ(pcm.frames(), sfxgen::recipe_frames(recipe));
        EXPECT_TRUE(fs::exists(s.shipped)) << "the game reads " << s.shipped;

        // The synthesiser levels each sound below full scale; a sample at the rail means it clipped.
        const auto peak = std::ranges::max(pcm.samples, {}, [](std::int16_t v) { return std::abs(int{v}); });
        EXPECT_LT(std::abs(int{peak}), 32767);
        if (s.tune) {
            const double seconds = static_cast<double>(pcm.frames()) / pcm.sampleRate;
            EXPECT_GE(seconds, 20);
            EXPECT_LE(seconds, 40);
            EXPECT_LE(std::abs(int{peak}), 32767 / 2) << "music leaves headroom for the effects";
        } else {
            // Effects start and end at rest, so they do not click.
            EXPECT_LE(std::abs(int{pcm.samples.front()}), 300);
            EXPECT_LE(std::abs(int{pcm.samples.back()}), 300);
        }
    }
}

TEST(SoundAssets, TunesJoinEndToStartWithoutAClick) {
    for (const std::string& name : kTunes) {
        SCOPED_TRACE(name);
        const sfxgen::Pcm pcm = sfxgen::read_wav(kSynthesised / "music" / (name + ".wav"));
        for (int c = 0; c < 2; ++c) {
            const auto x = channel(pcm, c);
            // The step across the join must be no bigger than the ordinary steps inside the tune.
            std::vector<double> steps;
            for (std::size_t i = 1; i < x.size(); ++i)
                steps.push_back(std::abs(x[i] - x[i - 1]));
            std::ranges::nth_element(steps,
                                     steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100));
            const double p99 = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(x.front() - x.back()), p99) << "channel " << c;
        }
    }
}

TEST(SoundAssets, FilesMatchAFreshRenderByteForByte) {
    // All effects and one tune: enough to show the output does not depend on the run.
    auto sounds = all_sounds();
    std::erase_if(sounds, [](const Sound& s) { return s.tune && s.name != "meadow"; });
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.wav.string());
        const auto fresh = sfxgen::encode_wav(sfxgen::render_recipe(sfxgen::load_recipe(s.recipe)));
        const auto built = sfxgen::encode_wav(sfxgen::read_wav(s.wav));
        EXPECT_TRUE(fresh == built);
    }
}

TEST(SoundAssets, EffectsSoundLikeTheirNames) {
    std::map<std::string, std::vector<double>> x;
    std::map<std::string, Spectrum> spectra;
    for (const Sound& s : all_sounds()) {
        if (s.tune) continue;
        x[s.name] = channel(sfxgen::read_wav(s.wav), 0);
        spectra[s.name] = spectrum(x[s.name]);
    }
    // The coin chime is bright; the stomp is a low thud.
    EXPECT_GT(spectra["coinPickup"].centroid(), 1500);
    EXPECT_LT(spectra["enemyHit"].centroid(), 800);
    // Crate, explosion and splash are noise; the chimes and jingles are tones.
    for (const char* noisy : {"breakCrates", "enemyExplosion", "waterSplash"})
        for (const char* tonal : {"coinPickup", "heartPickup", "bookFound", "levelcleared"})
            EXPECT_GT(spectra[noisy].flatness(), 10 * spectra[tonal].flatness()) << noisy << " vs " << tonal;
    // The jump plays all the time, so it is the softest effect.
    auto peak = [&](const std::string& n) {
        return std::ranges::max(x[n], {}, [](double v) { return std::abs(v); });
    };
    for (const std::string& n : kEffects) {
        if (n != "playerJump") {
            EXPECT_LT(std::abs(peak("playerJump")), 0.8 * std::abs(peak(n))) << n;
        }
    }
    // The jingles are longer than the quick feedback sounds.
    EXPECT_GT(x["levelcleared"].size(), 4 * x["coinPickup"].size());
    EXPECT_GT(x["playerDied"].size(), 4 * x["playerHurt"].size());
}
