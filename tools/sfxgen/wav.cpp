/*
 * Converts float samples to 16-bit PCM and moves PCM to and from RIFF WAVE bytes and files.
 * Writing goes from encode_wav through a temporary file to the final name; reading loads the whole
 * file and hands it to decode_wav. Fields are assembled byte by byte in little-endian order, so
 * the result does not depend on the host's byte order. Malformed input is reported as WavError
 * with a byte offset, to which read_wav adds the path.
 */
#include "sfxgen/wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace sfxgen {
namespace {

// Writes little-endian fields into a buffer sized up front.
class Writer {
  public:
    // The size must cover every later write, since fields are stored without a bounds check.
    explicit Writer(std::size_t size) : out_(size) {}
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_[pos_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void u16(std::uint16_t v) {
        out_[pos_++] = static_cast<std::uint8_t>(v);
        out_[pos_++] = static_cast<std::uint8_t>(v >> 8);
    }
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i)
            out_[pos_++] = static_cast<std::uint8_t>(t[i]);
    }
    std::vector<std::uint8_t> take() { return std::move(out_); }

  private:
    std::vector<std::uint8_t> out_;
    std::size_t pos_ = 0;
};

// Forward cursor over bytes it does not own. Each read checks the remaining length before it
// moves, so a short input throws with the position unchanged, and pos_ never passes the end, which
// keeps remaining() from wrapping.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    void need(std::size_t n, const char* what) const {
        if (remaining() < n)
            throw WavError("byte " + std::to_string(pos_) + ": file ends inside " + std::string(what));
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::uint16_t u16(const char* what) {
        need(2, what);
        auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::string tag(const char* what) {
        need(4, what);
        std::string t(reinterpret_cast<const char*>(bytes_.data() + pos_), 4);
        pos_ += 4;
        return t;
    }
    void skip(std::size_t n, const char* what) {
        need(n, what);
        pos_ += n;
    }
    // Returns a view into the caller's bytes, not a copy.
    std::span<const std::uint8_t> take(std::size_t n, const char* what) {
        need(n, what);
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace

Pcm to_pcm(const std::vector<float>& interleaved, int channels, int sampleRate) {
    Pcm pcm;
    pcm.channels = channels;
    pcm.sampleRate = sampleRate;
    pcm.samples.reserve(interleaved.size());
    for (float x : interleaved) {
        // 0.5 becomes 16384, and 1.2 is held at 32767. The lower limit is -32767, so positive and
        // negative peaks clip alike.
        double v = std::lround(static_cast<double>(x) * 32767.0);
        pcm.samples.push_back(static_cast<std::int16_t>(std::clamp(v, -32767.0, 32767.0)));
    }
    return pcm;
}

std::vector<std::uint8_t> encode_wav(const Pcm& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(pcm.channels * 2);
    // The fixed header takes 44 bytes; the RIFF size leaves out the first 8, hence 36 below. One
    // second of mono at 44100 Hz has 88200 data bytes and a RIFF size of 88236.
    Writer w(44 + dataBytes);
    w.tag("RIFF");
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1); // PCM
    w.u16(static_cast<std::uint16_t>(pcm.channels));
    w.u32(static_cast<std::uint32_t>(pcm.sampleRate));
    w.u32(static_cast<std::uint32_t>(pcm.sampleRate) * blockAlign);
    w.u16(blockAlign);
    w.u16(16);
    w.tag("data");
    w.u32(dataBytes);
    for (std::int16_t s : pcm.samples)
        w.u16(static_cast<std::uint16_t>(s));
    return w.take();
}

// Walks the chunks up to the first data chunk and returns there; a fmt chunk has to come earlier,
// and chunks with other names are skipped. An empty data chunk gives no samples.
Pcm decode_wav(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    if (r.tag("RIFF header") != "RIFF") throw WavError("byte 0: expected \"RIFF\"");
    const std::uint32_t riffSize = r.u32("RIFF header");
    // Eight bytes have been read by now, so the subtraction cannot wrap.
    if (riffSize != bytes.size() - 8)
        throw WavError("byte 4: RIFF size " + std::to_string(riffSize) + " does not match the file length");
    if (r.tag("RIFF header") != "WAVE") throw WavError("byte 8: expected \"WAVE\"");

    Pcm pcm;
    bool haveFormat = false;
    while (r.remaining() > 0) {
        const std::size_t chunkAt = r.offset();
        const std::string id = r.tag("chunk header");
        const std::uint32_t size = r.u32("chunk header");
        if (id == "fmt ") {
            if (size < 16)
                throw WavError("byte " + std::to_string(chunkAt) + ": fmt chunk shorter than 16 bytes");
            const std::size_t fmtAt = r.offset();
            const std::uint16_t format = r.u16("fmt chunk");
            pcm.channels = r.u16("fmt chunk");
            pcm.sampleRate = static_cast<int>(r.u32("fmt chunk"));
            const std::uint32_t byteRate = r.u32("fmt chunk");
            const std::uint16_t blockAlign = r.u16("fmt chunk");
            const std::uint16_t bits = r.u16("fmt chunk");
            if (format != 1 || bits != 16)
                throw WavError("byte " + std::to_string(fmtAt) + ": expected 16-bit PCM");
            // A rate above the int range turns negative and is refused here. Limiting the channels
            // to 1 or 2 also keeps the frame-size modulus below from dividing by zero.
            if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 ||
                blockAlign != pcm.channels * 2 ||
                byteRate != static_cast<std::uint32_t>(pcm.sampleRate) * blockAlign)
                throw WavError("byte " + std::to_string(fmtAt) + ": inconsistent fmt chunk");
            r.skip(size - 16, "fmt chunk");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw WavError("byte " + std::to_string(chunkAt) + ": data chunk before fmt chunk");
            // A stereo frame is 4 bytes, so a size of 10 is refused.
            if (size % (2u * static_cast<std::uint32_t>(pcm.channels)) != 0)
                throw WavError("byte " + std::to_string(chunkAt) + ": data size is not whole frames");
            auto data = r.take(size, "data chunk");
            pcm.samples.resize(size / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
            return pcm;
        } else {
            // Chunks are padded to an even length: a size of 5 skips 6 bytes.
            r.skip(size + (size & 1u), "chunk");
        }
    }
    throw WavError("byte " + std::to_string(r.offset()) + ": no data chunk");
}

void write_wav(const std::filesystem::path& path, const Pcm& pcm) {
    const auto bytes = encode_wav(pcm);
    // A bare file name has no parent to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(tmp.string() + ": cannot write");
    }
    // The block above closes the stream before the rename; until this point `path` keeps its
    // former content.
    std::filesystem::rename(tmp, path);
}

Pcm read_wav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WavError(path.string() + ": cannot open");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return decode_wav(bytes);
    } catch (const WavError& e) {
        throw WavError(path.string() + ": " + e.what());
    }
}

} // namespace sfxgen
