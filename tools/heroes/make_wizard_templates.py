#!/usr/bin/env python3
"""Writes the eight wizard templates, their death figures, their animation controllers and the two
spell projectiles from one tuning table. Run from the repository root after changing the table:

    python3 tools/heroes/make_wizard_templates.py

Jump tuning. A jump is one continuous force applied for one physics step (1/60 s), so the take-off
speed is v = jumpSpeed / mass / 60 and, under gravity 9.81, the hero rises about v^2 / (2 g). The
table gives the wanted ground-jump height; the mid-air jump (the same push from rest) adds about the
same again on top of the height reached when it becomes available, `delay` seconds after take-off.
"""
import json
import math
import os
import sys

STEP = 1.0 / 60.0
G = 9.81

# name, run speed (units/s), mass, ground-jump height (units), double-jump delay (s), price (coins).
# Rodwe is owned from the start and Vodrom comes with an advertisement: neither is sold.
# Prices follow what the ten levels pay. Each holds 53 to 97 coins (coins plus coin crates, from
# tools/levels/facts; about 720 in all); the steady recorded routes pick up 33 to 53 a level
# (about 45, 450 for the ten), which buys the two cheapest (350); a replay of each for three stars
# (most of the coins again, about 600) brings the total past the four cheapest (900); the last two
# ask for more replays or the store's coin advertisements.
ROSTER = [
    ("Rodwe", 5, 1.0, 2.50, 0.26, 0),
    ("Yoste", 6, 0.9, 2.40, 0.24, 150),
    ("Whilot", 4, 1.2, 2.60, 0.25, 200),
    ("Crowne", 5, 1.1, 2.55, 0.22, 250),
    ("Mubu", 4, 1.4, 2.60, 0.28, 300),
    ("Timene", 6, 0.8, 2.35, 0.25, 500),
    ("Scarte", 5, 1.0, 2.60, 0.32, 800),
    ("Vodrom", 7, 1.0, 2.50, 0.20, 0),
]
# A spell that hits nothing leaves the level after this long (about 36 units at 12 units/s).
SPELL_LIFETIME = 3.0

BODY = (0.6, 1.2)  # the body's box; the picture is 0.9 x 1.3
FEET_Y = -0.62
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from layers import LAYERS  # noqa: E402


def jump_speed(mass, height):
    # One step of force gives v = F/m*STEP; gravity takes g*STEP in the same step.
    v = math.sqrt(2 * G * height) + G * STEP
    return round(mass * v / STEP, 1)


def frames(lower, kind, count):
    return [f"sprites/wizards/wizard_{lower}_{kind}_{i}.svg" for i in range(count)]


def controller(lower):
    return {
        "parameter": "State",
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "state": 0, "clip": {"frameRate": 3, "loop": True, "frames": frames(lower, "idle", 2)}},
            {"name": "Run", "state": 1, "clip": {"frameRate": 10, "loop": True, "frames": frames(lower, "run", 4)}},
            {"name": "Jump", "state": 2, "clip": {"frameRate": 1, "loop": True, "frames": frames(lower, "jump", 1)}},
            {"name": "Fall", "state": 3, "clip": {"frameRate": 1, "loop": True, "frames": frames(lower, "fall", 1)}},
            {"name": "Death", "state": 5, "clip": {"frameRate": 4, "loop": True, "frames": frames(lower, "death", 2)}},
        ],
    }


def wizard(name, speed, mass, height, delay, price):
    lower = name.lower()
    return {
        "name": name,
        "id": "hero",
        "tag": "Player",
        "layer": LAYERS["Player"],
        "position": [0, 0, 0],
        "behaviours": [
            {"type": "Rigidbody", "mass": mass, "freezeRotation": True},
            {"type": "BoxCollider", "size": list(BODY)},
            {"type": "SpriteRenderer", "sprite": f"sprites/wizards/wizard_{lower}_idle_0.svg", "sortingOrder": 2},
            {"type": "Animator", "controller": f"animations/wizards/{lower}.json"},
            {
                "type": "HeroesController",
                "speedBoost": speed,
                "jumpSpeed": jump_speed(mass, height),
                "boxWidth": 0.5,
                "boxHeight": 0.08,
                "delayFourDoubleJump": delay,
                "feet": "#feet",
                "leftSpellSpawnPos": "#spellLeft",
                "rightSpellSpawnPos": "#spellRight",
                "leftSpell": "templates/spells/spell_left.json",
                "rightSpell": "templates/spells/spell_right.json",
                "mageDeath": f"templates/wizards/death/{name}.json",
                "SFXOn": True,
                "whatIsGround": [LAYERS["Ground"]],
            },
            {"type": "Price", "cost": price},
            # A hit flashes the wizard and throws it back from what hurt it.
            {"type": "HurtFeedback", "flashColor": "#ff5a4aff", "flashSeconds": 0.18, "knockBack": [4.5, 4.0],
             "knockBackSeconds": 0.25, "clearSeconds": 1.0, "clearDistance": 1.5},
            # In water the wizard is out of the player's hands and sinks.
            {"type": "Sinking", "speed": 0.8, "fadeTo": 0.35, "fadeSeconds": 1.5},
        ],
        "children": [
            {
                "name": "Feet",
                "id": "feet",
                "tag": "PlayerFeet",
                "layer": LAYERS["PlayerFeet"],
                "position": [0, FEET_Y],
                "behaviours": [
                    {"type": "BoxCollider", "isTrigger": True, "size": [0.5, 0.1]},
                    {"type": "FeetController", "player": "#hero", "dustParticlesPos": "#feet", "SFXOn": True},
                ],
            },
            {
                "name": "Head",
                "layer": LAYERS["PlayerHead"],
                "position": [0, 0.64],
                "behaviours": [{"type": "BoxCollider", "isTrigger": True, "size": [0.4, 0.1]}, {"type": "HeadController"}],
            },
            {"name": "FollowPlayer", "position": [0, 1.0]},
            {"name": "LeftSpellPos", "id": "spellLeft", "position": [-0.6, 0.1]},
            {"name": "RightSpellPos", "id": "spellRight", "position": [0.6, 0.1]},
        ],
    }


def death(name, mass):
    lower = name.lower()
    return {
        "name": f"{name}Death",
        "behaviours": [
            {"type": "Rigidbody", "mass": mass, "freezeRotation": True},
            {"type": "BoxCollider", "size": list(BODY)},
            {"type": "SpriteRenderer", "sprite": f"sprites/wizards/wizard_{lower}_death_0.svg", "sortingOrder": 2},
            {"type": "Animator", "controller": f"animations/wizards/{lower}.json"},
            {"type": "DeathMage"},
        ],
    }


SPELL_PPU = round(100 / 1.4, 3)


def spell(direction, vx):
    return {
        "name": f"Spell{direction.capitalize()}",
        "tag": "PlayerBullet",
        "layer": LAYERS["PlayerBullet"],
        "behaviours": [
            {"type": "Rigidbody", "mass": 0.05, "gravityScale": 0, "freezeRotation": True},
            {"type": "CircleCollider", "radius": 0.2},
            # Drawn larger than its body (1.4 times) so that it reads at phone size.
            {"type": "SpriteRenderer", "sprite": {"path": f"sprites/fx/spell_{direction}_0.svg", "ppu": SPELL_PPU},
             "sortingOrder": 3},
            {"type": "PlayerBulletControl", "velocity": [vx, 0]},
            {"type": "DestroyWithDelay", "delay": SPELL_LIFETIME},
        ],
    }


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    for name, speed, mass, height, delay, price in ROSTER:
        write(f"assets/templates/wizards/{name}.json", wizard(name, speed, mass, height, delay, price))
        write(f"assets/templates/wizards/death/{name}.json", death(name, mass))
        write(f"assets/animations/wizards/{name.lower()}.json", controller(name.lower()))
    write("assets/templates/spells/spell_left.json", spell("left", -12))
    write("assets/templates/spells/spell_right.json", spell("right", 12))


if __name__ == "__main__":
    main()
