#!/usr/bin/env python3
"""Writes a look-only copy of the store, its eight cards set as on a fresh save and none of the
store's behaviours, under an extra asset root, for checking the layout by eye:

    python3 tools/scenes/preview_store.py /tmp/store-preview
    BRINDLECOVE_ASSETS=/tmp/store-preview build/brindlecove --start-at scenes/StorePreview.json
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import store  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def price(wizard):
    with open(os.path.join(ROOT, "assets", "templates", "wizards", wizard + ".json")) as f:
        return next(b["cost"] for b in json.load(f)["behaviours"] if b["type"] == "Price")


def drop_store_calls(node):
    if isinstance(node, dict):
        if node.get("type") == "Button":
            node["onClick"] = [c for c in node.get("onClick", []) if c.get("behaviour") != "StoreManager"]
        for v in node.values():
            drop_store_calls(v)
    elif isinstance(node, list):
        for v in node:
            drop_store_calls(v)


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
    return None


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/store-preview"
    scene = store.scene({w: price(w) for w in store.WIZARDS})
    drop_store_calls(scene)
    # What the store manager adds to the scroll area.
    area = find(scene["objects"], "ScrollArea")
    area["behaviours"].append({"type": "ScrollRect", "content": "#cardHolder", "vertical": False})
    scene["name"] = "StorePreview"
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    path = os.path.join(out, "scenes", "StorePreview.json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
    print("wrote", path)
