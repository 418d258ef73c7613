#!/usr/bin/env python3
"""Writes the game's scene files under assets/scenes/ (run from anywhere; deterministic).
Edit the generator, not its output, and commit both."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import level_map  # noqa: E402
import menu  # noqa: E402
import world_1  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write(scene):
    path = os.path.join(ROOT, "assets", "scenes", scene["name"] + ".json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    for module in (menu, level_map, world_1):
        write(module.scene())
