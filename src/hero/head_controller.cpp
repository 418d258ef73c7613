/*
 * Maps the tag of a touched crate part to a breaking effect and, where the row has one, a reward
 * effect. The trigger looks the tag up in the table, plays the effects at the crate's position,
 * stops the hero and removes the crate.
 */
#include "hero/head_controller.hpp"

#include <string_view>

#include "data/vocabulary.hpp"
#include "fx/sfx_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

using Effect = void (SFXController::*)(engine::Vec3);

// A new crate kind needs just a row, as long as its effects are SFXController methods taking a
// point.
struct CrateRow {
    std::string_view tag;
    Effect breakEffect;
    Effect rewardEffect; // nullptr: no reward
};

namespace t = vocab::tags;
const CrateRow kCrates[] = {
    {t::Breakable, &SFXController::HandleBoxBreaking, nullptr},
    {t::RewardBreakable, &SFXController::HandleRewardBreaking, &SFXController::ShowCoinReward},
    {t::RewardBreakableHeart, &SFXController::HandleRewardBreaking, &SFXController::ShowHeartReward},
    {t::BlackRewardBreakable, &SFXController::BlackHandleRewardBreaking, &SFXController::ShowCoinReward},
    {t::BlackRewardBreakableHeart, &SFXController::BlackHandleRewardBreaking,
     &SFXController::ShowHeartReward},
    {t::BlackBreakable, &SFXController::BlackHandleBoxBreaking, nullptr},
    {t::WinterBlackRewardBreakable, &SFXController::WinterBlackHandleRewardBreaking,
     &SFXController::ShowCoinReward},
    {t::WinterBlackRewardBreakableHeart, &SFXController::WinterBlackHandleRewardBreaking,
     &SFXController::ShowHeartReward},
    {t::WinterBlackBreakable, &SFXController::WinterBlackHandleBoxBreaking, nullptr},
};

} // namespace

void HeadController::onTriggerEnter(const engine::Contact& contact) {
    engine::SceneObject& part = *contact.other;
    for (const CrateRow& row : kCrates) {
        // Tags without a row fall through the whole loop, and the touch has no effect.
        if (part.tag != row.tag) continue;
        // The tagged part is a child; its parent is the crate, so a tagged object must have one.
        engine::SceneObject& crate = *part.parent();
        engine::Vec3 at = crate.transform().position();
        SFXController& fx = *SFXController::instance;
        (fx.*row.breakEffect)(at);
        if (row.rewardEffect) (fx.*row.rewardEffect)(at);
        auto* rb = object().parent()->getBehaviour<engine::Rigidbody>();
        if (!rb) throw engine::MissingReferenceError("the head's parent has no rigid body");
        // Without this the hero would keep his upward speed through the spot where the crate was.
        rb->setVelocity({0.0f, 0.0f});
        engine().destroy(crate);
        // The first matching row ends the search, so one touch breaks one crate once.
        return;
    }
}

ENGINE_BEHAVIOUR(HeadController);
