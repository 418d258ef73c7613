#!/usr/bin/env python3
"""Writes the level world's templates and animation controllers under assets/.

The files are plain data and are committed; this script keeps the thirteen enemies, the 36
effects, the crates, platforms, hazards and background layers consistent with one another.
Run it from the repository root after changing a value here:  python3 tools/world_templates/make_templates.py
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# Layers, by their names in assets/project.json.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from layers import LAYERS  # noqa: E402
from sounds import effect_path  # noqa: E402
DEFAULT, GROUND, PLAYER_FEET, PLAYER, ENEMY, ENEMY_HEAD, PLAYER_HEAD, CRATE, PICKUP, TRIGGER = (
    LAYERS[n] for n in ("Default", "Ground", "PlayerFeet", "Player", "Enemy", "EnemyHead", "PlayerHead", "Crate",
                        "Pickup", "Trigger"))

# Lifetimes, in seconds: every launched or shown object ends by itself.
EFFECT_FPS = 12
EFFECT_LIFETIME = 0.25      # three frames at 12 a second
FRAGMENT_LIFETIME = 1.2
REWARD_LIFETIME = 2.5       # a crate's coin or heart, if the hero does not take it
FISH_LIFETIME = 4.0         # up out of the water and back down well below it
BOSS_SEED_LIFETIME = 4.0

# Walkers, fish spawners, moving and dropping platforms and the pickups waiting in the level stand
# still far off screen (the engine wakes them before they come into view). The boss waits for its
# arena, a hornet for its zone.
SLEEPS = {"type": "SleepsOffScreen"}

written = []


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    written.append(rel)


def sprite(path, order, **extra):
    d = {"type": "SpriteRenderer", "sprite": "sprites/" + path, "sortingOrder": order}
    d.update(extra)
    return d


def body(mass=1.0, gravity=1.0, kind=None):
    d = {"type": "Rigidbody", "mass": mass, "gravityScale": gravity, "freezeRotation": True}
    if kind:
        d["bodyType"] = kind
    return d


def box(w, h, trigger=False, offset=None):
    d = {"type": "BoxCollider", "size": [round(w, 3), round(h, 3)]}
    if trigger:
        d["isTrigger"] = True
    if offset:
        d["offset"] = offset
    return d


def once(frames, fps=EFFECT_FPS):
    """An inline controller that plays the frames once."""
    return {"type": "Animator", "controller": {"defaultState": "Play", "states": [
        {"name": "Play", "clip": {"frameRate": fps, "loop": False, "frames": ["sprites/" + f for f in frames]}}]}}


def looping(frames, fps):
    return {"type": "Animator", "controller": {"defaultState": "Loop", "states": [
        {"name": "Loop", "clip": {"frameRate": fps, "loop": True, "frames": ["sprites/" + f for f in frames]}}]}}


# ---------------------------------------------------------------- enemies

# kind name in the art, tag, sprite size in units, walker or fish
ENEMIES = [
    ("wolf", "EnemyWolf", (1.2, 0.8), "walk"),
    ("scarab", "EnemyScarab", (0.8, 0.56), "walk"),
    ("porcupine", "EnemyPorcupine", (1.0, 0.7), "walk"),
    ("fish", "Fish", (0.6, 0.9), "fish"),
    ("greenfish", "GreenFish", (0.6, 0.9), "fish"),
    ("pinkfish", "PinkFish", (0.6, 0.9), "fish"),
    ("darkbeast", "EnemyDarkBeast", (1.2, 0.9), "walk"),
    ("purplescarab", "EnemyPurpleScarab", (0.8, 0.56), "walk"),
    ("blackbear", "EnemyBlackBear", (1.3, 1.0), "walk"),
    ("caverat", "EnemyCaveRat", (0.9, 0.56), "walk"),
    ("shardlizard", "EnemyShardLizard", (1.2, 0.6), "walk"),
    ("cavecaterpillar", "EnemyCaveCaterpillar", (1.2, 0.5), "walk"),
    ("meatbug", "EnemyMeatBug", (0.8, 0.6), "walk"),
]

# The smaller kinds are drawn larger than their bodies, so that at phone size each reads at about
# two thirds of the wizard's height (some 0.8 units): the picture grows from the body's feet, so it
# still stands on the ground, and the body (what touches and what is stomped) stays as it was.
DRAWN_LARGER = {"scarab": 1.4, "purplescarab": 1.4, "caverat": 1.4, "cavecaterpillar": 1.4,
                "meatbug": 1.3, "shardlizard": 1.3, "porcupine": 1.15}


def enemy_art(kind, path):
    grow = DRAWN_LARGER.get(kind)
    if not grow:
        return path
    return {"path": path, "ppu": round(100 / grow, 3), "pivot": [0.5, round(0.5 / grow, 4)]}


WALK_SPEED = -1.5      # units a second; walkers start heading left
FISH_JUMP = 540.0      # force of the one push: about 9 units a second up, some 4 units high


def enemy_controller(kind, moves):
    frames = [enemy_art(kind, f"sprites/enemies/{kind}_{moves}_{i}.svg") for i in (0, 1)]
    run = {"name": "Run", "state": 3, "clip": {"frameRate": 8, "loop": True, "frames": frames}}
    if moves == "swim":
        run = {"name": "Swim", "clip": {"frameRate": 8, "loop": True, "frames": frames}}
    write(f"animations/enemies/{kind}.json", {"parameter": "State", "defaultState": run["name"], "states": [
        run,
        {"name": "Death", "state": 9, "clip": {"loop": False, "frames": [enemy_art(kind, f"sprites/enemies/{kind}_death_0.svg")]}},
    ]})


def head(w, h, kind):
    # It stands a little above the body, so that the hero's feet reach it before the hero's body
    # meets the enemy's.
    hw, hh = round(w * 0.7, 3), 0.2
    return {"name": "Head", "tag": "EnemyHead", "layer": ENEMY_HEAD, "position": [0, round(h / 2, 3)],
            "behaviours": [box(hw, hh, trigger=True),
                           {"type": "EnemyHeadController", "enemy": "#body",
                            "deathEffect": f"templates/enemies/death/{kind}.json"}]}


for kind, tag, (w, h), moves in ENEMIES:
    art = "swim" if moves == "fish" else "walk"
    enemy_controller(kind, art)
    write(f"templates/enemies/death/{kind}.json", {
        "name": f"{kind}_death", "behaviours": [
            sprite(f"enemies/{kind}_death_0.svg", 3) | {"sprite": enemy_art(kind, f"sprites/enemies/{kind}_death_0.svg")},
            {"type": "Animator", "controller": f"animations/enemies/{kind}.json"},
            body(gravity=1.0),
            # A small hop before it drops out of the picture; DeathWolf ends it after 3 s.
            {"type": "RewardBlocks", "jumpForce": [0, 240, 0]},
            {"type": "DeathWolf"}]})
    looks = [sprite(f"enemies/{kind}_{art}_0.svg", 2) | {"sprite": enemy_art(kind, f"sprites/enemies/{kind}_{art}_0.svg")},
             {"type": "Animator", "controller": f"animations/enemies/{kind}.json"}]
    if moves == "walk":
        doc = {"name": kind, "id": "body", "tag": tag, "layer": ENEMY,
               "behaviours": [body(), box(w * 0.9, h * 0.95)] + looks + [{"type": "SimpleMovement", "speed": WALK_SPEED},
                                                                            SLEEPS],
               "children": [head(w, h, kind)]}
        write(f"templates/enemies/{kind}.json", doc)
        # The same walker between two markers the scene sets ("leftBound", "rightBound").
        patrol = json.loads(json.dumps(doc))
        patrol["name"] = f"{kind}_patrol"
        patrol["behaviours"][-2] = {"type": "EnemyPatroll", "speed": WALK_SPEED, "leftBound": None, "rightBound": None}
        write(f"templates/enemies/patrol/{kind}.json", patrol)
    else:
        write(f"templates/enemies/{kind}.json", {
            "name": kind, "id": "body", "tag": tag, "layer": ENEMY,
            "behaviours": [body(), box(w * 0.8, h * 0.9)] + looks + [
                {"type": "FishAi", "jumpSpeed": FISH_JUMP},
                {"type": "DestroyWithDelay", "delay": FISH_LIFETIME}],
            "children": [head(w, h, kind)]})
        write(f"templates/enemies/spawner/{kind}.json", {
            "name": f"{kind}_spawner",
            "behaviours": [{"type": "FishSpawner", "fish": f"templates/enemies/{kind}.json", "spawnDelay": 2.5},
                           SLEEPS]})

# The bomber hornet waits in its zone; the hero walking in sends it diving. Its tag is a scarab's
# (an insect, and what the hero's contact rules and spells know); it has no head to stomp.
write("templates/enemies/hornet.json", {
    "name": "HornetZone", "layer": TRIGGER,
    "behaviours": [box(6, 10, trigger=True, offset=[0, 3]), {"type": "BeeActivator", "hornet": "#hornet"}],
    "children": [{
        "name": "Hornet", "id": "hornet", "tag": "EnemyScarab", "layer": ENEMY, "position": [0, 6],
        "behaviours": [body(gravity=0), {"type": "CircleCollider", "radius": 0.35, "isTrigger": True},
                       sprite("enemies/hornet_fly_0.svg", 3), looping(["enemies/hornet_fly_0.svg", "enemies/hornet_fly_1.svg"], 12),
                       {"type": "BomberHornetAi", "hornetSpeed": 1.2, "destroyHornetDealy": 0.1}],
        # The dive ends where the hero's middle was, half a unit above the ground: this feeler under
        # the hornet reaches the ground there, so the hornet bursts instead of hanging in the air.
        # It carries the hornet's tag: touching it is touching the hornet.
        "children": [{"name": "Feeler", "tag": "EnemyScarab", "layer": ENEMY, "position": [0, -0.45],
                      "behaviours": [{"type": "CircleCollider", "radius": 0.2, "isTrigger": True}]}]}]})

# The boss and its seeds are thorny: they carry the spikes' tag, so that they hurt the hero by the
# hero's own contact rules, while a spell that hits them is only used up (an enemy kind's tag
# would let one spell remove the boss). A seed arcs off to the left by one push and is gone after
# its lifetime (or in the kill zone).
write("templates/enemies/boss_bullet.json", {
    "name": "BossSeed", "tag": "Spikes", "layer": ENEMY,
    "behaviours": [body(mass=0.5), {"type": "CircleCollider", "radius": 0.2},
                   sprite("enemies/boss_bullet.svg", 3),
                   {"type": "FragmentController", "jumpForce": [-240, 90, 0], "destroyDelay": BOSS_SEED_LIFETIME}]})

write("animations/enemies/boss.json", {"parameter": "State", "defaultState": "Idle", "states": [
    {"name": "Idle", "state": 0, "clip": {"frameRate": 3, "loop": True,
                                          "frames": ["sprites/enemies/boss_idle_0.svg", "sprites/enemies/boss_idle_1.svg"]}}]})


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


BOSS_HEALTH = 10
# The boss itself is the template's root, so that a map sets its fields (health,
# delayBeforeFiring, BossDefeat's gate) as properties of the boss object; its health bar comes along
# as a child canvas (drawn on the screen wherever the boss stands).
write("templates/enemies/boss.json", {
    "name": "Boss", "tag": "Spikes", "layer": ENEMY,
    "behaviours": [body(mass=20, gravity=1), box(2.4, 2.3), sprite("enemies/boss_idle_0.svg", 2),
                   {"type": "Animator", "controller": "animations/enemies/boss.json"},
                   {"type": "BossOneAI", "health": BOSS_HEALTH, "bossHealth": "#bossHealth",
                    "bossBullet": "templates/enemies/boss_bullet.json", "delayBeforeFiring": 2.0},
                   # The fight ends at 0 health; the level names the gate it opens.
                   {"type": "BossDefeat", "healthBar": "#bossHealth", "gate": None}],
    "children": [
        {"name": "BulletSpawnPos", "position": [-1.0, -0.3]},
        # The bar sits under the HUD's score line.
        {"name": "BossHealthCanvas", "behaviours": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5}],
         "children": [{
             "name": "BossHealth", "id": "bossHealth",
             "behaviours": [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -96], [360, 22]),
                            {"type": "Image", "color": "#2a1f33"},
                            {"type": "Slider", "minValue": 0, "maxValue": BOSS_HEALTH, "value": BOSS_HEALTH,
                             "wholeNumbers": True, "interactable": False, "fillRect": "#bossFill"}],
             "children": [{"name": "Fill", "id": "bossFill",
                           "behaviours": [rect([0, 0], [1, 1], [0, 0.5], [0, 0], [-6, -6]),
                                          {"type": "Image", "color": "#d8453b"}]}]}]}]})
# The arena: a tall trigger that holds the boss (its property "fight") asleep until the hero walks
# in, so that no seed comes from off screen. The gate: a column of ice the boss's defeat removes.
write("templates/level/boss_arena.json", {
    "name": "BossArena", "layer": TRIGGER,
    "behaviours": [box(1, 12, trigger=True), {"type": "BossArena", "fight": None}]})
write("templates/level/boss_gate.json", {
    "name": "BossGate", "tag": "Ground", "layer": GROUND,
    "behaviours": [box(1, 6), sprite("level/ice_gate.svg", 1)]})

# ---------------------------------------------------------------- effects

def effect(name, frames, lifetime=EFFECT_LIFETIME, fps=EFFECT_FPS, order=5):
    write(f"templates/fx/{name}.json", {"name": name, "behaviours": [
        sprite(frames[0], order), once(frames, fps), {"type": "DestroyWithDelay", "delay": lifetime}]})


def three(base):
    return [f"fx/{base}_{i}.svg" for i in range(3)]


effect("sfx_coin_pickup", three("sparkle_coin"))
effect("sfx_bullet_pickup", three("sparkle_bullet"))
effect("sfx_lands_pickup", three("dust"), order=1)
effect("sfx_splash", three("splash"), lifetime=0.4, fps=8)
effect("sfx_enemy_explosion", three("explosion"), lifetime=0.35, fps=9)
for kind, _, _, _ in ENEMIES:
    effect(f"sfx_enemy_{kind}", three(f"burst_{kind}"))
effect("sfx_heart_pickup", three("sparkle_heart"))
effect("sfx_spells_pickup", three("sparkle_spell"))
effect("sfx_spell_hit", three("spell_hit"))
effect("sfx_coin_ad", three("coin_shower"), lifetime=0.5, fps=6, order=6)
# The store's spell-charge reward, the twin of the coin reward above.
effect("sfx_spell_ad", three("spell_shower"), lifetime=0.5, fps=6, order=6)

# Fragments: the four quarters of a crate, each pushed its own way.
PUSHES = {1: [-110, 330], 2: [110, 330], 3: [-80, 250], 4: [80, 250]}
for field, art in (("sfx_fragement", "crate_normal"), ("sfx_blackfragement", "crate_dark"),
                   ("sfx_winterblackfragement", "crate_winter_dark")):
    for i in range(1, 5):
        write(f"templates/fx/{field}_{i}.json", {"name": f"{field}_{i}", "behaviours": [
            body(mass=1.0), sprite(f"crates/{art}_frag{i}.svg", 4),
            {"type": "FragmentController", "jumpForce": PUSHES[i] + [0], "destroyDelay": FRAGMENT_LIFETIME}]})

# The rewards pop up out of the crate as real pickups the hero can take.
for name, tag, art, pickup in (("sfx_coin_reward", "Coins", "pickups/coin.svg", {"type": "CoinsControl", "coinFX": 1, "speed": 0.2}),
                               ("sfx_heart_reward", "Heart", "pickups/heart.svg", {"type": "HeartControl", "hearthFX": 1, "speed": 0.2})):
    write(f"templates/fx/{name}.json", {"name": name, "tag": tag, "layer": PICKUP, "behaviours": [
        body(mass=1.0), {"type": "CircleCollider", "radius": 0.25, "isTrigger": True}, sprite(art, 3), pickup,
        {"type": "RewardBlocks", "jumpForce": [0, 360, 0]},
        {"type": "DestroyWithDelay", "delay": REWARD_LIFETIME}]})

SFX_FIELDS = ["sfx_coin_pickup", "sfx_bullet_pickup", "sfx_lands_pickup"] + \
    [f"sfx_fragement_{i}" for i in range(1, 5)] + [f"sfx_blackfragement_{i}" for i in range(1, 5)] + \
    [f"sfx_winterblackfragement_{i}" for i in range(1, 5)] + ["sfx_splash", "sfx_enemy_explosion"] + \
    [f"sfx_enemy_{k}" for k in ("wolf", "scarab", "porcupine", "darkbeast", "purplescarab", "blackbear", "caverat",
                                 "shardlizard", "cavecaterpillar", "meatbug", "fish", "greenfish", "pinkfish")] + \
    ["sfx_heart_pickup", "sfx_spells_pickup", "sfx_coin_reward", "sfx_heart_reward", "sfx_spell_hit", "sfx_coin_ad"]
assert len(SFX_FIELDS) == 36
write("templates/level/effects.json", {"name": "Effects", "behaviours": [
    {"type": "SFXController", "sfx": {f: f"templates/fx/{f}.json" for f in SFX_FIELDS}}]})

# ---------------------------------------------------------------- sound

CLIPS = ["playerJump", "coinPickup", "heartPickup", "fireSpells", "enemyExplosion", "breakCrates", "waterSplash",
         "collectSpells", "bookFound", "enemyHit", "playerDied", "playerHurt", "levelcleared"]
# The scene sets the pause screen's buttons ("buttonSound", "buttonMusic"); the music is a child
# whose clip each theme's copy overrides.
for theme in ("meadow", "cave", "winter"):
    write(f"templates/level/audio_{theme}.json", {"name": "Audio", "behaviours": [
        {"type": "AudioManager", "playerAudio": {c: effect_path(c) for c in CLIPS}, "BGMusic": "#music",
         "imageSoundOn": "sprites/ui/button_sound_on.svg", "imageSoundOff": "sprites/ui/button_sound_off.svg",
         "imageMusicOn": "sprites/ui/button_music_on.svg", "imageMusicOff": "sprites/ui/button_music_off.svg"}],
        "children": [{"name": "BGMusic", "id": "music",
                      "behaviours": [{"type": "MusicPlayer", "clip": f"sounds/music/{theme}.ogg", "volume": 0.6}]}]})

# ---------------------------------------------------------------- terrain, hazards, scenery

THEMES = ("meadow", "cave", "winter")
for theme in THEMES:
    tiles = f"tiles/{theme}"
    # The end points are markers the level places (a map's object properties pos1, pos2, startPos):
    # markers inside the template would ride along with the platform.
    write(f"templates/platforms/{theme}/moving.json", {
        "name": "MovingPlatform", "tag": "Platform", "layer": GROUND,
        "behaviours": [body(kind=1), box(2, 0.5, offset=[0, -0.05]), sprite(f"{tiles}/platform.svg", 1),
                       {"type": "MovingPlatform", "pos1": None, "pos2": None, "startPos": None, "speed": 2}, SLEEPS]})
    write(f"templates/platforms/{theme}/dropping.json", {
        "name": "DroppingPlatform", "tag": "Platform", "layer": GROUND,
        "behaviours": [body(kind=1), box(2, 0.5, offset=[0, -0.05]), sprite(f"{tiles}/platform_drop.svg", 1),
                       {"type": "DroppingPlatform", "droppingDelay": 0.5}, SLEEPS]})
    # One spike; a map's row of n spikes sets BoxCollider.size [n - 0.1, 0.4] and
    # SpriteRenderer.size [n, 0.5].
    write(f"templates/hazards/{theme}/spikes.json", {
        "name": "Spikes", "tag": "Spikes", "layer": ENEMY,
        "behaviours": [box(0.9, 0.4, trigger=True, offset=[0, -0.05]),
                       sprite(f"{tiles}/spikes.svg", 1, drawMode="Tiled", size=[1, 0.5])]})
    # Platforms that only stand there; their top is 0.24 above the position.
    for name, art, w in (("platform", "platform", 2), ("platform_small", "platform_small", 1)):
        write(f"templates/platforms/{theme}/{name}.json", {
            "name": "Platform", "tag": "Platform", "layer": GROUND,
            "behaviours": [box(w, 0.48, offset=[0, -0.0]), sprite(f"{tiles}/{art}.svg", 0)]})
    # A pool: 4 wide, or as wide as a map's BoxCollider.size says (PoolShape widens the pictures).
    # Under the body in front of the hero, the depth goes on 3 units more behind the ground (hidden
    # where the pool sits in a basin), past the view's foot at the levels' heights, so a pool in a
    # gap reads as deep water and not as a strip over the backdrop.
    write(f"templates/hazards/{theme}/water.json", {
        "name": "Water", "tag": "Water", "layer": TRIGGER,
        "behaviours": [box(4, 1.6, trigger=True, offset=[0, -0.5]), {"type": "PoolShape"}],
        "children": [
            {"name": "Surface", "position": [0, 0, -0.1],
             "behaviours": [sprite(f"{tiles}/water_surface.svg", 4, drawMode="Tiled", size=[4, 0.4])]},
            {"name": "Body", "position": [0, -0.7, -0.1],
             "behaviours": [sprite(f"{tiles}/water_body.svg", 4, drawMode="Tiled", size=[4, 1])]},
            {"name": "Depth", "position": [0, -2.7, -0.1],
             "behaviours": [sprite(f"{tiles}/water_body.svg", -1, drawMode="Tiled", size=[4, 3])]}]})
    # Background layers: one repeat is 20 units; each is drawn three repeats wide so that its
    # jumps happen off screen.
    layers = []
    for depth, (layer, mult, order) in enumerate((("far", 0.9, -30), ("mid", 0.6, -20), ("near", 0.3, -10))):
        doc = {"name": f"{theme}_{layer}", "position": [0, 3, 30 - depth * 10],
               "behaviours": [sprite(f"backgrounds/{theme}/{layer}.svg", order, drawMode="Tiled", size=[60, 10]),
                              {"type": "Parallax", "parallaxEffectMultiplier": mult}]}
        write(f"templates/backgrounds/{theme}/{layer}.json", doc)
        layers.append({"template": f"templates/backgrounds/{theme}/{layer}.json"})
    write(f"templates/backgrounds/{theme}.json", {"name": f"Background_{theme}", "children": layers})

CRATES = {"normal": ("Breakable", "RewardBreakable", "RewardBreakableHeart"),
          "dark": ("BlackBreakable", "BlackRewardBreakable", "BlackRewardBreakableHeart"),
          "winter_dark": ("WinterBlackBreakable", "WinterBlackRewardBreakable", "WinterBlackRewardBreakableHeart")}
for style, tags in CRATES.items():
    for variant, tag in zip(("plain", "coin", "heart"), tags):
        art = f"crates/crate_{style}.svg" if variant == "plain" else f"crates/crate_{style}_{variant}.svg"
        # The crate stands as ground; its underside is the part the hero's head breaks.
        write(f"templates/crates/{style}_{variant}.json", {
            "name": "Crate", "tag": "Ground", "layer": GROUND,
            "behaviours": [box(1, 1), sprite(art, 1)],
            "children": [{"name": "CrateHit", "tag": tag, "layer": CRATE, "position": [0, -0.5, 0],
                          "behaviours": [box(0.8, 0.2, trigger=True)]}]})

write("templates/level/kill_zone.json", {
    "name": "KillZone", "layer": TRIGGER,
    "behaviours": [box(600, 4, trigger=True), {"type": "CarbageController"}]})
write("templates/level/level_end.json", {
    "name": "LevelEnd", "tag": "LevelComplete", "layer": TRIGGER,
    "behaviours": [box(1.0, 2.0, trigger=True), sprite("level/portal_0.svg", 1),
                   looping(["level/portal_0.svg", "level/portal_1.svg"], 6)]})
# The hero's own reaction to the "LevelComplete" tag finishes the level; the LevelComplete
# behaviour on top would count each completion twice. Its size: BoxCollider.size.
write("templates/level/wall.json", {
    "name": "Wall", "layer": GROUND, "behaviours": [box(1, 18)]})
# ---------------------------------------------------------------- pickups
PICKUP_ANIM = {"type": "Animator", "controller": {"defaultState": "Spin", "states": [
    {"name": "Spin", "clip": {"loop": True, "frameRate": 8, "frames": [
        f"sprites/pickups/coin_spin_{i}.svg" for i in range(4)]}}]}}
write("templates/pickups/coin.json", {
    "name": "Coin", "tag": "Coins", "layer": PICKUP, "behaviours": [
        {"type": "CircleCollider", "radius": 0.25, "isTrigger": True}, sprite("pickups/coin.svg", 1), PICKUP_ANIM,
        {"type": "CoinsControl", "coinFX": 1, "speed": 0.3}, SLEEPS]})
write("templates/pickups/heart.json", {
    "name": "Heart", "tag": "Heart", "layer": PICKUP, "behaviours": [
        {"type": "CircleCollider", "radius": 0.3, "isTrigger": True}, sprite("pickups/heart.svg", 1),
        {"type": "HeartControl", "hearthFX": 1, "speed": 0.5}, SLEEPS]})
write("templates/pickups/spell_charge.json", {
    "name": "SpellCharge", "tag": "Powerup_Bullet", "layer": PICKUP, "behaviours": [
        {"type": "CircleCollider", "radius": 0.28, "isTrigger": True}, sprite("pickups/spell_charge.svg", 1),
        {"type": "SpellsControll", "spellsFX": 1, "speed": 0.3}, SLEEPS]})
# Teaching signs for the first level: the board stands on the ground with its post (place the sign's
# origin 1 unit above the ground's top). Keys show for keyboard and pad players, the on-screen
# buttons' own pictures on touch screens (TeachingSign picks); a picture that needs no key shows
# for everyone. Behind the hero and the pickups, in front of the backdrop.
SIGN_FACE_Y = 0.38


def sign_icon(name, art, x, scale=1.0):
    return {"name": name, "position": [x, SIGN_FACE_Y], "scale": [scale, scale, 1],
            "behaviours": [sprite(art, -4)]}


def sign(name, desktop=None, touch=None, picture=None):
    children = []
    if desktop:
        children.append({"name": "Keys", "id": "keys", "behaviours": [],
                         "children": [sign_icon(f"Key{i}", art, x, k) for i, (art, x, k) in enumerate(desktop)]})
    if touch:
        children.append({"name": "Buttons", "id": "buttons", "active": False, "behaviours": [],
                         "children": [sign_icon(f"Button{i}", art, x, k) for i, (art, x, k) in enumerate(touch)]})
    if picture:
        children.append(sign_icon("Picture", *picture))
    behaviours = [sprite("level/sign_board.svg", -5)]
    if desktop or touch:
        behaviours.append({"type": "TeachingSign", "desktop": "#keys" if desktop else None,
                           "touch": "#buttons" if touch else None})
    write(f"templates/level/signs/{name}.json", {"name": f"Sign_{name}", "behaviours": behaviours,
                                                 "children": children})


# The dark below a gap in the ground: place its centre at the gap's centre, 4 units under the
# ground's top (it reaches 8 down, past the view); a wider gap sets SpriteRenderer.size.
for theme in ("meadow", "cave", "winter"):
    write(f"templates/level/pit/{theme}.json", {"name": "Pit", "behaviours": [
        sprite(f"tiles/{theme}/pit.svg", -1, drawMode="Tiled", size=[4, 8])]})

# A secret: a map's rectangle of this type is the hidden area (its size sets BoxCollider.size) and
# its property "cover" names the tile layer painted over it, which fades while the hero is inside.
write("templates/level/secret_area.json", {
    "name": "SecretArea", "layer": TRIGGER, "behaviours": [
        box(2, 2, trigger=True),
        {"type": "SecretArea", "cover": "", "fadeSeconds": 0.35, "revealSound": effect_path("secretFound")}]})

TOUCH_SCALE = 0.42  # a 150 px on-screen button as a 0.63-unit picture on the board
sign("run", desktop=[("level/key_left.svg", -0.45, 1.0), ("level/key_right.svg", 0.45, 1.0)],
     touch=[("ui/touch_left.svg", -0.45, TOUCH_SCALE), ("ui/touch_right.svg", 0.45, TOUCH_SCALE)])
sign("jump", desktop=[("level/key_space.svg", 0, 1.0)], touch=[("ui/touch_jump.svg", 0, TOUCH_SCALE)])
sign("double_jump",
     desktop=[("level/key_space.svg", -0.62, 0.6), ("level/sign_plus.svg", 0, 1.0), ("level/key_space.svg", 0.62, 0.6)],
     touch=[("ui/touch_jump.svg", -0.55, TOUCH_SCALE), ("level/sign_plus.svg", 0, 1.0),
            ("ui/touch_jump.svg", 0.55, TOUCH_SCALE)])
sign("cast", desktop=[("level/key_x.svg", 0, 1.0)], touch=[("ui/touch_fire.svg", 0, TOUCH_SCALE)])
sign("stomp", picture=("level/teach_stomp.svg", 0, 0.8))
sign("crates", picture=("level/teach_crate.svg", 0, 0.75))
sign("secret", picture=("level/hint_secret.svg", 0, 1.0))
sign("water", picture=("level/teach_water.svg", 0, 1.0))

write("templates/level/camera.json", {
    "name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -10],
    "behaviours": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraControl"}]})



# ---------------------------------------------------------------- the main menu's settings cluster

# Placed under the menu's canvas: a gear button in the bottom-right corner; the rating, sound and
# music buttons sit behind it while closed and slide up above it when open. The rating button's
# click is the menu's to bind (the rating prompt).
def round_button(name, ident, art, calls, y):
    return {"name": name, "id": ident,
            "behaviours": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, y], [110, 110]),
                           {"type": "Image", "sprite": "sprites/ui/" + art},
                           {"type": "Button", "onClick": calls}]}


def call(operation):
    return [{"target": "#settings", "behaviour": "SettingsToggle", "operation": operation}]


write("templates/ui/settings_cluster.json", {
    "name": "Settings", "id": "settings",
    "behaviours": [rect([1, 0], [1, 0], [1, 0], [-24, 24], [120, 520]),
                   {"type": "SettingsToggle", "buttonRating": "#rate", "buttonSound": "#sound", "buttonMusic": "#music",
                    "moveRating": 390, "moveSound": 260, "moveMusic": 130, "defaultPosY": 0, "defaultPosX": 0,
                    "speed": 0.3,
                    "imageSoundOn": "sprites/ui/button_sound_on.svg", "imageSoundOff": "sprites/ui/button_sound_off.svg",
                    "imageMusicOn": "sprites/ui/button_music_on.svg", "imageMusicOff": "sprites/ui/button_music_off.svg"}],
    "children": [round_button("RateButton", "rate", "button_rate.svg", [], 0),
                 round_button("SoundButton", "sound", "button_sound_on.svg", call("ToggleSound"), 0),
                 round_button("MusicButton", "music", "button_music_on.svg", call("ToggleMusic"), 0),
                 round_button("SettingsButton", "gear", "button_settings.svg", call("Toogle"), 0)]})
print(f"{len(written)} files")
