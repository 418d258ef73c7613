#pragma once
// Reads scene and template files (JSON under assets/).
//
// Scene file:    {"name": "World_1", "objects": [ <object>, ... ]}
// Template file: one <object>.
// <object>:      {"name": "Hero", "id": "hero", "tag": "Player", "layer": 8, "active": true,
//                 "position": [x, y, z], "rotation": degrees, "scale": [x, y] | s,
//                 "behaviours": [{"type": "HeroesController", "enabled": true, "<field>": value, ...}],
//                 "children": [ <object>, ... ]}
//   or an instance of a template, with overrides:
//                {"template": "templates/coin.json", "name": ..., "position": ..., ...,
//                 "behaviours": [{"type": "CoinsControl", "speed": 2}]}   (fields of its first CoinsControl)
// Object references are "#id" (an object of the same file) or a template path.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class SceneObject;

class SceneLoader {
public:
    struct Parsed {
        std::string name;
        std::vector<std::shared_ptr<SceneObject>> roots; // not yet live
    };
    static Parsed loadScene(Engine& engine, const std::string& assetPath);
    static Parsed parseScene(Engine& engine, const nlohmann::json& doc, const std::string& fileLabel);
    static SceneObject& loadTemplate(Engine& engine, const std::string& assetPath,
                                     std::map<std::string, std::shared_ptr<SceneObject>>& cache);
    // The JSON text of `file` (or a value inside it), refused as a SceneFileError when it isn't
    // JSON or nests deeper than any scene does: copying such a value would recurse as deep.
    static nlohmann::json parseJson(const std::string& text, const std::string& file);
};

} // namespace engine
