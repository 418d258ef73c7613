#pragma once
// Reads a level drawn in the Tiled map editor (JSON map format, ".tmj", Tiled 1.8) as a scene.
//
// Coordinates: Tiled counts pixels from the map's top-left corner, y downwards; the world counts
// units, y upwards. Map properties "originX"/"originY" (world units, default 0) place the map's
// top-left corner and "pixelsPerUnit" (default 100, the art's scale) sets the size of a pixel:
//   world x = originX + pixels x / pixelsPerUnit,   world y = originY - pixels y / pixelsPerUnit.
//
// Tile layers draw their tiles (tilesets of single images; an image path is relative to its
// tileset file and must lie under assets/). Tiles whose property "solid" is true are ground: each
// longest straight run of solid tiles (carried down while the run stays whole) is one box collider,
// tagged by the layer's property "tag" (default "Ground") on its property "layer" (a layer name of
// project.json or a number; default "Ground"). A tile's "surface" property (pixels) puts the
// walkable top that far under its upper edge; the box reaches down to the run's bottom, moved by
// the same amount, or to the layer's "colliderBottom" (world y) when it has one. The layer's
// "sortingOrder" (default 0) orders its drawing; its "solid" set to false makes the whole layer
// pictures only, whatever its tiles say. Layer offsets (offsetx, offsety) are honoured.
//
// Object layers place templates: an object's type (or its tile's type) is the template's path,
// "enemies/patrol/wolf" for assets/templates/enemies/patrol/wolf.json. Its position is the point
// of a point object, otherwise the centre of its rectangle (or of its tile's picture). Its name,
// when given, names the scene object. Each custom property sets a configuration field of the
// template's root: "speed" (the one behaviour that has it) or "EnemyPatroll.speed"; an object
// property points at another object of the map (patrol bounds, platform ends); a string starting
// with "[" or "{" is JSON ("[1.9, 0.4]"). An object without a type is a plain marker.
//
// The map property "shell" names a scene template (see template_parameters.hpp) placed before the
// map's own objects; every other map property is one of its parameters. The map's background
// colour, when set, is the parameter "sky" unless a property gives it.
//
// A mistake names the map file, the layer, the object id and what was expected.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/scene_loader.hpp"

namespace engine {

class Engine;

class TiledMap {
  public:
    static SceneLoader::Parsed load(Engine& engine, const std::string& assetPath);
    // The scene document (scene_loader.hpp's format) that the map at assetPath stands for.
    static nlohmann::json toScene(Engine& engine, const std::string& assetPath);
    static bool isMapPath(const std::string& assetPath);
};

} // namespace engine
