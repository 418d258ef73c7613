/*
 * Turns a JSON recipe into an Effect or a Tune and hands it to the matching renderer. parse_recipe
 * picks the kind by whether "layers" or "channels" is present, and the parsers below it read each
 * JSON object through an Obj, which checks types and ranges and records the keys read. An error is
 * thrown as a RecipeError with the file name and a JSON pointer to the spot. A tune is read in the
 * order instruments, patterns, channels, because each step looks up names gathered by the earlier
 * ones.
 */
#include "sfxgen/recipe.hpp"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sfxgen {
namespace {

using json = nlohmann::json;

// Escapes a key for use in a JSON pointer, one character at a time, so the tilde of an escape just
// written isn't escaped again: a/b~c becomes a~1b~0c.
std::string escape_pointer_token(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// A JSON object being read: remembers which keys were used, so a misspelt key is an error rather than
// a silently ignored setting.
class Obj {
  public:
    // Keeps references to the JSON value and the file name, so both must outlive the reader. The
    // pointer is its own copy.
    Obj(const json& j, std::string pointer, const std::string& file)
        : j_(j), ptr_(std::move(pointer)), file_(file) {
        if (!j_.is_object()) fail_here("expected an object");
    }

    // Builds the pointer for a message and doesn't count as reading the key.
    std::string at(const std::string& key) const { return ptr_ + "/" + escape_pointer_token(key); }
    const std::string& file() const { return file_; }

    // The document root has an empty pointer, which is shown as "/" so that the message still
    // names a place.
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        throw RecipeError(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }
    [[noreturn]] void fail_here(const std::string& what) const { fail(ptr_, what); }

    // Doesn't mark the key as used: one that is tested but never read is still reported by done().
    bool has(const std::string& key) const { return j_.contains(key); }

    // The other readers go through here, so this is the one place where a key gets marked as used.
    // The reference returned points into the parsed document.
    const json& raw(const std::string& key) {
        used_.insert(key);
        if (!j_.contains(key)) fail(at(key), "missing");
        return j_.at(key);
    }

    // The default is returned unchecked and may lie outside lo to hi; the range binds only a value
    // given in the recipe.
    double num(const std::string& key, double def, double lo, double hi) {
        if (!has(key)) return def;
        return req_num(key, lo, hi);
    }
    double req_num(const std::string& key, double lo, double hi) {
        const json& v = raw(key);
        if (!v.is_number()) fail(at(key), "expected a number");
        const double d = v.get<double>();
        // Written as a negated "in range" so that a NaN, for which both comparisons are false,
        // would be refused too.
        if (!(d >= lo && d <= hi)) {
            std::ostringstream msg;
            msg << "expected a number from " << lo << " to " << hi << ", got " << d;
            fail(at(key), msg.str());
        }
        return d;
    }
    bool flag(const std::string& key, bool def) {
        if (!has(key)) return def;
        const json& v = raw(key);
        if (!v.is_boolean()) fail(at(key), "expected true or false");
        return v.get<bool>();
    }
    std::string str(const std::string& key) {
        const json& v = raw(key);
        if (!v.is_string()) fail(at(key), "expected a string");
        return v.get<std::string>();
    }
    // Marks the key as used in this object, while the new reader starts with an empty set. It
    // needs a done() of its own, or misspelt keys inside it go unnoticed.
    Obj obj(const std::string& key) { return Obj(raw(key), at(key), file_); }

    // Every key must have been read; "description" is free text for people.
    void done() const {
        // Call it after the last read, since a key read later would count as unknown. It stops at
        // the first unread key.
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (it.key() == "description") continue;
            if (!used_.count(it.key())) fail(at(it.key()), "unknown key");
        }
    }

  private:
    const json& j_;
    std::string ptr_;
    const std::string& file_;
    std::set<std::string> used_;
};

// Semitones above the root, root included: C4:min7 stands for the MIDI notes 60, 63, 67 and 70.
// The text after the colon of a note is looked up here as it stands, case included.
const std::map<std::string, std::vector<int>>& chords() {
    static const std::map<std::string, std::vector<int>> table{
        {"maj", {0, 4, 7}},          {"min", {0, 3, 7}},  {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"min7", {0, 3, 7, 10}},     {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},          {"5", {0, 7}},       {"oct", {0, 12}},     {"add9", {0, 4, 7, 14}},
        {"min9", {0, 3, 7, 10, 14}},
    };
    return table;
}

Wave parse_wave(Obj& o, const std::string& key) {
    static const std::map<std::string, Wave> waves{{"square", Wave::Square},
                                                   {"saw", Wave::Saw},
                                                   {"triangle", Wave::Triangle},
                                                   {"sine", Wave::Sine},
                                                   {"noise", Wave::Noise}};
    const std::string name = o.str(key);
    auto it = waves.find(name);
    if (it == waves.end())
        o.fail(o.at(key), "expected square, saw, triangle, sine or noise, got \"" + name + "\"");
    return it->second;
}

// Takes the reader by value, so a caller can pass the temporary from obj() and this function can
// finish it with done(). The cutoff ends at 22050 Hz, half the sample rate.
Filter parse_filter(Obj o) {
    Filter f;
    f.cutoff = o.req_num("cutoff", 10, 22050);
    f.sweep = o.num("sweep", 0, -40, 40);
    f.resonance = o.num("resonance", 0, 0, 0.95);
    o.done();
    return f;
}

// The keys every voice has; `extra` reads the keys of the voice's context (layer or instrument).
template <class Extra> Voice parse_voice(Obj& o, Extra extra) {
    // The order matters at the end: extra must run before done(), so that its keys count as known.
    // A key from the other context is refused, for example "pan" on an effect's layer.
    Voice v;
    v.wave = parse_wave(o, "wave");
    if (o.has("note") && o.has("freq")) o.fail(o.at("freq"), "give either note or freq, not both");
    if (o.has("note")) {
        int midi = 0;
        const std::string name = o.str("note");
        // parse_note also returns false for a well-formed name outside MIDI 0 to 127, such as G#9,
        // which gives the same message.
        if (!parse_note(name, midi)) o.fail(o.at("note"), "expected a note name like C4, F#3 or Bb5");
        v.freq = note_frequency(midi);
    } else {
        v.freq = o.num("freq", 440, 1, 100000);
    }
    v.duty = o.num("duty", 0.5, 0.05, 0.95);
    v.dutySweep = o.num("dutySweep", 0, -10, 10);
    v.slide = o.num("slide", 0, -100, 100);
    v.slideAccel = o.num("slideAccel", 0, -1000, 1000);
    v.minFreq = o.num("minFreq", 20, 1, 100000);
    v.maxFreq = o.num("maxFreq", 20000, 1, 100000);
    // Compares the values after defaults are filled in, so a minFreq of 30000 given alone fails
    // against the default maxFreq of 20000. Equal bounds pass.
    if (v.minFreq > v.maxFreq) o.fail(o.at("minFreq"), "expected minFreq below maxFreq");
    if (o.has("vibrato")) {
        Obj vib = o.obj("vibrato");
        // Depth and rate have no default: a vibrato block without them is an error rather than a
        // vibrato that does nothing.
        v.vibratoDepth = vib.req_num("depth", 0, 24);
        v.vibratoRate = vib.req_num("rate", 0, 100);
        v.vibratoDelay = vib.num("delay", 0, 0, 30);
        vib.done();
    }
    if (o.has("arp")) {
        Obj arp = o.obj("arp");
        const json& steps = arp.raw("steps");
        if (!steps.is_array() || steps.empty())
            arp.fail(arp.at("steps"), "expected a list of semitone offsets");
        // Array items have no keys, so they are checked by hand and the index is added to the
        // pointer, as in /layers/0/arp/steps/2. Fractions of a semitone are allowed.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].is_number() || std::abs(steps[i].get<double>()) > 48)
                arp.fail(arp.at("steps") + "/" + std::to_string(i),
                         "expected a semitone offset from -48 to 48");
            v.arp.push_back(steps[i].get<double>());
        }
        v.arpInterval = arp.req_num("interval", 0.001, 10);
        v.arpLoop = arp.flag("loop", false);
        arp.done();
    }
    v.repeat = o.num("repeat", 0, 0, 30);
    if (o.has("partials")) {
        const json& parts = o.raw("partials");
        if (!parts.is_array() || parts.empty())
            o.fail(o.at("partials"), "expected a list of [ratio, gain] pairs");
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The shape and number tests come first and short-circuit: get<double>() throws an
            // error of its own, without file or pointer, on a value that isn't a number.
            const json& p = parts[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                !(p[0].get<double>() >= 0.01 && p[0].get<double>() <= 32) || std::abs(p[1].get<double>()) > 4)
                o.fail(o.at("partials") + "/" + std::to_string(i),
                       "expected [ratio, gain] with ratio from 0.01 to 32 and gain from -4 to 4");
            v.partials.emplace_back(p[0].get<double>(), p[1].get<double>());
        }
    }
    v.detune = o.num("detune", 0, 0, 100);
    if (o.has("envelope")) {
        Obj e = o.obj("envelope");
        // Passes the field's present value as the default, so a key left out keeps what Envelope
        // starts with.
        v.envelope.attack = e.num("attack", v.envelope.attack, 0, 30);
        v.envelope.decay = e.num("decay", v.envelope.decay, 0, 30);
        v.envelope.sustain = e.num("sustain", v.envelope.sustain, 0, 1);
        v.envelope.hold = e.num("hold", v.envelope.hold, 0, 30);
        v.envelope.release = e.num("release", v.envelope.release, 0, 30);
        e.done();
    }
    if (o.has("lowpass")) v.lowpass = parse_filter(o.obj("lowpass"));
    if (o.has("highpass")) v.highpass = parse_filter(o.obj("highpass"));
    v.drive = o.num("drive", 0, 0, 20);
    v.gain = o.num("gain", 1, 0, 4);
    extra(o);
    o.done();
    return v;
}

Echo parse_echo(Obj o) {
    Echo e;
    e.delay = o.req_num("delay", 0.001, 5);
    e.feedback = o.num("feedback", e.feedback, 0, 0.9);
    e.mix = o.num("mix", e.mix, 0, 1);
    o.done();
    return e;
}

std::uint64_t parse_seed(Obj& o) {
    // The upper limit is 2 to the power 53, up to which a double holds every whole number exactly.
    // A fraction is dropped: 2.7 gives seed 2.
    return static_cast<std::uint64_t>(o.num("seed", 1, 0, 9007199254740992.0));
}

// Reads the duration first, because it bounds the start of each layer further down.
Effect parse_effect(Obj& top) {
    Effect fx;
    fx.duration = top.req_num("duration", 0.01, 30);
    // How the build ships the sound (see tools/sfxgen/CMakeLists.txt): as synthesised, or encoded.
    if (top.has("ship")) {
        // The value is checked but not stored in the Effect. Reading it also marks the key as
        // used, without which done() would refuse it.
        const std::string ship = top.str("ship");
        if (ship != "wav" && ship != "ogg") top.fail(top.at("ship"), "expected \"wav\" or \"ogg\"");
    }
    fx.peak = top.num("peak", fx.peak, 0.05, 0.98);
    const std::uint64_t seed = parse_seed(top);
    if (top.has("echo")) fx.echo = parse_echo(top.obj("echo"));
    const json& layers = top.raw("layers");
    if (!layers.is_array() || layers.empty()) top.fail(top.at("layers"), "expected a list of voices");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // An array element has no key to pass to obj(), so its reader is built directly, with the
        // pointer put together by hand.
        Obj o(layers[i], top.at("layers") + "/" + std::to_string(i), top.file());
        Layer layer;
        // The seed depends on the layer's place in the list, so moving a layer can change how its
        // random parts sound.
        layer.seed = mix_seed(seed, i);
        layer.voice = parse_voice(o, [&](Obj& l) { layer.start = l.num("start", 0, 0, fx.duration); });
        fx.layers.push_back(std::move(layer));
    }
    top.done();
    return fx;
}

// Flattens a channel's order into one pattern name per playing: ["A*2", "B"] gives A, A, B. Names
// are checked against patterns here, so the caller can look them up without testing.
std::vector<std::string> expand_order(Obj& ch, const std::map<std::string, std::string>& patterns) {
    const json& order = ch.raw("order");
    if (!order.is_array() || order.empty()) ch.fail(ch.at("order"), "expected a list of pattern names");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string where = ch.at("order") + "/" + std::to_string(i);
        if (!order[i].is_string()) ch.fail(where, "expected a pattern name, optionally followed by *count");
        std::string name = order[i].get<std::string>();
        int count = 1;
        if (auto star = name.find('*'); star != std::string::npos) {
            const std::string n = name.substr(star + 1);
            // At most three digits get as far as stoi, so it can neither throw nor overflow. A
            // count of 0 passes the digit test and is caught by the comparison, where count is
            // also assigned.
            if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos ||
                (count = std::stoi(n)) < 1)
                ch.fail(where, "expected a repeat count from 1 to 999 after *");
            // The name ends at the first star, so a pattern with a star in its own name can't be
            // reached from an order.
            name.resize(star);
        }
        if (!patterns.count(name)) ch.fail(where, "no pattern named \"" + name + "\"");
        names.insert(names.end(), static_cast<std::size_t>(count), name);
    }
    return names;
}

// Splits at whitespace and drops bar lines, which are there for the reader: "C4 | - ." gives three
// rows. A bar line written against a note isn't dropped and fails later as a bad note.
std::vector<std::string> tokens_of(const std::string& pattern) {
    std::istringstream in(pattern);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        if (t != "|") out.push_back(t);
    return out;
}

Tune parse_tune(Obj& top) {
    Tune tune;
    tune.bpm = top.req_num("bpm", 20, 300);
    // The cast drops a fraction: 2.9 rows per beat becomes 2.
    tune.rowsPerBeat = static_cast<int>(top.num("rowsPerBeat", 2, 1, 16));
    tune.peak = top.num("peak", tune.peak, 0.05, 0.98);
    const std::uint64_t seed = parse_seed(top);
    if (top.has("echo")) tune.echo = parse_echo(top.obj("echo"));

    // Channels name instruments but notes store an index into tune.instruments, so nothing may
    // reorder that vector once the names are mapped.
    std::map<std::string, std::size_t> instrumentIndex;
    {
        // Two views of one object: insts tracks the keys and builds pointers for messages, while j
        // is what the loop walks over.
        Obj insts = top.obj("instruments");
        const json& j = top.raw("instruments");
        for (auto it = j.begin(); it != j.end(); ++it) {
            Obj o = insts.obj(it.key());
            Instrument inst;
            inst.voice = parse_voice(o, [&](Obj& i) {
                if (i.has("chord")) {
                    const std::string mode = i.str("chord");
                    if (mode != "arp" && mode != "stack")
                        i.fail(i.at("chord"), "expected \"arp\" or \"stack\"");
                    inst.stackChords = mode == "stack";
                }
                inst.oneShot = i.flag("oneShot", false);
                inst.pan = i.num("pan", 0, -1, 1);
            });
            // Taken before the push_back, when the size equals the index the new instrument is
            // about to get.
            instrumentIndex[it.key()] = tune.instruments.size();
            tune.instruments.push_back(std::move(inst));
        }
        insts.done();
    }

    std::map<std::string, std::string> patterns;
    {
        Obj pats = top.obj("patterns");
        const json& j = top.raw("patterns");
        // A pattern is a string of rows, or a list of such strings (one bar a line reads best).
        for (auto it = j.begin(); it != j.end(); ++it) {
            const json& p = pats.raw(it.key());
            std::string rows;
            if (p.is_string()) {
                rows = p.get<std::string>();
            } else if (p.is_array()) {
                for (std::size_t i = 0; i < p.size(); ++i) {
                    if (!p[i].is_string())
                        pats.fail(pats.at(it.key()) + "/" + std::to_string(i), "expected a string");
                    // The added space keeps the last row of one string apart from the first of the
                    // next: "C4 -" and "E4 -" would otherwise run together as "-E4".
                    rows += p[i].get<std::string>() + " ";
                }
            } else {
                pats.fail(pats.at(it.key()), "expected a string of rows or a list of them");
            }
            // Stored as text. The rows are examined when a channel plays the pattern, so a wrong
            // note in a pattern that no order names isn't reported.
            patterns[it.key()] = rows;
        }
        pats.done();
    }

    const json& channels = top.raw("channels");
    if (!channels.is_array() || channels.empty()) top.fail(top.at("channels"), "expected a list of channels");
    for (std::size_t c = 0; c < channels.size(); ++c) {
        Obj ch(channels[c], top.at("channels") + "/" + std::to_string(c), top.file());
        // The value isn't kept; reading it checks the type and makes the key known to done().
        if (ch.has("name")) ch.str("name");
        const double volume = ch.num("volume", 1, 0, 4);
        const double pan = ch.num("pan", 0, -1, 1);
        const double echo = ch.num("echo", 0, 0, 1);
        const int transpose = static_cast<int>(ch.num("transpose", 0, -48, 48));

        bool kitChannel = ch.has("kit");
        // Equal flags mean that both keys are present or neither is, and either case is an error.
        if (kitChannel == ch.has("instrument")) ch.fail_here("expected either \"instrument\" or \"kit\"");
        std::size_t instrument = 0;
        std::map<std::string, std::size_t> kit;
        auto lookup = [&](const std::string& name, const std::string& where) {
            auto it = instrumentIndex.find(name);
            if (it == instrumentIndex.end()) ch.fail(where, "no instrument named \"" + name + "\"");
            return it->second;
        };
        if (kitChannel) {
            Obj k = ch.obj("kit");
            const json& j = ch.raw("kit");
            for (auto it = j.begin(); it != j.end(); ++it) {
                // In a pattern these three mean hold, rest and bar line, so a drum with such a
                // name could never be struck.
                if (it.key() == "-" || it.key() == "." || it.key() == "|")
                    k.fail(k.at(it.key()), "\"-\", \".\" and \"|\" cannot name drums");
                kit[it.key()] = lookup(k.str(it.key()), k.at(it.key()));
            }
            k.done();
        } else {
            instrument = lookup(ch.str("instrument"), ch.at("instrument"));
        }

        // Counts on through all patterns of the order, so note.row is the position in the whole
        // tune and not within a pattern.
        std::size_t row = 0;
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        // Declared outside the pattern loop on purpose: a "-" at the start of a pattern goes on
        // holding the last note of the one before.
        std::size_t open = kNone; // the note that "-" extends
        for (const std::string& name : expand_order(ch, patterns)) {
            const std::string where = "/patterns/" + escape_pointer_token(name);
            const auto tokens = tokens_of(patterns.at(name));
            if (tokens.empty()) ch.fail(where, "pattern has no rows");
            for (std::size_t t = 0; t < tokens.size(); ++t, ++row) {
                const std::string& tok = tokens[t];
                const std::string tokWhere = where + " (row " + std::to_string(t + 1) + ", \"" + tok + "\")";
                if (tok == "-") {
                    // Drums aren't extended; here "-" just takes up a row, as "." does. The loop
                    // header still advances the row on continue.
                    if (kitChannel) continue;
                    if (open == kNone) ch.fail(tokWhere, "\"-\" holds a note, but no note sounds here");
                    // Each "-" lengthens the open note by one row, so "C4 - -" adds two rows to
                    // the note.
                    ++tune.notes[open].rows;
                    continue;
                }
                // Any token other than "-" ends the held note, so a "-" right after a rest is an
                // error.
                open = kNone;
                if (tok == ".") continue;
                TuneNote note;
                note.row = row;
                note.volume = volume;
                note.pan = pan;
                note.echo = echo;
                // Mixes in the channel and then the row, so the seed is tied to where the note
                // stands in the tune. Moving a note can change its random parts.
                note.seed = mix_seed(mix_seed(seed, c), row);
                if (kitChannel) {
                    auto it = kit.find(tok);
                    if (it == kit.end()) ch.fail(tokWhere, "not a drum of this channel's kit");
                    // A drum token is a kit name and not a pitch, so midi and chord keep their
                    // defaults and transpose isn't applied.
                    note.instrument = it->second;
                    note.ownPitch = true;
                } else {
                    note.instrument = instrument;
                    std::string noteName = tok;
                    // Splits "C4:min7" at the first colon into the note name and the key for
                    // chords(). A note without a colon leaves the chord as it was.
                    if (auto colon = tok.find(':'); colon != std::string::npos) {
                        auto chord = chords().find(tok.substr(colon + 1));
                        if (chord == chords().end()) ch.fail(tokWhere, "unknown chord");
                        note.chord = chord->second;
                        noteName = tok.substr(0, colon);
                    }
                    if (!parse_note(noteName, note.midi))
                        ch.fail(tokWhere, "expected a note like C4 or F#3[:chord], \"-\" or \".\"");
                    // Shifts by whole semitones: C4 is 60, and a transpose of -12 makes it 48.
                    note.midi += transpose;
                }
                tune.notes.push_back(std::move(note));
                // An index rather than a pointer, since a later push_back may move the notes in
                // memory. For a drum channel it stays at kNone.
                if (!kitChannel) open = tune.notes.size() - 1;
            }
        }
        // The first channel sets the length of the tune and the others must match it exactly; a
        // part that ends early has to be filled up with "." rows.
        if (c == 0)
            tune.totalRows = row;
        else if (row != tune.totalRows)
            ch.fail(ch.at("order"), "channel is " + std::to_string(row) + " rows long, the first channel " +
                                        std::to_string(tune.totalRows));
        ch.done();
    }
    const double seconds = static_cast<double>(tune.totalRows) * tune.row_seconds();
    // Exactly 120 s still passes.
    if (seconds > 120) top.fail(top.at("channels"), "the tune is longer than 120 s");
    top.done();
    return tune;
}

} // namespace

// Reads a capital letter, an optional # or b, an optional minus and one digit. C4 gives (4 + 1) *
// 12 + 0 = 60, Bb5 gives 6 * 12 + 10 = 82, and C-1 is the lowest at 0. midi may have been written
// even when the result is false, so go by the return value.
bool parse_note(std::string_view s, int& midi) {
    // Indexed from the letter A but counted from C, where an octave begins; that is why A is 9 and
    // C is 0.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // The longest form is four characters, as in C#-1. At least two are needed, which also makes
    // reading s[1] valid.
    if (s.size() < 2 || s.size() > 4) return false;
    const char letter = s[0];
    if (letter < 'A' || letter > 'G') return false;
    int n = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (s[i] == '#')
        n += 1, ++i;
    else if (s[i] == 'b')
        n -= 1, ++i;
    bool negative = false;
    if (i < s.size() && s[i] == '-') negative = true, ++i;
    // Exactly one character must be left and it must be a digit. The length test comes first, so
    // for "C#", where i is already at the end, s[i] isn't read.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return false;
    const int octave = (negative ? -1 : 1) * (s[i] - '0');
    midi = (octave + 1) * 12 + n;
    return midi >= 0 && midi <= 127;
}

// Parses text already in memory; fileName is used for messages and nothing is opened. The readers
// refer to the local document, while the result holds its own copies and outlives it.
Recipe parse_recipe(std::string_view text, const std::string& fileName) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser counts from 1; report the 0-based offset like the WAV reader does.
        throw RecipeError(fileName + ": byte " + std::to_string(e.byte > 0 ? e.byte - 1 : 0) +
                          ": not valid JSON");
    }
    Obj top(j, "", fileName);
    const bool effect = top.has("layers");
    // Equal flags mean both keys or neither, so the kind of recipe would be unclear.
    if (effect == top.has("channels"))
        top.fail_here("expected \"layers\" (an effect) or \"channels\" (a tune)");
    if (effect) return parse_effect(top);
    return parse_tune(top);
}

Recipe load_recipe(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are, so the byte offset in an error matches the file on
    // any platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path.string() + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return parse_recipe(text.str(), path.string());
}

// Effects are rendered as one channel and tunes as two, and to_pcm must be told the matching
// number. A silent effect throws from render_effect.
Pcm render_recipe(const Recipe& recipe) {
    if (auto* fx = std::get_if<Effect>(&recipe)) return to_pcm(render_effect(*fx), 1, kSampleRate);
    return to_pcm(render_tune(std::get<Tune>(recipe)), 2, kSampleRate);
}

// Gives the length without rendering anything. For an effect it is the same rounding render_effect
// uses to size its buffer, so the two agree.
std::size_t recipe_frames(const Recipe& recipe) {
    if (auto* fx = std::get_if<Effect>(&recipe)) return effect_frames(*fx);
    return tune_frames(std::get<Tune>(recipe));
}

} // namespace sfxgen
