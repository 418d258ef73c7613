#!/usr/bin/env python3
"""Writes two levels that are mostly off screen, for the frame cost of what the player can't see:

    python3 bench/scaled_levels.py OUT_ASSETS_DIR

- levels/World_5x16.tmj: World_5 sixteen times over, one copy after the other (every tile layer and
  object, the objects' references to each other kept within their copy);
- levels/World_1x100.tmj: World_1 with a hundred times its enemies: 99 copies of each walker (with
  its patrol markers) on a long floor past the level's end, each copy clear of its neighbours;
- levels/World_5x1.tmj and World_1x1.tmj: the two levels as they are, under names of their own.

The maps name their tilesets as the levels do (levels/tilesets/...): give OUT_ASSETS_DIR to the game
as BRINDLECOVE_ASSETS (the first place it looks) and the game's own assets give the rest.
"""
import copy
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LEVELS = os.path.join(ROOT, "assets", "levels")


def load(name):
    with open(os.path.join(LEVELS, name + ".tmj")) as f:
        return json.load(f)


def layers(doc_layers):
    for layer in doc_layers:
        if layer["type"] == "group":
            yield from layers(layer["layers"])
        else:
            yield layer


def shifted(obj, dx, dy, id_offset):
    o = copy.deepcopy(obj)
    o["x"] += dx
    o["y"] += dy
    o["id"] += id_offset
    for p in o.get("properties", []):
        if p["type"] == "object" and p["value"]:
            p["value"] += id_offset
    return o


def repeated(doc, times):
    doc = copy.deepcopy(doc)
    w = doc["width"]
    px = w * doc["tilewidth"]
    step = doc["nextobjectid"]
    for layer in layers(doc["layers"]):
        if layer["type"] == "tilelayer":
            rows = [layer["data"][r * w:(r + 1) * w] for r in range(layer["height"])]
            layer["data"] = [v for row in rows for v in row * times]
            layer["width"] = w * times
        elif layer["type"] == "objectgroup":
            layer["objects"] = [shifted(o, k * px, 0, k * step) for k in range(times) for o in layer["objects"]]
    doc["width"] = w * times
    doc["nextobjectid"] = step * times
    return doc


def more_enemies(doc, times):
    """Copies of every patrolling walker (an object with a leftBound) past the level's end."""
    doc = copy.deepcopy(doc)
    tw = doc["tilewidth"]
    level = next(l for l in layers(doc["layers"]) if l["type"] == "objectgroup" and l["name"] == "Level")
    by_id = {o["id"]: o for o in level["objects"]}
    walkers = [o for o in level["objects"] if any(p["name"] == "leftBound" for p in o.get("properties", []))]
    floor_top = 1000.0  # pixels from the map's top: where the copies' feet are
    start = doc["width"] * tw + 2000.0
    next_id = doc["nextobjectid"]
    x = start
    added = []
    for k in range(1, times):
        for w in walkers:
            props = {p["name"]: p["value"] for p in w.get("properties", [])}
            left, right = by_id[props["leftBound"]], by_id[props["rightBound"]]
            span_left, span_right = min(left["x"], w["x"]), max(right["x"], w["x"] + w["width"])
            dx, dy = x - span_left, floor_top - w["y"]
            offset = next_id - min(w["id"], left["id"], right["id"])
            for o in (left, right, w):
                added.append(shifted(o, dx, dy, offset))
            next_id += max(w["id"], left["id"], right["id"]) - min(w["id"], left["id"], right["id"]) + 1
            x += (span_right - span_left) + 300.0
    # One floor under all of them, a wall at each end.
    end = x + 500.0
    added.append({"id": next_id, "name": "BenchFloor", "type": "level/wall", "rotation": 0, "visible": True,
                  "x": start - 500.0, "y": floor_top, "width": end - start + 1000.0, "height": 100.0})
    for i, wx in enumerate((start - 600.0, end + 500.0)):
        added.append({"id": next_id + 1 + i, "name": f"BenchWall_{i}", "type": "level/wall", "rotation": 0,
                      "visible": True, "x": wx, "y": floor_top - 1000.0, "width": 100.0, "height": 1000.0})
    level["objects"] += added
    doc["nextobjectid"] = next_id + 3
    return doc


def write(doc, out, name):
    os.makedirs(os.path.join(out, "levels"), exist_ok=True)
    with open(os.path.join(out, "levels", name + ".tmj"), "w") as f:
        json.dump(doc, f)


def main():
    out = os.path.abspath(sys.argv[1])
    write(repeated(load("World_5"), 16), out, "World_5x16")
    write(more_enemies(load("World_1"), 100), out, "World_1x100")
    # The levels once over under names of their own, to measure against under the same rules.
    write(load("World_5"), out, "World_5x1")
    write(load("World_1"), out, "World_1x1")


if __name__ == "__main__":
    main()
