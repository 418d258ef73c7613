#pragma once
// The names that scenes and code agree on: tags, layers, object names, scene names, the animator
// parameter and its values, and the input names. The game code uses these constants; the scene
// and template files spell the same strings.
#include <array>
#include <string_view>

namespace vocab {

namespace tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view PlayerFeet = "PlayerFeet";
inline constexpr std::string_view PlayerBullet = "PlayerBullet";
inline constexpr std::string_view EnemyHead = "EnemyHead";
inline constexpr std::string_view EnemyWolf = "EnemyWolf";
inline constexpr std::string_view EnemyScarab = "EnemyScarab";
inline constexpr std::string_view EnemyPorcupine = "EnemyPorcupine";
inline constexpr std::string_view Fish = "Fish";
inline constexpr std::string_view GreenFish = "GreenFish";
inline constexpr std::string_view PinkFish = "PinkFish";
inline constexpr std::string_view EnemyDarkBeast = "EnemyDarkBeast";
inline constexpr std::string_view EnemyPurpleScarab = "EnemyPurpleScarab";
inline constexpr std::string_view EnemyBlackBear = "EnemyBlackBear";
inline constexpr std::string_view EnemyCaveRat = "EnemyCaveRat";
inline constexpr std::string_view EnemyShardLizard = "EnemyShardLizard";
inline constexpr std::string_view EnemyCaveCaterpillar = "EnemyCaveCaterpillar";
inline constexpr std::string_view EnemyMeatBug = "EnemyMeatBug";
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view Platform = "Platform";
inline constexpr std::string_view Spikes = "Spikes";
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view BigCoin = "BigCoin";
inline constexpr std::string_view Heart = "Heart";
inline constexpr std::string_view Powerup_Bullet = "Powerup_Bullet";
inline constexpr std::string_view LevelComplete = "LevelComplete";
inline constexpr std::string_view Breakable = "Breakable";
inline constexpr std::string_view RewardBreakable = "RewardBreakable";
inline constexpr std::string_view RewardBreakableHeart = "RewardBreakableHeart";
inline constexpr std::string_view BlackBreakable = "BlackBreakable";
inline constexpr std::string_view BlackRewardBreakable = "BlackRewardBreakable";
inline constexpr std::string_view BlackRewardBreakableHeart = "BlackRewardBreakableHeart";
inline constexpr std::string_view WinterBlackBreakable = "WinterBlackBreakable";
inline constexpr std::string_view WinterBlackRewardBreakable = "WinterBlackRewardBreakable";
inline constexpr std::string_view WinterBlackRewardBreakableHeart = "WinterBlackRewardBreakableHeart";
inline constexpr std::string_view Untagged = "Untagged";

// The thirteen enemy kinds, in the order of the spell projectile's hit table.
inline constexpr std::array<std::string_view, 13> Enemies = {
    EnemyWolf,         EnemyScarab,    EnemyPorcupine,   Fish,          GreenFish,
    PinkFish,          EnemyDarkBeast, EnemyPurpleScarab, EnemyBlackBear, EnemyCaveRat,
    EnemyShardLizard, EnemyCaveCaterpillar, EnemyMeatBug};
} // namespace tags

// Layers and who meets whom (the matrix is in assets/project.json):
//   Ground: Player, Enemy, PlayerFeet, PlayerBullet,    PlayerFeet: Ground, EnemyHead
//           Trigger
//   Player: Ground, Enemy, Pickup, Trigger              PlayerHead: Crate
//   Enemy: Ground, Player, Enemy, Trigger, PlayerBullet Pickup: Player, PlayerBullet
//   Trigger: Player, Enemy, PlayerBullet, Ground        Default: everything but the feet and head
// so pickups and hazards meet the hero's body once, never its feet or head. Ground meets Trigger
// for a platform that has dropped: the kill zone takes it.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int Ground = 8;      // ground, platforms and crate bodies: what the hero stands on
inline constexpr int PlayerFeet = 9;  // the hero's feet trigger
inline constexpr int Player = 10;     // the hero's body; 10/11 is the pair switched off while blinking
inline constexpr int Enemy = 11;      // enemy bodies and spikes
inline constexpr int EnemyHead = 12;  // stompable tops of enemies
inline constexpr int PlayerHead = 13; // the hero's head trigger
inline constexpr int Crate = 14;      // the trigger parts of crates, hit from below
inline constexpr int Pickup = 15;     // coins, hearts, spell charges
inline constexpr int Trigger = 16;    // water, the level end, the kill zone
inline constexpr int PlayerBullet = 17;
// The pair whose collisions the hero switches while invulnerable.
inline constexpr int InvulnerableA = 10;
inline constexpr int InvulnerableB = 11;
} // namespace layers

namespace names {
inline constexpr std::string_view FollowPlayer = "FollowPlayer";
inline constexpr std::string_view img_Coin_Count = "img_Coin_Count";
inline constexpr std::string_view image_Heart_1 = "image_Heart_1";
inline constexpr std::string_view image_Heart_3 = "image_Heart_3";
inline constexpr std::string_view img_Spell_Count = "img_Spell_Count";
inline constexpr std::string_view WizardCardHolder = "WizardCardHolder";
inline constexpr std::string_view WizardImage = "WizardImage";
inline constexpr std::string_view EquippedWizardPanel = "EquippedWizardPanel";
inline constexpr std::string_view BulletSpawnPos = "BulletSpawnPos";
} // namespace names

namespace scenes {
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Game = "Game";
inline constexpr std::string_view Store = "Store";
inline constexpr int LevelCount = 10;
inline constexpr std::array<std::string_view, 10> Worlds = {"World_1", "World_2", "World_3", "World_4",
                                                            "World_5", "World_6", "World_7", "World_8",
                                                            "World_9", "World_10"};
} // namespace scenes

namespace anim {
inline constexpr std::string_view State = "State";
namespace state {
inline constexpr int Idle = 0;
inline constexpr int Running = 1;
inline constexpr int Jump = 2;
inline constexpr int Fall = 3; // double jump, falling, bounce off an enemy
inline constexpr int HeroDeath = 5;
inline constexpr int EnemyWalk = 3;
inline constexpr int EnemyDeath = 9;
} // namespace state
inline constexpr std::string_view FadeIn = "FadeIn";
inline constexpr std::string_view FadeOut = "FadeOut";
inline constexpr std::string_view EquippedPanelSlideIn = "EquippedPanelSlideIn";
inline constexpr std::string_view EquippedPanelSlideOut = "EquippedPanelSlideOut";
} // namespace anim

namespace input {
inline constexpr std::string_view Horizontal = "Horizontal";
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view Fire1 = "Fire1";
} // namespace input

} // namespace vocab
