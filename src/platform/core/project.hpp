#pragma once
// Project settings, one file for the whole game (assets/project.json): the build order of the
// scenes, layer names, the layer-by-layer collision matrix and the physics settings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace engine {

class AssetPaths;

struct SceneEntry {
    std::string name; // e.g. "World_1"
    std::string path; // asset path of the scene file
};

struct ProjectSettings {
    std::vector<SceneEntry> scenes;        // build order: index = build index
    std::array<std::string, 32> layerNames; // "" for unnamed layers
    std::array<std::uint32_t, 32> collides; // bit j of collides[i]: layers i and j meet
    float physicsStep = 1.0f / 60.0f;       // seconds of game time per physics step
    int maxPhysicsStepsPerFrame = 5;
    Vec2 gravity{0.0f, -9.81f};
    // Beyond this share of the view's width (and height) outside it on each side, what may sleep
    // does (see render/sleeps_off_screen.hpp); negative: nothing sleeps.
    float sleepMargin = -1.0f;
    std::vector<std::string> awakeScenes; // scenes in which nothing sleeps

    ProjectSettings();
    int buildIndexOf(const std::string& sceneName) const; // -1 when not in the build
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // Throws SceneFileError naming the file and the place on a bad file.
    static ProjectSettings load(const AssetPaths& assets, const std::string& path = "project.json");
};

} // namespace engine
