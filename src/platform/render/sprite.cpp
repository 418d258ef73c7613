/*
 * Turns an asset path into a small sprite value, and moves such values to and from JSON. Loading
 * resolves the path to a file, looks that file up in a process-wide map, and on a miss reads just
 * enough of the picture to learn its pixel size; no pixels are decoded here. Sprites of one file
 * share one immutable source, so comparing source pointers is enough to compare pictures. Entries
 * are not removed, so a size once read holds until the process ends.
 */
#include "platform/render/sprite.hpp"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace engine {

namespace {

// Guards the map behind cache(); the lookup and the insert in Sprite::load each take it.
std::mutex g_cacheMutex;
std::map<std::string, std::shared_ptr<const SpriteSource>>& cache() {
    static std::map<std::string, std::shared_ptr<const SpriteSource>> c;
    return c;
}

// stof tells how many characters it used, and the rest must be "px" or nothing: "90px" gives 90,
// "50%" throws. Text without a leading number makes stof throw too. readPictureSize catches both.
float svgLength(const std::string& s) {
    // "90", "90px", "90.5" -> pixels; other units are not used by our art.
    std::size_t used = 0;
    float v = std::stof(s, &used);
    std::string unit = s.substr(used);
    if (!unit.empty() && unit != "px") throw std::invalid_argument("unit " + unit);
    return v;
}

// Takes any char value; std::isspace would need non-ASCII bytes cast to unsigned char first.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isQuote(char c) { return c == '"' || c == '\''; }

// The first ` name = "value"` in the tag (either quote closes either), else "". Scanned by hand:
// building a regex per attribute was most of a scene's load.
std::string attribute(const std::string& tag, const std::string& name) {
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // White space must come before the name, or "width" would match inside stroke-width="2".
        // Such a hit is passed over and the search goes on from the next character.
        if (at == 0 || !isSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || !isQuote(tag[i])) continue;
        std::size_t begin = ++i;
        while (i < tag.size() && !isQuote(tag[i])) ++i;
        if (i >= tag.size()) continue;
        return tag.substr(begin, i - begin);
    }
    return {};
}

} // namespace

Vec2 readPictureSize(const std::string& file, const std::string& assetPath, bool& isSvg) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("can't read sprite \"" + assetPath + "\"");
    // The size is in the first bytes, and an SVG's end in the last ones: a long picture is read
    // whole only when its start or end is not where they usually are.
    const auto fileSize = static_cast<std::size_t>(in.tellg());
    auto readAt = [&](std::size_t from, std::size_t n) {
        std::string out(n, '\0');
        // A read that ran into the end leaves the stream failed, and later seeks and reads would
        // then do nothing.
        in.clear();
        in.seekg(static_cast<std::streamoff>(from));
        in.read(out.data(), static_cast<std::streamsize>(n));
        out.resize(static_cast<std::size_t>(in.gcount()));
        return out;
    };
    constexpr std::size_t kHead = 8192, kTail = 512;
    std::string data = readAt(0, std::min(fileSize, kHead));
    // A PNG needs no tail, as its size is near the start. For a 20000-byte SVG this reads bytes 0
    // to 8191 and 19488 to 19999.
    if (fileSize > kHead && data.compare(0, 4, "\x89PNG") != 0) {
        auto open = data.find("<svg");
        bool headHoldsTag = open != std::string::npos && data.find('>', open) != std::string::npos;
        std::string tail = readAt(fileSize - kTail, kTail);
        if (headHoldsTag && tail.find("</svg>") != std::string::npos)
            data += "\n" + tail; // the start tag and the end, enough for what is read below
        else
            data = readAt(0, fileSize);
    }
    static const std::string kPng = "\x89PNG\r\n\x1a\n";
    if (data.compare(0, kPng.size(), kPng) == 0) {
        isSvg = false;
        if (data.size() < 24) throw std::runtime_error("broken sprite \"" + assetPath + "\": truncated PNG");
        // PNG numbers are big-endian: bytes 00 00 01 2C give 300. Without the casts to unsigned
        // char, bytes from 0x80 up could be sign-extended over the higher ones.
        auto be32 = [&](std::size_t i) {
            return (static_cast<unsigned>(static_cast<unsigned char>(data[i])) << 24) |
                   (static_cast<unsigned>(static_cast<unsigned char>(data[i + 1])) << 16) |
                   (static_cast<unsigned>(static_cast<unsigned char>(data[i + 2])) << 8) |
                   static_cast<unsigned>(static_cast<unsigned char>(data[i + 3]));
        };
        // The 8-byte signature and the header chunk's length and type come first, which puts the
        // width at 16 and the height at 20.
        return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    }
    isSvg = true;
    auto start = data.find("<svg");
    // A missing "<svg" is passed on as npos, so one test below covers both searches.
    auto end = start == std::string::npos ? start : data.find('>', start);
    if (end == std::string::npos || data.find("</svg>") == std::string::npos)
        throw std::runtime_error("broken sprite \"" + assetPath + "\": not an SVG or PNG picture");
    std::string tag = data.substr(start, end - start);
    try {
        std::string w = attribute(tag, "width"), h = attribute(tag, "height");
        // Both must be present and above 0; otherwise the viewBox decides.
        if (!w.empty() && !h.empty()) {
            Vec2 size{svgLength(w), svgLength(h)};
            if (size.x > 0 && size.y > 0) return size;
        }
        std::string vb = attribute(tag, "viewBox");
        if (!vb.empty()) {
            std::istringstream is(vb);
            float x, y, vw, vh;
            // "0 0 48 32" gives 48 x 32; the origin is read to get past it.
            if (is >> x >> y >> vw >> vh && vw > 0 && vh > 0) return {vw, vh};
        }
    } catch (const std::exception&) {
    }
    throw std::runtime_error("broken sprite \"" + assetPath + "\": the SVG has no usable width/height or viewBox");
}

Sprite Sprite::load(const AssetPaths& assets, const std::string& assetPath, float pixelsPerUnit, Vec2 pivot) {
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) throw std::runtime_error("sprite \"" + assetPath + "\": pixels per unit must be above 0");
    std::string file;
    try {
        file = assets.resolve(assetPath);
    } catch (const std::exception&) {
        throw std::runtime_error("missing sprite \"" + assetPath + "\"");
    }
    std::shared_ptr<const SpriteSource> src;
    {
        // Held for the lookup alone, so reading a file below doesn't keep other threads from
        // sprites already cached.
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        auto it = cache().find(file);
        if (it != cache().end()) src = it->second;
    }
    if (!src) {
        auto made = std::make_shared<SpriteSource>();
        made->assetPath = assetPath;
        made->file = file;
        made->pixelSize = readPictureSize(file, assetPath, made->svg);
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        // Two threads may both have read the same new file; emplace keeps the first entry, and
        // both sprites end up with that one source.
        src = cache().emplace(file, std::move(made)).first->second;
    }
    Sprite s;
    s.source_ = std::move(src);
    s.ppu_ = pixelsPerUnit;
    s.pivot_ = pivot;
    return s;
}

Sprite Sprite::load(const std::string& assetPath, float pixelsPerUnit, Vec2 pivot) {
    return load(Engine::current().assets(), assetPath, pixelsPerUnit, pivot);
}

const std::string& Sprite::path() const {
    // The function returns a reference, so an empty sprite needs a string that outlives the call.
    static const std::string kNone;
    return source_ ? source_->assetPath : kNone;
}

// Null gives an empty sprite, a string sets just the path, and an object may also override the
// defaults. v is assigned after a successful load, so a picture that can't be loaded leaves it as
// it was.
void FieldCodec<Sprite>::read(const json& j, Sprite& v, LoadContext& c) {
    if (j.is_null()) {
        v = Sprite();
        return;
    }
    std::string path;
    float ppu = Sprite::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        path = j["path"].get<std::string>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            LoadContext::Scope s(c, it.key());
            if (it.key() == "path") continue;
            if (it.key() == "ppu") {
                FieldCodec<float>::read(it.value(), ppu, c);
                if (!(ppu > 0)) c.fail("expected pixels per unit above 0");
            } else if (it.key() == "pivot") {
                FieldCodec<Vec2>::read(it.value(), pivot, c);
            } else {
                c.fail("unknown sprite setting \"" + it.key() + "\" (path, ppu, pivot)");
            }
        }
    } else {
        c.fail("expected a sprite: an asset path or {\"path\", \"ppu\", \"pivot\"}");
    }
    try {
        v = Sprite::load(c.engine().assets(), path, ppu, pivot);
    } catch (const std::exception& e) {
        c.fail(e.what());
    }
}

// Picks the shortest form that read() turns back into the same settings: null, the bare path when
// both settings have their defaults, else all three.
void FieldCodec<Sprite>::write(const Sprite& v, json& out) {
    if (!v.valid()) out = nullptr;
    else if (v.pixelsPerUnit() == Sprite::kDefaultPixelsPerUnit && v.pivot() == Vec2{0.5f, 0.5f}) out = v.path();
    else out = json{{"path", v.path()}, {"ppu", v.pixelsPerUnit()}, {"pivot", json::array({v.pivot().x, v.pivot().y})}};
}

} // namespace engine
