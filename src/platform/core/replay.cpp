/*
 * Turns text recordings into timed input events, feeds those events to an Input frame by frame,
 * and captures live input back into the same form. Replay::parse checks each line and expands
 * shorthand such as tap and click, so the rest of the code sees five kinds of event: axis, down,
 * up, key and pointer. ReplaySource walks the sorted list with a cursor, while RecordingSource
 * lets its inner source fill the Input first and then notes what it finds there. Replay::format
 * writes the events as lines for parse, and save and load move that text to and from disk.
 */
#include "platform/core/replay.hpp"

#include "platform/core/input_names.hpp"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
// Does not return, so the code after a check may rely on that check having passed. Line numbers
// count from 1 and include blank and comment lines.
[[noreturn]] void bad(std::size_t line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// A run without --frames lasts as long as its input: beyond about two days at 60 frames a second
// a frame number is a mistake, not a recording.
constexpr long long kMaxFrame = 10'000'000;

template <std::size_t N>
void known(std::size_t line, const std::array<std::string_view, N>& names, const char* what, const std::string& name) {
    if (!input_names::known(names, name)) bad(line, std::string("unknown ") + what + " \"" + name + "\"");
}
} // namespace

Replay Replay::parse(const std::string& text) {
    Replay r;
    std::istringstream in(text);
    std::string line;
    std::size_t lineNo = 0;
    unsigned long long lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        long long frame;
        // A failed read has three causes, told apart here: nothing left on the line (skipped), a
        // number too big for long long (it starts with a digit), or some other text. A trailing
        // carriage return counts as white space, so files with CRLF line ends read the same.
        if (!(ls >> frame)) {
            std::string rest;
            if (!(std::istringstream(line) >> rest)) continue;
            if (std::isdigit(static_cast<unsigned char>(rest[0])))
                bad(lineNo, "frame numbers go up to " + std::to_string(kMaxFrame));
            bad(lineNo, "expected a frame number first");
        }
        if (frame < 1) bad(lineNo, "frames count from 1");
        if (frame > kMaxFrame) bad(lineNo, "frame numbers go up to " + std::to_string(kMaxFrame));
        // Equal frames pass. The test uses the frame as written, not the later one that tap and
        // click add, so "5 tap A" may be followed by another event at frame 5.
        if (static_cast<unsigned long long>(frame) < lastFrame) bad(lineNo, "events must come in frame order");
        lastFrame = static_cast<unsigned long long>(frame);
        std::string kind;
        if (!(ls >> kind)) bad(lineNo, "expected an event after the frame number");
        ReplayEvent e;
        e.frame = static_cast<unsigned long long>(frame);
        if (kind == "axis") {
            if (!(ls >> e.name >> e.value)) bad(lineNo, "expected: axis <name> <value>");
            known(lineNo, input_names::kAxes, "axis", e.name);
            if (e.value < -1 || e.value > 1) bad(lineNo, "axis values go from -1 to 1");
            e.kind = "axis";
            r.add(e);
        } else if (kind == "down" || kind == "up" || kind == "key") {
            if (!(ls >> e.name)) bad(lineNo, "expected: " + kind + " <name>");
            if (kind == "key")
                known(lineNo, input_names::kKeys, "key", e.name);
            else
                known(lineNo, input_names::kButtons, "button", e.name);
            e.kind = kind;
            r.add(e);
        } else if (kind == "tap") {
            if (!(ls >> e.name)) bad(lineNo, "expected: tap <button>");
            known(lineNo, input_names::kButtons, "button", e.name);
            e.kind = "down";
            r.add(e);
            e.kind = "up";
            // The list already holds its own copy of the down event, so e can be reused: a tap at
            // frame 7 gives down at 7 and up at 8.
            e.frame += 1;
            r.add(e);
        } else if (kind == "pointer") {
            if (!(ls >> e.name >> e.position.x >> e.position.y)) bad(lineNo, "expected: pointer down|up|move <x> <y>");
            if (e.name != "down" && e.name != "up" && e.name != "move") bad(lineNo, "pointer events are down, up or move");
            std::string id;
            if (ls >> id) {
                std::istringstream ids(id);
                // The eof test refuses trailing characters: "2x" reads as 2 but stops before the
                // x. With no id on the line, the id stays 0.
                if (!(ids >> e.id) || !ids.eof() || e.id < 0) bad(lineNo, "expected a finger id, not \"" + id + "\"");
            }
            e.kind = "pointer";
            r.add(e);
        } else if (kind == "ad") {
            // The ad on screen, if any: watched to its end (then closed), or closed now.
            std::string what;
            if (!(ls >> what) || (what != "watch" && what != "close")) bad(lineNo, "expected: ad watch|close");
            e.kind = "key";
            e.name = what == "watch" ? kAdWatchKey : kAdCloseKey;
            r.add(e);
        } else if (kind == "click") {
            if (!(ls >> e.position.x >> e.position.y)) bad(lineNo, "expected: click <x> <y>");
            e.kind = "pointer";
            e.name = "down";
            r.add(e);
            e.name = "up";
            e.frame += 1;
            r.add(e);
        } else {
            bad(lineNo, "unknown event \"" + kind + "\"");
        }
        std::string extra;
        if (ls >> extra) bad(lineNo, "unexpected \"" + extra + "\"");
    }
    // tap/click add an event one frame later: keep the whole list in frame order.
    std::stable_sort(r.events_.begin(), r.events_.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    // Because the sort is stable, events of one frame keep the file's order: "5 tap A" then "6
    // down A" gives down at 5, up at 6, down at 6, so the button ends up held.
    return r;
}

Replay Replay::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("can't read input file " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return parse(ss.str());
    } catch (const std::exception& e) {
        // Puts the path in front of the parser's message, giving "<path>: line N: ...", as parse
        // knows only the text.
        throw std::runtime_error(path + ": " + e.what());
    }
}

std::string Replay::format() const {
    std::ostringstream out;
    out << "# Brindlecove input recording: <frame> <event> ...\n";
    for (auto& e : events_) {
        out << e.frame << ' ';
        if (e.kind == "axis") {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(e.value));
            out << "axis " << e.name << ' ' << buf;
        } else if (e.kind == "pointer") {
            out << "pointer " << e.name << ' ' << e.position.x << ' ' << e.position.y;
            // Id 0 is left out because parse falls back to 0 when the id is absent.
            if (e.id) out << ' ' << e.id;
        } else if (e.kind == "key" && e.name == kAdWatchKey) {
            // Uses the form that parse's ad branch turns back into this same key event.
            out << "ad watch";
        } else if (e.kind == "key" && e.name == kAdCloseKey) {
            out << "ad close";
        } else {
            out << e.kind << ' ' << e.name;
        }
        out << '\n';
    }
    return out.str();
}

void Replay::save(const std::string& path) const {
    // The text goes to a neighbouring file that replaces the target only once complete, so a
    // failed write leaves an earlier recording as it was. The inner block closes the stream before
    // the rename.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("can't write " + tmp);
        out << format();
        // Pushes buffered text out now, so that a write error shows in the stream state tested
        // next.
        out.flush();
        if (!out) throw std::runtime_error("can't write " + tmp);
    }
    std::filesystem::rename(tmp, path);
}

void ReplaySource::poll(Input& input, unsigned long long frame) {
    const auto& ev = replay_.events();
    // Takes everything due up to this frame, so events of a frame that was never polled are
    // delivered late rather than lost. This relies on the list being in frame order: a later event
    // placed first would hold back those behind it.
    while (next_ < ev.size() && ev[next_].frame <= frame) {
        const ReplayEvent& e = ev[next_++];
        if (e.kind == "axis")
            input.setAxis(e.name, e.value);
        else if (e.kind == "down")
            input.pressButton(e.name);
        else if (e.kind == "up")
            input.releaseButton(e.name);
        else if (e.kind == "key")
            input.pressKey(e.name);
        else if (e.kind == "pointer") {
            PointerEvent p;
            p.kind = e.name == "down" ? PointerEvent::Kind::Down : e.name == "up" ? PointerEvent::Kind::Up : PointerEvent::Kind::Move;
            p.position = e.position;
            p.id = e.id;
            input.addPointer(p);
        }
    }
}

void RecordingSource::poll(Input& input, unsigned long long frame) {
    if (inner_) inner_->poll(input, frame);
    for (auto& [name, value] : input.axes()) {
        auto it = lastAxes_.find(name);
        // Only changes are recorded, and an axis not seen before counts as 0. Values 0, 0.5, 0.5,
        // 0 over four frames give two events: 0.5 at the second and 0 at the fourth.
        if (it == lastAxes_.end() ? value != 0.0f : it->second != value) {
            ReplayEvent e;
            e.frame = frame;
            e.kind = "axis";
            e.name = name;
            e.value = value;
            recording_.add(e);
            lastAxes_[name] = value;
        }
    }
    // These initialisers go by position and must follow the member order of ReplayEvent: frame,
    // kind, name, value, position, id.
    for (auto& b : input.buttonsDown()) recording_.add({frame, "down", b, 0, {}, 0});
    for (auto& b : input.buttonsUp()) recording_.add({frame, "up", b, 0, {}, 0});
    for (auto& k : input.keysDown()) recording_.add({frame, "key", k, 0, {}, 0});
    for (auto& p : input.pointerEvents()) {
        ReplayEvent e;
        e.frame = frame;
        e.kind = "pointer";
        e.name = p.kind == PointerEvent::Kind::Down ? "down" : p.kind == PointerEvent::Kind::Up ? "up" : "move";
        e.position = p.position;
        e.id = p.id;
        recording_.add(e);
    }
}

} // namespace engine
