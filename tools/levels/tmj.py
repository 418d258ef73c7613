"""Reads and writes Tiled JSON maps as the repository keeps them (tile data one row a line, as
Tiled's CSV layers read), for scripts that change a map in place:

    from tmj import load, save, follow_tilesets
    doc = load("assets/levels/World_7.tmj")
    follow_tilesets(doc, "assets/levels")   # before using tiles added to a tileset since
    ...
    save(doc, "assets/levels/World_7.tmj")

A tileset that grew (new tiles at its end) overlaps the next tileset's numbers in maps saved
before: the game and Tiled read those numbers as the next tileset's, so such a map is as it was,
but the new tiles have no numbers in it until follow_tilesets gives every tileset room (Tiled
does the same when it saves the map)."""
import json
import os

FLIP_BITS = 0xE0000000


def load(path):
    with open(path) as f:
        return json.load(f)


def save(doc, path):
    rows = {}
    for layer in _tile_layers(doc["layers"]):
        key = f"@rows{layer['id']}@"
        w, data = layer["width"], layer["data"]
        rows[key] = ",\n  ".join(",".join(str(v) for v in data[r * w:(r + 1) * w]) for r in range(layer["height"]))
        layer["data"] = key
    text = json.dumps(doc, indent=1)
    for layer in _tile_layers(doc["layers"]):
        key = layer["data"]
        text = text.replace(f'"{key}"', "[\n  " + rows[key] + "\n ]")
    with open(path, "w") as f:
        f.write(text + "\n")
    for layer in _tile_layers(doc["layers"]):  # the document as it was handed in
        layer["data"] = [int(v) for v in rows[layer["data"]].replace("\n", "").replace(" ", "").split(",")]


def _tile_layers(layers):
    for layer in layers:
        if layer["type"] == "tilelayer":
            yield layer
        elif layer["type"] == "group":
            yield from _tile_layers(layer.get("layers", []))


def follow_tilesets(doc, map_dir):
    """Moves each tileset's first number after the whole of the one before, renumbering the tiles
    of every layer and tile object to match."""
    refs = sorted(doc["tilesets"], key=lambda r: r["firstgid"])
    old = [r["firstgid"] for r in refs]
    new, nxt = [], 1
    for r in refs:
        with open(os.path.join(map_dir, r["source"])) as f:
            count = max(t["id"] for t in json.load(f)["tiles"]) + 1
        new.append(nxt)
        nxt += count

    def renumber(gid):
        if not gid:
            return gid
        flips, bare = gid & FLIP_BITS, gid & ~FLIP_BITS
        i = max(k for k in range(len(old)) if old[k] <= bare)
        return flips | (bare - old[i] + new[i])

    for layer in _all_layers(doc["layers"]):
        if layer["type"] == "tilelayer":
            layer["data"] = [renumber(g) for g in layer["data"]]
        for o in layer.get("objects", []):
            if "gid" in o:
                o["gid"] = renumber(o["gid"])
    for r, first in zip(refs, new):
        r["firstgid"] = first


def _all_layers(layers):
    for layer in layers:
        yield layer
        if layer["type"] == "group":
            yield from _all_layers(layer.get("layers", []))
