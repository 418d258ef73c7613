// The sound tool's recipe reader, renderer and WAV codec.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sfxgen/recipe.hpp"
#include "sfxgen/wav.hpp"

namespace {

// Returns the message of the RecipeError raised by parsing, or a marker text if parsing succeeds.
// A recipe that is wrongly accepted thus fails the comparison in the table test and prints the
// marker. Other exception types pass through and fail the test themselves.
std::string error_of(const std::string& text) {
    try {
        sfxgen::parse_recipe(text, "r.json");
    } catch (const sfxgen::RecipeError& e) {
        return e.what();
    }
    return "(no error)";
}

// A tune of one sine instrument; `patterns` and `order` fill in the rest.
std::string tune(const std::string& patterns, const std::string& channels) {
    // At 120 bpm with two rows a beat, a row lasts 60 / 120 / 2 = 0.25 s. The 0.4 s release is
    // longer than a row, which the wrap-around test below depends on.
    return R"({"bpm": 120, "rowsPerBeat": 2, "instruments": {"a": {"wave": "sine",
              "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.4}}},
              "patterns": )" +
           patterns + R"(, "channels": )" + channels + "}";
}

} // namespace

// A case holds one mistake and the text its error must contain. The last one shows that a pattern
// is read in the light of the channel playing it: "k ." is fine for the kit channel, which maps k
// to an instrument, but fails for the second channel, where k would have to be a note.
TEST(SfxgenRecipe, ErrorsNameTheFileThePlaceAndWhatWasExpected) {
    const std::string ok = R"({"wave": "sine"})";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"duration": })", "r.json: byte 13: not valid JSON"},
        {R"({"duration": 1})", "r.json: /: expected \"layers\" (an effect) or \"channels\" (a tune)"},
        {R"({"duration": 0.2, "layers": [{"wave": "sqare"}]})",
         "r.json: /layers/0/wave: expected square, saw"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "gian": 1}]})",
         "r.json: /layers/0/gian: unknown key"},
        {R"({"duration": 0, "layers": [)" + ok + "]}",
         "r.json: /duration: expected a number from 0.01 to 30"},
        {R"({"duration": 0.2, "ship": "mp3", "layers": [)" + ok + "]}", "r.json: /ship: expected \"wav\" or \"ogg\""},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "note": "H4"}]})",
         "r.json: /layers/0/note: expected a note"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "lowpass": {"cutoff": 1e6}}]})",
         "r.json: /layers/0/lowpass/cutoff: expected a number from 10 to 22050"},
        {tune(R"({"p": "C4 H4"})", R"([{"instrument": "a", "order": ["p"]}])"),
         "r.json: /patterns/p (row 2, \"H4\"): expected a note"},
        {tune(R"({"p": "- C4"})", R"([{"instrument": "a", "order": ["p"]}])"),
         "r.json: /patterns/p (row 1, \"-\"): \"-\" holds a note, but no note sounds here"},
        {tune(R"({"p": "C4:mjr"})", R"([{"instrument": "a", "order": ["p"]}])"), "unknown chord"},
        {tune(R"({"p": "C4"})", R"([{"instrument": "a", "order": ["q"]}])"),
         "r.json: /channels/0/order/0: no pattern named \"q\""},
        {tune(R"({"p": "C4"})", R"([{"instrument": "a", "order": ["p*0"]}])"),
         "r.json: /channels/0/order/0: expected a repeat count"},
        {tune(R"({"p": "C4"})", R"([{"instrument": "b", "order": ["p"]}])"),
         "r.json: /channels/0/instrument: no instrument named \"b\""},
        {tune(R"({"p": "C4 . . .", "q": "C4 ."})",
              R"([{"instrument": "a", "order": ["p"]}, {"instrument": "a", "order": ["q"]}])"),
         "r.json: /channels/1/order: channel is 2 rows long, the first channel 4"},
        {tune(R"({"p": "k ."})",
              R"([{"kit": {"k": "a"}, "order": ["p"]}, {"instrument": "a", "order": ["p"]}])"),
         "r.json: /patterns/p (row 1, \"k\"): expected a note"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The match is on a substring, so a case can leave out the tail of a long message, such as
        // the full list of wave names, or the place, as the chord case does.
        EXPECT_NE(error_of(c.text).find(c.message), std::string::npos) << error_of(c.text);
    }
}

// The numbers follow 12 * (octave + 1) + semitone, with octaves starting at C: F#3 is 12 * 4 + 6 =
// 54 and Bb5 is 12 * 6 + 10 = 82. B-1 is 11, just below C0, and shows that the minus sign belongs
// to the octave.
TEST(SfxgenRecipe, NoteNames) {
    const struct {
        const char* name;
        int midi; // -1: not a note
    } cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"C-1", 0},  {"B-1", 11},
                 {"H4", -1}, {"C", -1},  {"C#", -1},  {"c4", -1},  {"C10", -1}, {"C4x", -1}};
    for (const auto& c : cases) {
        int midi = -1;
        const bool ok = sfxgen::parse_note(c.name, midi);
        EXPECT_EQ(ok, c.midi >= 0) << c.name;
        // The output number is compared for accepted names alone; nothing is required of it after
        // a refusal.
        if (ok) {
            EXPECT_EQ(midi, c.midi) << c.name;
        }
    }
}

TEST(SfxgenRender, ANoteRingingPastTheEndOfATuneSoundsAtItsStart) {
    // Four rows at 120 bpm, two rows a beat: exactly one second. The only note starts on the last row
    // and its release runs over the end.
    const auto recipe = sfxgen::parse_recipe(
        tune(R"({"p": ". . . A4"})", R"([{"instrument": "a", "order": ["p"]}])"), "r.json");
    const sfxgen::Pcm pcm = sfxgen::render_recipe(recipe);
    // Four rows of 0.25 s at 44100 frames a second give 44100 frames, so the release does not
    // lengthen the tune.
    ASSERT_EQ(pcm.frames(), 44100u);
    ASSERT_EQ(pcm.channels, 2);
    // Samples are interleaved, so index 2 * frame is the left channel. Widening to int before abs
    // keeps -32768 in range.
    auto at = [&](std::size_t frame) { return std::abs(int{pcm.samples[2 * frame]}); };
    int startLevel = 0, middleLevel = 0;
    // The note starts at row 3, frame 33075, and its 0.4 s release is 17640 frames long, so the
    // wrapped tail covers roughly the first 17640 frames. A window of 2000 frames holds about
    // twenty periods of A4, enough to meet a crest.
    for (std::size_t i = 0; i < 2000; ++i)
        startLevel = std::max(startLevel, at(i));
    // This window lies after the tail has ended and before the note begins at frame 33075, so it
    // should be close to silent.
    for (std::size_t i = 26000; i < 28000; ++i)
        middleLevel = std::max(middleLevel, at(i));
    EXPECT_GT(startLevel, 3000) << "the tail of the last note plays at the start";
    EXPECT_LT(middleLevel, 50) << "and has died away by the middle";
    // size() - 2 is the left sample of the last frame. A small step from there to the first left
    // sample means the loop joins without a click.
    EXPECT_LT(std::abs(pcm.samples[0] - pcm.samples[pcm.samples.size() - 2]), 1000);
}

TEST(SfxgenRender, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesTheNoise) {
    // A call parses and renders from scratch, so equal results for one seed also show that no
    // random state carries over from an earlier render.
    auto noise = [](int seed) {
        return sfxgen::render_recipe(
                   sfxgen::parse_recipe(R"({"duration": 0.1, "seed": )" + std::to_string(seed) +
                                            R"(, "layers": [{"wave": "noise", "freq": 44100}]})",
                                        "r.json"))
            .samples;
    };
    EXPECT_EQ(noise(1), noise(1));
    EXPECT_NE(noise(1), noise(2));
}

TEST(SfxgenWav, RoundTripsAndRejectsDamagedFiles) {
    sfxgen::Pcm pcm;
    pcm.channels = 2;
    // Three stereo frames: zero, the smallest steps either way, both ends of the symmetric range,
    // and a value whose two bytes differ, so that swapped bytes would show.
    pcm.samples = {0, 1, -1, 32767, -32767, 1234};
    const auto bytes = sfxgen::encode_wav(pcm);
    // The header takes 44 bytes, and six samples of two bytes take 12.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    const sfxgen::Pcm back = sfxgen::decode_wav(bytes);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 44100);
    EXPECT_EQ(back.samples, pcm.samples);

    // The bytes are taken by value and the damaged versions are separate copies, so each failure
    // below has a single cause.
    auto fails = [](std::vector<std::uint8_t> b) {
        try {
            sfxgen::decode_wav(b);
        } catch (const sfxgen::WavError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    auto truncated = bytes;
    // One byte short, the file no longer agrees with the RIFF size stored at byte 4, which is the
    // place the error names.
    truncated.pop_back();
    EXPECT_NE(fails(truncated).find("byte 4"), std::string::npos) << fails(truncated);
    auto eightBit = bytes;
    eightBit[34] = 8; // bits per sample
    // The error points at byte 20, where the format fields begin, although the changed byte is 34.
    EXPECT_NE(fails(eightBit).find("byte 20: expected 16-bit PCM"), std::string::npos) << fails(eightBit);
    auto longData = bytes;
    // This is the low byte of a little-endian size: it goes from 12 to 200 while 12 bytes of
    // samples are present.
    longData[40] = 200; // data size beyond the end of the file
    EXPECT_NE(fails(longData).find("file ends inside data chunk"), std::string::npos) << fails(longData);
}

TEST(SfxgenRender, AClippingMixIsLevelledBelowFullScale) {
    // Three loud layers on top of each other would pass full scale; the effect is levelled to its peak.
    const auto pcm = sfxgen::render_recipe(sfxgen::parse_recipe(
        R"({"duration": 0.2, "peak": 0.9, "layers": [{"wave": "square", "gain": 4}, {"wave": "square", "gain": 4},
            {"wave": "saw", "gain": 4}]})",
        "r.json"));
    int peak = 0;
    for (auto s : pcm.samples)
        peak = std::max(peak, std::abs(int{s}));
    // The target is 0.9 * 32767 = 29490.3, and the tolerance of 2 leaves room for rounding to
    // whole samples.
    EXPECT_NEAR(peak, 0.9 * 32767, 2);
}
