"""Where the game finds each synthesised effect: sounds/<name>.wav, or sounds/<name>.ogg when its recipe
(assets/sounds/effects/<name>.json) says "ship": "ogg" (the build encodes those, see tools/sfxgen)."""
import json
import os

RECIPES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds", "effects")


def effect_path(name):
    with open(os.path.join(RECIPES, name + ".json")) as f:
        ship = json.load(f).get("ship", "wav")
    return f"sounds/{name}.{ship}"
