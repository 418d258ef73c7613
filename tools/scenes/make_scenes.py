#!/usr/bin/env python3
"""Writes the game's scene files under assets/scenes/ (run from anywhere; deterministic).
Edit the generator, not its output, and commit both."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import ads  # noqa: E402
import controls  # noqa: E402
import ending  # noqa: E402
import level_map  # noqa: E402
import menu  # noqa: E402
import level_shell  # noqa: E402
import store  # noqa: E402
from ui import finger_targets  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write(scene, rel=None):
    finger_targets(scene)
    path = os.path.join(ROOT, "assets", rel or "scenes/" + scene["name"] + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    for module in (menu, level_map, store, ending, controls):
        write(module.scene())
    write(store.card_template(), store.CARD_TEMPLATE)
    write(level_shell.template(), level_shell.TEMPLATE)
    write(ads.promotion_template(), ads.PROMOTION_TEMPLATE)
