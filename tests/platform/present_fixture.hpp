/*
 * Gives each presentation test its own temporary folder, fills it with small generated pictures
 * and sounds, and makes an engine that reads from it. The folder lives as long as the object that
 * made it, so that object has to outlast whatever still loads files from there.
 */
#pragma once
// A throw-away assets folder and an engine reading it, for the presentation layer's tests.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace present_test {

class Assets {
public:
    Assets() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the folders within one process.
        static std::atomic<int> n{0};
        root_ = (std::filesystem::temp_directory_path() /
                 ("bc-present-" + std::to_string(getpid()) + "-" + std::to_string(n++)))
                    .string();
        std::filesystem::create_directories(root_);
    }
    ~Assets() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::string& root() const { return root_; }
    void write(const std::string& rel, const std::string& text) const {
        auto p = std::filesystem::path(root_) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // return.
        std::ofstream(p, std::ios::binary) << text;
    }
    // An SVG of the given pixel size.
    void svg(const std::string& rel, int w, int h, const std::string& fill = "#ff0000") const {
        write(rel, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                       std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
                       "\"><rect width=\"100%\" height=\"100%\" fill=\"" + fill + "\"/></svg>\n");
    }
    // A mono 16-bit PCM WAV of the given length.
    void wav(const std::string& rel, float seconds, int rate = 22050) const;
    std::unique_ptr<engine::Engine> engine() const {
        return std::make_unique<engine::Engine>(engine::AssetPaths({root_}));
    }

private:
    std::string root_;
};

inline void Assets::wav(const std::string& rel, float seconds, int rate) const {
    auto samples = static_cast<unsigned>(seconds * static_cast<float>(rate));
    std::string d;
    // WAV numbers are stored lowest byte first, whatever the machine's own order.
    auto u32 = [&](unsigned v) {
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](unsigned v) {
        d.push_back(static_cast<char>(v & 0xff));
        d.push_back(static_cast<char>((v >> 8) & 0xff));
    };
    d += "RIFF";
    // The bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data header,
    // then two per sample. Half a second at 22050 gives 11025 samples and 22086 here.
    u32(36 + samples * 2);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<unsigned>(rate));
    u32(static_cast<unsigned>(rate) * 2);
    u16(2);
    u16(16);
    d += "data";
    u32(samples * 2);
    d.append(samples * 2, '\0');
    write(rel, d);
}

constexpr float kFrame = 1.0f / 60.0f;
inline void frames(engine::Engine& e, int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) e.runFrame(dt);
}

} // namespace present_test
