"""Reads a Tiled map as the game does, into world units: the solid tiles, every placed piece with
its template, position, box and properties, and the markers objects point at."""
import copy
import functools
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PPU = 100
GID_MASK = 0x1FFFFFFF


def load_json(path):
    with open(path) as f:
        return json.load(f)


def template(kind):
    path, tpl = _template(kind)
    return path, copy.deepcopy(tpl)


@functools.lru_cache(maxsize=None)
def _template(kind):
    path = kind if kind.startswith("templates/") else f"templates/{kind}"
    path = path if path.endswith(".json") else path + ".json"
    return path, load_json(os.path.join(ASSETS, path))


def properties(holder):
    return {p["name"]: p["value"] for p in holder.get("properties", [])}


def behaviour(tpl, kind):
    return next((b for b in tpl.get("behaviours", []) if b.get("type") == kind), None)


def layers_of(layers):
    for layer in layers:
        if layer["type"] == "group":
            yield from layers_of(layer["layers"])
        else:
            yield layer


class MapError(Exception):
    """A map the facts can't read: the message names the map, the object and what is wrong."""


class Piece:
    """One placed object: `kind` is its template path without templates/ and .json ("" for a
    marker); (x, y) the world centre; (w, h) the box in world units; props its properties."""

    def __init__(self, oid, name, kind, x, y, w, h, props):
        self.id, self.name, self.kind, self.x, self.y, self.w, self.h = oid, name, kind, x, y, w, h
        self.props = props
        self.tpl = _template(kind)[1] if kind else None  # shared: read, never changed

    @property
    def tag(self):
        return self.tpl.get("tag", "Untagged") if self.tpl else ""

    def size_prop(self, name):
        v = self.props.get(name)
        return json.loads(v) if isinstance(v, str) and v.startswith("[") else None

    def collider(self):
        """The (width, height, offset y) of the piece's box collider, with the map's overrides."""
        box = behaviour(self.tpl, "BoxCollider") or {}
        w, h = self.size_prop("BoxCollider.size") or box.get("size", [self.w, self.h])
        if self.props.get("rect"):
            w, h = self.w, self.h
        return w, h, (box.get("offset") or [0, 0])[1]


class Level:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        doc = load_json(path)
        self.doc = doc
        self.props = properties(doc)
        self.ox, self.oy = self.props.get("originX", 0.0), self.props.get("originY", 0.0)
        self.width_px, self.height_px = doc["width"] * doc["tilewidth"], doc["height"] * doc["tileheight"]
        self.tiles = self._tilesets(os.path.dirname(path))
        self.solid = []    # (x0, x1, top, bottom, surface top) of every solid tile
        self.tile_marks = []  # (x0, x1, y top, y bottom, properties) of tiles with other properties
        self.pieces = []
        self.markers = {}
        for layer in layers_of(doc["layers"]):
            if layer["type"] == "tilelayer":
                self._tile_layer(layer)
            elif layer["type"] == "objectgroup":
                for o in layer["objects"]:
                    self._object(o)
        shell = self.props.get("shell", "templates/level_shell.json")
        shell_doc = _template(shell)[1]
        self.numbers = dict(shell_doc.get("parameters", {}))
        self.numbers.update(self.props)
        self.camera = next((b for o in shell_doc.get("objects", []) for b in o.get("behaviours", [])
                            if b.get("type") == "CameraControl"), {})

    def world(self, px, py):
        return self.ox + px / PPU, self.oy - py / PPU

    def _tilesets(self, map_dir):
        tiles = {}
        for ref in self.doc.get("tilesets", []):
            ts = load_json(os.path.normpath(os.path.join(map_dir, ref["source"])))
            for t in ts["tiles"]:
                tiles[ref["firstgid"] + t["id"]] = {"type": t.get("type", t.get("class", "")),
                                                    "w": t.get("imagewidth", 100), "h": t.get("imageheight", 100),
                                                    **properties(t)}
        return tiles

    def _tile_layer(self, layer):
        dx, dy = layer.get("offsetx", 0) / PPU, layer.get("offsety", 0) / PPU
        picture_only = properties(layer).get("solid") is False  # a cover, decoration: no ground
        w = layer["width"]
        for i, gid in enumerate(layer["data"]):
            t = self.tiles.get(gid & GID_MASK)
            if not t:
                continue
            col, row = i % w, i // w
            x0, top = self.ox + col + dx, self.oy - row - dy
            if t.get("solid") and not picture_only:
                self.solid.append((x0, x0 + 1, top, top - 1, top - t.get("surface", 0) / PPU))
            else:
                self.tile_marks.append((x0, x0 + 1, top, top - 1, t))

    def _object(self, o):
        props = properties(o)
        gid = o.get("gid", 0) & GID_MASK
        kind = o.get("class") or o.get("type") or self.tiles.get(gid, {}).get("type", "")
        w, h = o.get("width", 0) / PPU, o.get("height", 0) / PPU
        if gid:  # a tile object's (x, y) is its picture's bottom-left corner
            x, y = self.world(o["x"] + o["width"] / 2, o["y"] - o["height"] / 2)
        elif o.get("point"):
            x, y = self.world(o["x"], o["y"])
        else:  # a rectangle: (x, y) is its top-left corner, and it sizes the collider
            x, y = self.world(o["x"] + o["width"] / 2, o["y"] + o["height"] / 2)
            props = dict(props, rect=bool(kind) and o.get("width", 0) > 0)
        if not kind:
            self.markers[o["id"]] = (x, y, o.get("name", ""))
            return
        try:
            self.pieces.append(Piece(o["id"], o.get("name", ""), kind, x, y, w, h, props))
        except FileNotFoundError:
            raise MapError(f"{self.path}: object {o['id']} ({o.get('name', '')}): no template templates/{kind}.json")

    def marker(self, ref):
        return self.markers.get(ref)

    def of(self, *prefixes):
        return [p for p in self.pieces if p.kind.startswith(prefixes)]


def build_order(project=None):
    """The levels of the build order as (scene name, map path), in order."""
    doc = load_json(project or os.path.join(ASSETS, "project.json"))
    return [(s["name"], os.path.join(ASSETS, s["path"])) for s in doc["scenes"] if s["path"].endswith(".tmj")]


def physics_step(project=None):
    doc = load_json(project or os.path.join(ASSETS, "project.json"))
    return doc["physics"]["step"], doc["physics"]["gravity"][1]


def objects(layers):
    """Every object of the object layers, groups included."""
    for layer in layers_of(layers):
        if layer["type"] == "objectgroup":
            yield from layer["objects"]


def tile_types(doc, map_dir):
    """The type (class) of every tile of the map's tilesets, by global tile id."""
    types = {}
    for ref in doc.get("tilesets", []):
        for t in load_json(os.path.normpath(os.path.join(map_dir, ref["source"])))["tiles"]:
            types[ref["firstgid"] + t["id"]] = t.get("type", t.get("class", ""))
    return types
