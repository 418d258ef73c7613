/*
 * Runs the hero frame by frame: update tests the ground, turns input into velocity, jumps and
 * casts, while the contact callbacks turn touched tags into damage, pickups, bounces or the level
 * end. The flags isGrounded, isJumping, canFire and isInvisible link these steps, so the order
 * inside update matters. Hearts and charges change in the hero's own record, beside calls that
 * tell the play manager of the same event. Delayed steps go through invoke by method name, and the
 * blink and the fade are sequences that spread over several frames.
 */
#include "hero/heroes_controller.hpp"

#include <string>

#include "data/data_controller.hpp"
#include "data/enemy_kinds.hpp"
#include "data/game_data.hpp"
#include "data/game_settings.hpp"
#include "data/vocabulary.hpp"
#include "fx/audio_manager.hpp"
#include "fx/sfx_controller.hpp"
#include "hero/hurt_feedback.hpp"
#include "hero/safe_ground.hpp"
#include "hero/sinking.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play/game_play_manager.hpp"

namespace tags = vocab::tags;
using engine::Vec2;
using engine::Vec3;

namespace {

// A tag counts as an enemy when the kinds table has an entry for it, so a kind added there hurts
// the hero with no change here.
bool isEnemy(const engine::Engine& e, const std::string& tag) {
    return EnemyKinds::byTag(e, tag) != nullptr;
}

// Off means the two layers stop colliding, hence the true passed to the ignore call.
void layersOff(engine::Engine& e) {
    e.physics().ignoreLayerCollision(vocab::layers::InvulnerableA, vocab::layers::InvulnerableB, true);
}
void layersOn(engine::Engine& e) {
    e.physics().ignoreLayerCollision(vocab::layers::InvulnerableA, vocab::layers::InvulnerableB, false);
}

} // namespace

// Throws instead of dereferencing null, which is what happens when anything needs the hearts or
// charges before start has fetched the data.
GameData& HeroesController::record() const {
    if (!data) throw engine::MissingReferenceError("the hero has no record");
    return *data;
}

void HeroesController::save() {
    DataController::instance->SaveData(record());
}

void HeroesController::setState(int state) {
    anim->setInteger(std::string(vocab::anim::State), state);
}

// The other channels of c stay as start read them, so a tint put on the renderer later is replaced
// by the next call.
void HeroesController::setAlpha(float alpha) {
    c.a = alpha;
    sr->color = c;
}

// ---------------------------------------------------------------- lifecycle

void HeroesController::awake() {
    // The layer rule is held by the physics world, not by the hero, so a new hero switches the
    // collisions on whatever an unfinished blink may have left.
    DontIgnoreLayer();
}

void HeroesController::start() {
    rb = object().getRef<engine::Rigidbody>();
    sr = object().getRef<engine::SpriteRenderer>();
    anim = object().getRef<engine::Animator>();
    // Refresh first, then take the pointer, so that the hero holds what the refresh leaves in the
    // controller.
    DataController::instance->RefreshData();
    data = DataController::instance->data;
    c = sr->color;
    isInvisible = false;
    sr->sortingOrder = 2;
}

void HeroesController::update() {
    // The ground test comes before the input because Jump chooses between a ground jump and an air
    // jump by isGrounded. The angle of 360 is a full turn and leaves the box upright.
    Vec3 f = feet->transform().position();
    isGrounded =
        engine().physics().overlapBox({f.x, f.y}, {boxWidth, boxHeight}, 360.0f, whatIsGround) != nullptr;
    GamePlayManager::instance->UpdateHearts();
    // Recomputed from the record every frame, so a charge gained since the last frame can be cast
    // in this one.
    canFire = record().spells > 0;

    engine::Input& in = engine().input();
    // Nothing pressed while the pause comes or stands reaches the hero, nor acts on resume; a
    // knock-back carries the hero for a moment whatever the run input says.
    const bool held = GamePlayManager::instance->heroInputHeld();
    const auto* feedback = feedback_.find(object());
    // During a knock-back neither MoveHorizontal nor StopMoving may run, since both overwrite the
    // sideways speed and would cancel the throw. A hero without HurtFeedback can steer at all
    // times.
    const bool steer = !(feedback && feedback->holdsRun());
    // While input is held back h is 0, so the hero is actively stopped rather than left to coast
    // at its last speed.
    float h = held ? 0.0f : in.getAxisRaw(std::string(vocab::input::Horizontal)) * static_cast<float>(speedBoost);
    if (steer) {
        if (h != 0)
            MoveHorizontal(h);
        else
            StopMoving();
    }
    if (!held && in.getButtonDown(std::string(vocab::input::Jump))) Jump();
    // Comes after the run step so that Fall replaces the Idle or Running state just set there.
    ShowFalling();
    // The on-screen buttons act after the axis, replacing the stop that an idle axis has just
    // caused. If both are held the right one wins, being last: with speedBoost 5 the speed is set
    // to -5, then to 5.
    if (steer && !held && leftPressed) MoveHorizontal(-static_cast<float>(speedBoost));
    if (steer && !held && rightPressed) MoveHorizontal(static_cast<float>(speedBoost));
    if (!held && in.getButtonDown(std::string(vocab::input::Fire1))) {
        if (!canFire) noChargeFeedback();
        FireSpells();
        GamePlayManager::instance->CheckSpell();
        CheckSpell();
    }
    // A jump restores the layer collisions, but not during a blink, which needs them off until it
    // ends.
    if (isJumping && !isInvisible) DontIgnoreLayer();
}

void HeroesController::drawGizmos(engine::Gizmos& gizmos) const {
    if (feet) gizmos.box(feet->transform().position(), {boxWidth, boxHeight});
}

// ---------------------------------------------------------------- movement

void HeroesController::MoveHorizontal(float playerSpeed) {
    // Only the sideways speed is replaced; keeping y lets a jump or a fall go on while the hero
    // runs. A speed of 0 leaves the facing as it was, and the Running state is withheld during a
    // jump so it does not cover the jump picture.
    rb->setVelocity({playerSpeed, rb->velocity().y});
    if (playerSpeed < 0)
        sr->flipX = true;
    else if (playerSpeed > 0)
        sr->flipX = false;
    if (!isJumping) setState(vocab::anim::state::Running);
}

void HeroesController::StopMoving() {
    rb->setVelocity({0.0f, rb->velocity().y});
    if (!isJumping) setState(vocab::anim::state::Idle);
}

void HeroesController::ShowFalling() {
    if (rb->velocity().y < 0) setState(vocab::anim::state::Fall);
}

// One call makes at most one jump, because nothing here changes isGrounded between the two tests.
// The air jump opens only delayFourDoubleJump seconds after the ground jump, through the invoke.
void HeroesController::Jump() {
    if (isGrounded) {
        isJumping = true;
        extraAirJumps_ = GameSettings::on(setting::AirJump) ? 1 : 0;
        rb->addForce({0.0f, jumpSpeed});
        setState(vocab::anim::state::Jump);
        AudioManager::instance->PlayerJump(transform().position());
        invoke("EnableDoubleJump", delayFourDoubleJump);
    }
    if (canDoubleJump && !isGrounded) {
        // Stopping first gives the air jump the same push whether the hero is rising or falling;
        // otherwise a fast fall would swallow part of it.
        rb->setVelocity({0.0f, 0.0f});
        rb->addForce({0.0f, jumpSpeed});
        setState(vocab::anim::state::Fall);
        AudioManager::instance->PlayerJump(transform().position());
        canDoubleJump = false;
        // With the assist on, the ground jump sets the count to 1. The first air jump takes it to
        // 0 and reopens canDoubleJump, and the second finds 0 and leaves it closed, so two air
        // jumps follow one from the ground.
        if (extraAirJumps_ > 0) { // the assist's one more jump in the air
            --extraAirJumps_;
            canDoubleJump = true;
        }
    }
}

void HeroesController::EnableDoubleJump() {
    canDoubleJump = true;
}

void HeroesController::DontIgnoreLayer() {
    layersOn(engine());
}

// Only the flag is set here; update turns it into speed on each frame until it is cleared.
void HeroesController::MobileMoveLeft() {
    leftPressed = true;
}
void HeroesController::MobileMoveRight() {
    rightPressed = true;
}
void HeroesController::MobileMoveStop() {
    leftPressed = false;
    rightPressed = false;
    StopMoving();
}
void HeroesController::MobileJump() {
    // Button calls arrive outside update, so its check for held input does not cover them and has
    // to be repeated here.
    if (GamePlayManager::instance->heroInputHeld()) return;
    Jump();
}

// ---------------------------------------------------------------- spells

void HeroesController::FireSpells() {
    // Depends on canFire alone and takes no charge; CheckSpell does the counting. The facing
    // decides which spell and which spawn point are used, so exactly one is created.
    if (!canFire) return;
    if (sr->flipX) engine().instantiate(*leftSpell, leftSpellSpawnPos->transform().position(), 0.0f);
    if (!sr->flipX) engine().instantiate(*rightSpell, rightSpellSpawnPos->transform().position(), 0.0f);
    AudioManager::instance->FireSpells(transform().position());
}

// Takes one charge and saves. From 3 it leaves 2 and canFire stays true; from 1 it leaves 0 and
// canFire is cleared a moment later; from 0 it would reach -1, so the count is put back to 0.
void HeroesController::CheckSpell() {
    GameData& d = record();
    d.spells = saturatingAdd(d.spells, -1);
    if (d.spells >= 1) {
        canFire = true;
    } else {
        // Later in the same frame the on-screen button may still cast the last charge.
        invoke("FalseCanfire", 0.01f);
        d.spells = 0;
    }
    save();
}

void HeroesController::FalseCanfire() {
    canFire = false;
}

void HeroesController::noChargeFeedback() {
    AudioManager::instance->NoSpell(transform().position());
    GamePlayManager::instance->ShakeSpellCounter();
}

// Here the charge is taken before the cast, the reverse of the key's order in update. The last
// charge still flies because CheckSpell leaves canFire true until its delayed call or the next
// update.
void HeroesController::MobileFireSpells() {
    if (GamePlayManager::instance->heroInputHeld()) return;
    if (record().spells <= 0) noChargeFeedback();
    GamePlayManager::instance->CheckSpell();
    CheckSpell();
    FireSpells();
}

void HeroesController::RefreshSpell() {
    canFire = record().spells > 0;
}

void HeroesController::OneMoreSpellHeroes() {
    record().spells = saturatingAdd(record().spells, 1);
}

// ---------------------------------------------------------------- contacts

void HeroesController::hurt(engine::SceneObject& by) {
    auto* feedback = object().getBehaviour<HurtFeedback>();
    if (feedback && feedback->spares(by)) return; // the spikes it was just thrown back from
    if (GameSettings::on(setting::NoHeartLoss)) {
        sparedHit(by, feedback);
        return;
    }
    // The manager is told first, then the hero's own heart goes. CheckLives must precede
    // ChangeSpriteColor, which picks the blink by the hearts left: 3 to 2 and 2 to 1 blink, while
    // the last heart is refilled to 3 by the death step and starts none.
    GamePlayManager::instance->NoDie();
    GamePlayManager::instance->PlayerDied(object().ref());
    CheckLives();
    ChangeSpriteColor();
    if (!object().activeSelf()) return; // the last heart: the death figure takes over
    if (feedback) feedback->Hurt(by);
}

// The no-heart-loss assist: the hit looks, sounds and feels as ever, and the blink carries the
// wizard past what hit it, but no heart goes.
void HeroesController::sparedHit(engine::SceneObject& by, HurtFeedback* feedback) {
    auto& gpm = GamePlayManager::instance;
    AudioManager::instance->PlayerHurt(transform().position());
    gpm->ShakeView();
    gpm->FeelHit();
    // One blink at a time: the earlier of two would switch the collisions back on while the later
    // was still running.
    if (!isInvisible) startSequence(GetInvulnerable());
    if (feedback) feedback->Hurt(by);
}

void HeroesController::onCollisionEnter(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.other;
    const std::string& tag = other.tag;
    auto& gpm = GamePlayManager::instance;
    if (tag == tags::Spikes || isEnemy(engine(), tag)) {
        hurt(other);
    } else if (tag == tags::BigCoin) {
        // The position is copied before the coin is destroyed, because the sparkle is shown from
        // it.
        Vec3 at = other.transform().position();
        gpm->UpdateCoinCount();
        SFXController::instance->ShowBulletSparkle(at);
        engine().destroy(other);
        AudioManager::instance->CoinPickup(transform().position());
    } else if (tag == tags::Heart) {
        Vec3 at = other.transform().position();
        gpm->UpdateScore(GamePlayManager::Item::Heart);
        HitLive();
        gpm->AddOneMoreLive();
        engine().destroy(other);
        SFXController::instance->ShowHeartSparkle(at);
        AudioManager::instance->BookFound(transform().position());
    }
}

void HeroesController::onTriggerEnter(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.other;
    // A copy, not a reference, so the EnemyHead test at the end does not depend on an object that
    // a branch may have destroyed.
    const std::string tag = other.tag;
    auto& gpm = GamePlayManager::instance;
    auto me = object().ref();
    if (isEnemy(engine(), tag) && GameSettings::on(setting::NoHeartLoss)) {
        hurt(other); // no knock-out out of the level either
    } else if (isEnemy(engine(), tag)) {
        gpm->PlayerDiedAnimation(me);
        AudioManager::instance->PlayerDied(transform().position());
    } else if (tag == tags::Spikes) {
        hurt(other);
    } else if (tag == tags::Powerup_Bullet) {
        // The manager and the hero each keep a count of charges, so a pickup must raise both or
        // they drift apart.
        gpm->data->spells = saturatingAdd(gpm->data->spells, 1);
        record().spells = saturatingAdd(record().spells, 1);
        engine().destroy(other);
        AudioManager::instance->CollectSpells(transform().position());
    } else if (tag == tags::Coins) {
        if (SFXOn) {
            SFXController::instance->ShowCoinsSparkle(other.transform().position());
            gpm->UpdateCoinCount();
            gpm->UpdateScore(GamePlayManager::Item::Coin);
            AudioManager::instance->CoinPickup(transform().position());
        }
    } else if (tag == tags::Heart) {
        gpm->UpdateScore(GamePlayManager::Item::Heart);
        gpm->AddOneMoreLive();
        HitLive();
        SFXController::instance->ShowHeartSparkle(other.transform().position());
        AudioManager::instance->HeartColected(transform().position());
    } else if (tag == tags::LevelComplete) {
        gpm->LevelComplete();
        // The fade runs over the following frames, so the sound calls below happen at its start.
        startSequence(LevelCompleted());
        AudioManager::instance->BgSoundOff();
        AudioManager::instance->LevelCleared(transform().position());
    } else if (tag == tags::Water) {
        if (SFXOn) {
            SFXController::instance->ShowSplash(other.transform().position());
            AudioManager::instance->WaterSplash(transform().position());
        }
        // When the assist has put the hero back, the drowning, the change of drawing order and the
        // sinking must all be skipped, hence the early return.
        if (SafeGround::putBack(object())) return; // the assist: back on the last ground
        gpm->PlayedDrowned(me);
        sr->sortingOrder = -10;
        if (auto* sinking = object().getBehaviour<Sinking>()) sinking->Sink();
    }
    if (tag == tags::EnemyHead) JumpEnemy();
}

// ---------------------------------------------------------------- damage, death, level end

void HeroesController::HitLive() {
    GameData& d = record();
    // Hearts stop at 3: from 2 the hero gets its third, and from 3 the sum of 4 is cut back.
    d.lives = saturatingAdd(d.lives, 1);
    if (d.lives >= 3) {
        d.lives = 3;
        return;
    }
    save();
}

// At 0 hearts the death step runs at once and switches the hero off, which hurt checks for
// afterwards.
void HeroesController::CheckLives() {
    GameData& d = record();
    d.lives = saturatingAdd(d.lives, -1);
    if (d.lives <= 0) ShowDeathPlayerAnimation(object().ref());
}

void HeroesController::ChangeSpriteColor() {
    if (record().lives == 2) startSequence(GetInvulnerable());
    if (record().lives == 1) startSequence(GetInvulnerable());
}

void HeroesController::JumpEnemy() {
    // The fall is cancelled before the push, so the bounce off a head does not depend on the
    // height of the drop. Neither isGrounded nor canDoubleJump is consulted or used up.
    rb->setVelocity({0.0f, 0.0f});
    rb->addForce({0.0f, jumpSpeed});
    setState(vocab::anim::state::Fall);
    AudioManager::instance->PlayerJump(transform().position());
}

void HeroesController::ShowDeathFigure() {
    engine().instantiate(*mageDeath, transform().position(), 0.0f);
}

void HeroesController::ShowDeathPlayerAnimation(engine::ObjectRef player) {
    // The figure is created where the player stands before the player is switched off. Hearts go
    // back to 3 immediately, while the save is scheduled for 2 seconds later.
    engine().instantiate(*mageDeath, player->transform().position(), 0.0f);
    player->setActive(false);
    record().lives = 3;
    invoke("GameOverHeroes", 2.0f);
}

void HeroesController::GameOverHeroes() {
    save();
}

engine::Sequence HeroesController::GetInvulnerable() {
    // Set together with the layers and held for five steps of 0.1 s, so the hero goes about half a
    // second without those collisions. The flag keeps update from restoring them when the hero
    // jumps meanwhile.
    isInvisible = true;
    layersOff(engine());
    setAlpha(0.2f);
    co_await engine::wait(0.1f);
    setAlpha(1.0f);
    co_await engine::wait(0.1f);
    setAlpha(0.2f);
    co_await engine::wait(0.1f);
    setAlpha(1.0f);
    co_await engine::wait(0.1f);
    setAlpha(0.2f);
    co_await engine::wait(0.1f);
    layersOn(engine());
    isInvisible = false;
    setAlpha(1.0f);
    co_await engine::wait(0.1f);
    layersOn(engine());
    isInvisible = false;
}

engine::Sequence HeroesController::LevelCompleted() {
    // With speedBoost at 0 both the axis and the on-screen buttons give a speed of 0, so the hero
    // stands still. The fade takes 3 x 0.15 + 2 x 0.1 = 0.65 s before the object is switched off.
    speedBoost = 0;
    setAlpha(1.0f);
    co_await engine::wait(0.15f);
    setAlpha(0.8f);
    co_await engine::wait(0.15f);
    setAlpha(0.6f);
    co_await engine::wait(0.15f);
    setAlpha(0.4f);
    co_await engine::wait(0.1f);
    setAlpha(0.2f);
    co_await engine::wait(0.1f);
    object().setActive(false);
}

// EnableDoubleJump, FalseCanfire and GameOverHeroes are also the strings passed to invoke, so
// renaming one means changing both places.
void HeroesController::reflect(engine::Reflect<HeroesController>& r) {
    r.field("rb", &HeroesController::rb)
        .field("sr", &HeroesController::sr)
        .field("speedBoost", &HeroesController::speedBoost)
        .field("jumpSpeed", &HeroesController::jumpSpeed)
        .field("anim", &HeroesController::anim)
        .field("isGrounded", &HeroesController::isGrounded)
        .field("boxWidth", &HeroesController::boxWidth)
        .field("boxHeight", &HeroesController::boxHeight)
        .field("delayFourDoubleJump", &HeroesController::delayFourDoubleJump)
        .field("feet", &HeroesController::feet)
        .field("leftSpellSpawnPos", &HeroesController::leftSpellSpawnPos)
        .field("rightSpellSpawnPos", &HeroesController::rightSpellSpawnPos)
        .field("leftSpell", &HeroesController::leftSpell)
        .field("rightSpell", &HeroesController::rightSpell)
        .field("mageDeath", &HeroesController::mageDeath)
        .field("SFXOn", &HeroesController::SFXOn)
        .field("canFire", &HeroesController::canFire)
        .field("isJumping", &HeroesController::isJumping)
        .field("isInvisible", &HeroesController::isInvisible)
        .field("whatIsGround", &HeroesController::whatIsGround)
        .field("c", &HeroesController::c)
        .method("EnableDoubleJump", &HeroesController::EnableDoubleJump)
        .method("FalseCanfire", &HeroesController::FalseCanfire)
        .method("GameOverHeroes", &HeroesController::GameOverHeroes)
        .method("DontIgnoreLayer", &HeroesController::DontIgnoreLayer)
        .method("StopMoving", &HeroesController::StopMoving)
        .method("Jump", &HeroesController::Jump)
        .method("MobileMoveLeft", &HeroesController::MobileMoveLeft)
        .method("MobileMoveRight", &HeroesController::MobileMoveRight)
        .method("MobileMoveStop", &HeroesController::MobileMoveStop)
        .method("MobileJump", &HeroesController::MobileJump)
        .method("MobileFireSpells", &HeroesController::MobileFireSpells)
        .method("FireSpells", &HeroesController::FireSpells)
        .method("RefreshSpell", &HeroesController::RefreshSpell)
        .method("OneMoreSpellHeroes", &HeroesController::OneMoreSpellHeroes)
        .method("HitLive", &HeroesController::HitLive)
        .method("CheckLives", &HeroesController::CheckLives)
        .method("ChangeSpriteColor", &HeroesController::ChangeSpriteColor)
        .method("JumpEnemy", &HeroesController::JumpEnemy);
}

ENGINE_BEHAVIOUR(HeroesController);
