#!/usr/bin/env python3
"""Writes the Tiled tilesets under assets/levels/tilesets/ (run from anywhere; deterministic):

- <theme>.tsj: the theme's ground tiles (sprites/tiles/<theme>/ground_*.svg). "solid" tiles give
  colliders; "surface" is how far (pixels) the walkable top lies under the tile's upper edge.
- pieces.tsj: one tile per level piece, its picture taken from the template; the tile's type is
  the template's path, so a tile object placed in Tiled is that piece.

Run it again after adding a template that levels should place."""
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "levels", "tilesets")
THEMES = ("meadow", "cave", "winter")
SURFACE = 6  # the ground art's walkable top lies 6 px under its upper edge
GROUND = ["ground_top", "ground_left", "ground_right", "ground_fill", "ground_fill_left", "ground_fill_right",
          "ground_fill_b"]
# Pieces to shape a level with (tools/art/scenery.py), after the ground: maps refer to tiles by
# number, so new tiles only ever go at the end. Ledges and island tops are ground to stand on,
# ceilings ground to bump into; the rest are pictures (no colliders).
SCENERY = [("ledge_left", "top"), ("ledge", "top"), ("ledge_right", "top"), ("island_left", "top"),
           ("island_right", "top"), ("island_under_left", None), ("island_under", None),
           ("island_under_right", None), ("ceiling_left", "solid"), ("ceiling", "solid"),
           ("ceiling_right", "solid"), ("hanging", None), ("back", None), ("deco_grass", None),
           ("deco_flowers", None), ("deco_rock", None), ("deco_crystals", None), ("deco_snow", None)]
# Folders of templates a level places (each template with a picture becomes a piece).
PIECES = ["pickups", "crates", "hazards", "platforms", "level", "enemies/patrol", "enemies"]
NOT_PIECES = {"level/effects.json", "level/camera.json", "level/audio_meadow.json",
              "level/audio_cave.json", "level/audio_winter.json", "enemies/boss_bullet.json"}


def svg_size(sprite):
    with open(os.path.join(ASSETS, sprite)) as f:
        head = f.read(400)
    m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', head)
    return float(m.group(1)), float(m.group(2))


def rel(sprite):
    return os.path.relpath(os.path.join(ASSETS, sprite), OUT)


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def tileset(name, tiles):
    return {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": name,
            "tilewidth": max(int(t["imagewidth"]) for t in tiles),
            "tileheight": max(int(t["imageheight"]) for t in tiles),
            "tilecount": len(tiles), "columns": 0, "margin": 0, "spacing": 0,
            "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles}


def theme_tiles(theme):
    kinds = [(name, "top" if name in ("ground_top", "ground_left", "ground_right") else "solid") for name in GROUND]
    tiles = []
    for i, (name, kind) in enumerate(kinds + SCENERY):
        sprite = f"sprites/tiles/{theme}/{name}.svg"
        w, h = svg_size(sprite)
        props = [prop("solid", "bool", True)] if kind else []
        if kind == "top":
            props.append(prop("surface", "float", SURFACE))
        tile = {"id": i, "image": rel(sprite), "imagewidth": int(w), "imageheight": int(h)}
        if props:
            tile["properties"] = props
        tiles.append(tile)
    return tileset(theme, tiles)


def picture(obj):
    for b in obj.get("behaviours", []):
        if b.get("type") == "SpriteRenderer" and "sprite" in b:
            s = b["sprite"]  # a path, or {"path", "ppu", "pivot"} for art drawn at another scale
            return s["path"] if isinstance(s, dict) else s
    for c in obj.get("children", []):
        p = picture(c)
        if p:
            return p
    return None


def pieces():
    # Maps refer to tiles by number: a piece keeps its number, new pieces come after the last.
    try:
        with open(os.path.join(OUT, "pieces.tsj")) as f:
            known = {t["type"]: t["id"] for t in json.load(f)["tiles"]}
    except FileNotFoundError:
        known = {}
    tiles, seen = [], set()
    for folder in PIECES:
        base = os.path.join(ASSETS, "templates")
        found = sorted(os.path.relpath(os.path.join(d, n), base) for d, _, names in os.walk(os.path.join(base, folder))
                       for n in names)
        for path in found:
            if not path.endswith(".json") or path in NOT_PIECES or path in seen or path.startswith("enemies/death/"):
                continue
            seen.add(path)
            with open(os.path.join(base, path)) as f:
                sprite = picture(json.load(f))
            if not sprite:
                continue
            w, h = svg_size(sprite)
            tiles.append({"image": rel(sprite), "imagewidth": int(w), "imageheight": int(h),
                          "type": path[:-len(".json")]})
    next_id = max(known.values(), default=-1) + 1
    for t in tiles:
        if t["type"] in known:
            t["id"] = known[t["type"]]
        else:
            t["id"], next_id = next_id, next_id + 1
    tiles.sort(key=lambda t: t["id"])
    return tileset("pieces", [{"id": t.pop("id"), **t} for t in tiles])


def write(name, doc):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(os.path.join(OUT, name), ROOT))


if __name__ == "__main__":
    for theme in THEMES:
        write(f"{theme}.tsj", theme_tiles(theme))
    write("pieces.tsj", pieces())
