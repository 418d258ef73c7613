#pragma once
// The hero: reads the input and the on-screen buttons, runs, jumps and double-jumps, casts
// spells, reacts to what it touches, blinks after a hit and fades out at the level end. It keeps
// its own copy of the progress record for hearts and spell charges.
#include <cstdint>
#include <memory>

#include "platform/core/behaviour.hpp"
#include "platform/core/field_codecs.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/gizmos.hpp"

struct GameData;
class HurtFeedback;

namespace engine {
class Rigidbody;
class SpriteRenderer;
class Animator;
} // namespace engine

class HeroesController : public engine::Behaviour, public engine::GizmoDrawer {
  public:
    std::shared_ptr<GameData> data; // the hero's copy
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::SpriteRenderer> sr;
    std::int32_t speedBoost = 0;
    float jumpSpeed = 0;
    engine::Ref<engine::Animator> anim;
    bool isGrounded = false;
    float boxWidth = 0, boxHeight = 0;
    float delayFourDoubleJump = 0;
    engine::ObjectRef feet;
    engine::ObjectRef leftSpellSpawnPos, rightSpellSpawnPos;
    engine::ObjectRef leftSpell, rightSpell;
    engine::ObjectRef mageDeath;
    bool SFXOn = false;
    bool canFire = false;
    bool isJumping = false;
    bool isInvisible = false;
    engine::LayerMask whatIsGround;
    engine::Color c;

    // Lifecycle and contacts.
    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void onTriggerEnter(const engine::Contact& contact) override;
    // The ground-test box at the feet marker, on the debug overlay.
    void drawGizmos(engine::Gizmos& gizmos) const override;

    // Movement.
    void MoveHorizontal(float playerSpeed);
    void StopMoving();
    void ShowFalling();
    void Jump();
    void EnableDoubleJump();
    void DontIgnoreLayer();
    void MobileMoveLeft();
    void MobileMoveRight();
    void MobileMoveStop();
    void MobileJump();

    // Spells.
    void FireSpells();
    void CheckSpell();
    void FalseCanfire();
    void MobileFireSpells();
    void RefreshSpell();
    void OneMoreSpellHeroes();

    // Damage, death and the level end.
    void HitLive();
    void CheckLives();
    void ChangeSpriteColor();
    void JumpEnemy();
    void ShowDeathPlayerAnimation(engine::ObjectRef player);
    // The death figure where the hero stands (its hearts and record untouched).
    void ShowDeathFigure();
    void GameOverHeroes();
    engine::Sequence GetInvulnerable();
    engine::Sequence LevelCompleted();

    // Read by the state dump and tests.
    bool canDoubleJumpNow() const { return canDoubleJump; }
    bool leftHeld() const { return leftPressed; }
    bool rightHeld() const { return rightPressed; }

    static void reflect(engine::Reflect<HeroesController>& r);

  private:
    friend class MobileUIControllers;
    engine::BehaviourOf<HurtFeedback> feedback_;
    bool canDoubleJump = false;
    bool leftPressed = false;
    bool rightPressed = false;
    int extraAirJumps_ = 0; // the assist's jumps in the air beyond the double jump, left

    GameData& record() const;
    void save();
    void hurt(engine::SceneObject& by);
    void sparedHit(engine::SceneObject& by, HurtFeedback* feedback);
    void noChargeFeedback();
    void setAlpha(float alpha);
    void setState(int state);
};
