#pragma once
// A hidden corner of a level: its trigger box is the hidden area, and `cover` names the object
// that hides it (in a map, the tile layer the designer painted over it). The cover fades out
// while the hero is inside and back in once it leaves; the first entry of a run finds the secret
// and plays `revealSound`. The level-complete screen counts what was found, the stored settings
// keep it per level (SecretsRecord).
//
// JSON: {"type": "SecretArea", "cover": "Secret cover", "fadeSeconds": 0.35,
//        "revealSound": "sounds/secretFound.wav"}
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Engine;
class SpriteRenderer;
} // namespace engine

class SecretArea : public engine::Behaviour {
  public:
    std::string cover;        // name of the object whose pictures hide the area
    float fadeSeconds = 0.35f; // a full fade, out or in
    engine::AudioClip revealSound;

    void start() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onTriggerExit(const engine::Contact& contact) override;

    bool found() const { return found_; }
    bool heroInside() const { return inside_ > 0; }
    float coverAlpha() const { return alpha_; }

    // The level's secrets in a fixed order (left to right, then bottom to top), so a secret keeps
    // its place in the stored bits however the map lists its objects.
    static std::vector<SecretArea*> inLevel(const engine::Engine& engine);
    struct Tally {
        int total = 0;
        int found = 0;
        std::uint32_t foundBits = 0; // bit i: the i-th secret of inLevel
    };
    static Tally tally(const engine::Engine& engine);

    static void reflect(engine::Reflect<SecretArea>& r);

  private:
    void showCover(float alpha);
    std::vector<engine::Ref<engine::SpriteRenderer>> pictures_;
    int inside_ = 0;
    bool found_ = false;
    float alpha_ = 1.0f;
};
