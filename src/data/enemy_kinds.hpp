#pragma once
// The enemy kinds as data: what a spell kill of each kind gives. One row a kind in
// assets/enemies/kinds.json (every asset folder's table counts, the first row of a tag wins):
//   {"kinds": [{"tag": "EnemyWolf", "burst": "sfx_enemy_wolf", "sound": "EnemyExplosion"}, ...]}
// "burst": the kind's effect, a field of the effects controller's record or a template path;
// "sound": the audio manager's operation played at the kill; "score" (optional): what the kill
// adds, the level's enemyCoinValue when absent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

struct EnemyKind {
    std::string tag, burst, sound;
    std::optional<int> score;
};

class EnemyKinds {
  public:
    static const std::vector<EnemyKind>& all(const engine::Engine& engine);
    // The kind of an enemy tag, or nothing ("Untagged" and every other tag).
    static const EnemyKind* byTag(const engine::Engine& engine, std::string_view tag);
    // The same, for a kind that must be there: an absent row stops the caller like a missing reference.
    static const EnemyKind& at(const engine::Engine& engine, std::string_view tag);
    static constexpr const char* kTable = "enemies/kinds.json";
};
