/*
 * Loads sounds as descriptions: the headers give channels, sample rate, bit depth and length, and
 * no samples are decoded here. AudioClip::load() resolves the asset path, looks in a cache keyed
 * by the resolved file, and otherwise has the WAV or Ogg reader fill in a source that later clips
 * share. The FieldCodec pair stores a clip in JSON as its asset path, so reading one back goes
 * through load() again.
 */
#include "platform/audio/audio_clip.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace engine {

namespace {
// cache() hands out the map without locking, so callers hold this mutex while they use it.
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<const AudioClipSource>>& cache() {
    static std::map<std::string, std::shared_ptr<const AudioClipSource>> c;
    return c;
}
// Builds the value from single bytes, so the machine's byte order and alignment don't matter: 44
// AC 00 00 gives 44100. The top byte is made unsigned before its shift, because 0x80 or more would
// reach the sign bit of an int.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

// Walks the chunks in file order up to the sample data and skips those it doesn't use. The format
// has to come first, because the length is worked out from its block size and rate.
AudioClipSource readWavHeader(const std::string& file, const std::string& assetPath) {
    auto broken = [&](const std::string& why) { return std::runtime_error("broken sound \"" + assetPath + "\": " + why); };
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't read sound \"" + assetPath + "\"");
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(riff + 8), 4) != "WAVE")
        throw broken("not a WAV file");
    AudioClipSource s;
    s.assetPath = assetPath;
    s.file = file;
    bool haveFmt = false;
    int blockAlign = 0;
    for (;;) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) throw broken("no sample data");
        std::string id(reinterpret_cast<char*>(head), 4);
        std::uint32_t size = le32(head + 4);
        if (id == "fmt ") {
            if (size < 16) throw broken("short format chunk");
            unsigned char f[16];
            in.read(reinterpret_cast<char*>(f), 16);
            int format = le16(f);
            s.channels = le16(f + 2);
            s.sampleRate = static_cast<int>(le32(f + 4));
            blockAlign = le16(f + 12);
            s.bitsPerSample = le16(f + 14);
            if (format != 1 && format != 3 && format != 0xFFFE) throw broken("not PCM");
            if (s.channels < 1 || s.sampleRate <= 0 || blockAlign <= 0) throw broken("bad format");
            // Skips what is left of the chunk, plus the pad byte that RIFF puts after an odd size.
            // Sizes 17 and 18 both skip 2 bytes; without the pad the next chunk header would be
            // read one byte off.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) throw broken("sample data before the format");
            // The integer division drops an incomplete last block: 176,402 bytes in blocks of 4
            // are 44,100 frames, one second at 44,100 Hz.
            s.seconds = static_cast<float>(size / static_cast<std::uint32_t>(blockAlign)) / static_cast<float>(s.sampleRate);
            return s;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
        if (!in) throw broken("truncated");
    }
}

AudioClipSource readOggHeader(const std::string& file, const std::string& assetPath) {
    auto broken = [&](const std::string& why) { return std::runtime_error("broken sound \"" + assetPath + "\": " + why); };
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("can't read sound \"" + assetPath + "\"");
    // Only the first page (the format) and the last one (the length) are read: a page is at most
    // 65,307 bytes, so the last one starts within that much of the end.
    const auto size = static_cast<std::size_t>(in.tellg());
    // Returns only the bytes it got, which can be fewer than n, so the size is checked before the
    // result is indexed.
    auto readAt = [&](std::size_t from, std::size_t n) {
        std::string out(n, '\0');
        in.seekg(static_cast<std::streamoff>(from));
        in.read(out.data(), static_cast<std::streamsize>(n));
        out.resize(static_cast<std::size_t>(in.gcount()));
        return out;
    };
    const std::string head = readAt(0, std::min<std::size_t>(size, 4096));
    auto byte = [](const std::string& d, std::size_t i) { return static_cast<unsigned char>(d[i]); };
    // First page: a 27-byte header, its segment table, then the identification packet
    // (1, "vorbis", version, channels, rate).
    if (head.size() < 28 || head.compare(0, 4, "OggS") != 0) throw broken("not an Ogg file");
    // Byte 26 is the number of entries in the segment table, one byte each; with a single entry
    // the packet starts at 28.
    std::size_t packet = 27 + byte(head, 26);
    if (head.size() < packet + 16 || byte(head, packet) != 1 || head.compare(packet + 1, 6, "vorbis") != 0)
        throw broken("not Ogg Vorbis");
    AudioClipSource s;
    s.assetPath = assetPath;
    s.file = file;
    s.channels = byte(head, packet + 11);
    s.sampleRate = static_cast<int>(le32(reinterpret_cast<const unsigned char*>(head.data()) + packet + 12));
    s.bitsPerSample = 16; // what it decodes to
    if (s.channels < 1 || s.sampleRate <= 0) throw broken("bad format");
    // Reaches back further than the largest page, so the last page's start is within the tail. A
    // file of 100,000 bytes is read from 34,437, a smaller one than the window from 0.
    const std::size_t tailFrom = size > 65536 + 27 ? size - (65536 + 27) : 0;
    const std::string tail = readAt(tailFrom, size - tailFrom);
    std::size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 14 > tail.size()) throw broken("truncated");
    std::uint64_t granule = 0;
    // The granule position is 8 little-endian bytes at offset 6 of the page header, put together
    // from the top byte down. In Vorbis it counts samples per channel, so 88,200 at 44,100 Hz is 2
    // seconds.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | byte(tail, last + 6 + static_cast<std::size_t>(i));
    s.seconds = static_cast<float>(static_cast<double>(granule) / s.sampleRate);
    return s;
}

AudioClip AudioClip::load(const AssetPaths& assets, const std::string& assetPath) {
    auto found = assets.find(assetPath);
    if (!found) throw std::runtime_error("missing sound \"" + assetPath + "\"");
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = cache().find(*found);
        if (it != cache().end()) {
            AudioClip c;
            c.source_ = it->second;
            return c;
        }
    }
    // Only a lowercase ".ogg" ending selects the Ogg reader; any other name is read as WAV.
    const bool ogg = found->size() > 4 && found->compare(found->size() - 4, 4, ".ogg") == 0;
    // Read without the lock, so a slow file doesn't hold up other loads. If the reader throws,
    // nothing has been cached and a later call tries again.
    auto src = std::make_shared<AudioClipSource>(ogg ? readOggHeader(*found, assetPath) : readWavHeader(*found, assetPath));
    std::lock_guard<std::mutex> lock(g_mutex);
    AudioClip c;
    // Another thread may have added the same file in the meantime; emplace then keeps the earlier
    // entry and this clip shares it. Asset paths that resolve to one file share it too, so path()
    // gives the one that was loaded first.
    c.source_ = cache().emplace(*found, std::move(src)).first->second;
    return c;
}

AudioClip AudioClip::load(const std::string& assetPath) { return load(Engine::current().assets(), assetPath); }

// Returns a reference, so a clip without a source needs an empty string that outlives the call.
const std::string& AudioClip::path() const {
    static const std::string kNone;
    return source_ ? source_->assetPath : kNone;
}

void FieldCodec<AudioClip>::read(const json& j, AudioClip& v, LoadContext& c) {
    if (j.is_null()) {
        v = AudioClip();
        return;
    }
    if (!j.is_string()) c.fail("expected a sound: an asset path such as \"sounds/coin_pickup.wav\"");
    try {
        v = AudioClip::load(c.engine().assets(), j.get<std::string>());
    } catch (const std::exception& e) {
        c.fail(e.what());
    }
}

// A clip that isn't valid is written as null, which read() turns back into an empty clip.
void FieldCodec<AudioClip>::write(const AudioClip& v, json& out) {
    if (v.valid()) out = v.path();
    else out = nullptr;
}

} // namespace engine
