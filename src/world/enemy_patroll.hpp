#pragma once
// A walker between two markers; after the first bound it walks at exactly 2 units a second.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/gizmos.hpp"
#include "world/enemy_anim_state.hpp"

class EnemyPatroll : public engine::Behaviour, public engine::GizmoDrawer {
  public:
    engine::ObjectRef leftBound;
    engine::ObjectRef rightBound;
    float speed = 0;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody> rb;

    static constexpr float kPatrolSpeed = 2.0f;

    void start() override;
    void update() override;

    void Move();
    void FlipOnEdges();
    void SetState(EnemyAnimState state);
    void drawGizmos(engine::Gizmos& gizmos) const override; // the patrol line

    static void reflect(engine::Reflect<EnemyPatroll>& r);
};
