"""Reads and writes Tiled JSON maps as the repository keeps them (tile data one row a line, as
Tiled's CSV layers read), for scripts that change a map in place:

    from tmj import load, save
    doc = load("assets/levels/World_7.tmj")
    ...
    save(doc, "assets/levels/World_7.tmj")
"""
import json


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
