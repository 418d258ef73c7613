#pragma once
// A sprite: a picture asset (an SVG, or a PNG) with its pixels per unit and its pivot. Sprites are
// small values that share the loaded source. In files a sprite is its asset path,
//   "sprites/pickups/coin.svg"
// or an object when it differs from 100 px per unit and a centred pivot,
//   {"path": "sprites/wizards/wizard_rodwe_store.svg", "ppu": 300, "pivot": [0.5, 0.5]}
// A missing or unreadable picture fails the load of the file that names it, naming the asset.
#include <memory>
#include <string>

#include "platform/core/assets.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

struct SpriteSource {
    std::string assetPath; // as named, "sprites/pickups/coin.svg"
    std::string file;      // where it was found
    Vec2 pixelSize;        // the picture's own size in pixels (an SVG's width and height)
    bool svg = false;
};

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite() = default;
    // Throws std::runtime_error naming the asset when it is missing or not a usable picture.
    static Sprite load(const AssetPaths& assets, const std::string& assetPath,
                       float pixelsPerUnit = kDefaultPixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});
    static Sprite load(const std::string& assetPath, float pixelsPerUnit = kDefaultPixelsPerUnit,
                       Vec2 pivot = {0.5f, 0.5f}); // the running engine's assets

    bool valid() const { return source_ != nullptr; }
    explicit operator bool() const { return valid(); }
    const std::string& path() const;
    const SpriteSource* source() const { return source_.get(); }

    Vec2 textureSize() const { return source_ ? source_->pixelSize : Vec2{}; } // pixels
    float textureWidth() const { return textureSize().x; }
    float textureHeight() const { return textureSize().y; }
    float pixelsPerUnit() const { return ppu_; }
    Vec2 pivot() const { return pivot_; } // 0..1 from the bottom-left corner
    Vec2 size() const { return textureSize() * (1.0f / ppu_); } // world units at scale 1

    bool operator==(const Sprite& o) const {
        return source_ == o.source_ && ppu_ == o.ppu_ && pivot_ == o.pivot_;
    }

private:
    std::shared_ptr<const SpriteSource> source_;
    float ppu_ = kDefaultPixelsPerUnit;
    Vec2 pivot_{0.5f, 0.5f};
};

// Reads the pixel size of an SVG (width/height, else viewBox) or a PNG; throws naming the asset.
Vec2 readPictureSize(const std::string& file, const std::string& assetPath, bool& isSvg);

template <> struct FieldCodec<Sprite> : NoRemap<Sprite> {
    static void read(const json& j, Sprite& v, LoadContext& c);
    static void write(const Sprite& v, json& out);
};

} // namespace engine
