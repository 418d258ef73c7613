#pragma once
// Draws a sprite at its object's transform. Drawing order: sorting order (low first), then depth
// (larger z is further away and drawn first), then creation order.
//
// JSON: {"type": "SpriteRenderer", "sprite": "sprites/pickups/coin.svg", "flipX": false,
//        "flipY": false, "sortingOrder": 2, "color": "#ffffffff",
//        "drawMode": "Simple" | "Tiled", "size": [w, h]}
// "Tiled" repeats the picture over `size` (world units before scale, centred on the pivot), for
// background layers that scroll endlessly. `flash` (not stored in files) is added on top of a
// "Simple" picture, shaped by it, with its alpha as the strength: a hit flash.
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/named_enum.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };
template <> struct EnumNames<SpriteDrawMode> {
    static const std::vector<std::pair<SpriteDrawMode, const char*>>& list() {
        static const std::vector<std::pair<SpriteDrawMode, const char*>> l{{SpriteDrawMode::Simple, "Simple"},
                                                                           {SpriteDrawMode::Tiled, "Tiled"}};
        return l;
    }
};
template <> struct FieldCodec<SpriteDrawMode> : NamedEnumCodec<SpriteDrawMode> {};

class SpriteRenderer : public Behaviour {
public:
    Sprite sprite;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    Color color{}; // the material colour: multiplies the picture, alpha included
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{}; // area covered in Tiled mode (world units, before the object's scale)
    Color flash{0, 0, 0, 0};

    // The picture's size in world units with the object's scale (absolute values): texture
    // pixels / pixels per unit x scale.
    Vec2 spriteSize() const;
    // The world-space area drawn (axis-aligned, ignoring rotation): the sprite, or the tiled area.
    Vec2 drawnSize() const;

    static void reflect(Reflect<SpriteRenderer>& r);
};

} // namespace engine
