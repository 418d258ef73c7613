"""Writes Tiled maps (JSON, Tiled 1.8) for levels from a script, in world units.

    from mapkit import Map
    m = Map("World_2", left=-10, top=11.36, width=264, height=20, theme="cave")
    ground = m.tile_layer("Ground")
    m.ground(ground, left=-10, right=36, top=-0.7)          # walkable top at y = -0.7
    pieces = m.object_layer("Pickups")
    m.piece(pieces, "pickups/coin", 4, 0)                   # centred on (4, 0)
    m.properties(shell="templates/level_shell.json", levelNumber=11, ...)
    m.save()                                                 # assets/levels/World_2.tmj

World units: 1 unit = 100 px; the map's top-left corner is at (left, top); y goes up in the
world and down in Tiled. Ground tiles are 1 unit; their walkable top is 0.06 under a row's upper
edge, so a ground top at y sits in the row whose upper edge is y + 0.06."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
PPU = 100
SURFACE = 0.06


def _px(v):
    r = round(v, 6)
    return int(r) if r == int(r) else r


def _prop(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, Ref):
        return {"name": name, "type": "object", "value": value.id}
    if isinstance(value, (list, dict)):
        return {"name": name, "type": "string", "value": json.dumps(value)}
    return {"name": name, "type": "string", "value": str(value)}


class Ref:
    def __init__(self, oid):
        self.id = oid


class Map:
    def __init__(self, name, left, top, width, height, theme, background="#7cc8ff"):
        self.name, self.left, self.top, self.w, self.h, self.theme = name, left, top, width, height, theme
        self.background = background
        self.layers, self.props, self.next_id = [], {}, 1
        with open(os.path.join(LEVELS, "tilesets", "pieces.tsj")) as f:
            self.pieces = {t["type"]: t for t in json.load(f)["tiles"]}
        # The pieces' numbers come after all of the theme's tiles (ground, then the shaping pieces).
        with open(os.path.join(LEVELS, "tilesets", f"{theme}.tsj")) as f:
            self.theme_tiles = {os.path.basename(t["image"])[:-len(".svg")]: t["id"] for t in json.load(f)["tiles"]}
        self.theme_first, self.pieces_first = 1, 1 + max(self.theme_tiles.values()) + 1

    # ---- coordinates
    def px(self, x, y):
        return (x - self.left) * PPU, (self.top - y) * PPU

    # ---- layers
    def tile_layer(self, name, offset=(0, 0), **properties):
        layer = {"id": len(self.layers) + 1, "name": name, "type": "tilelayer", "width": self.w, "height": self.h,
                 "x": 0, "y": 0, "opacity": 1, "visible": True, "data": [0] * (self.w * self.h)}
        if offset != (0, 0):
            layer["offsetx"], layer["offsety"] = _px(offset[0] * PPU), _px(offset[1] * PPU)
        if properties:
            layer["properties"] = [_prop(k, v) for k, v in properties.items()]
        self.layers.append(layer)
        return layer

    def object_layer(self, name):
        layer = {"id": len(self.layers) + 1, "name": name, "type": "objectgroup", "draworder": "index",
                 "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": []}
        self.layers.append(layer)
        return layer

    def set_tile(self, layer, col, row, tile):
        if 0 <= col < self.w and 0 <= row < self.h:
            layer["data"][row * self.w + col] = self.theme_first + self.theme_tiles[tile]

    def ground(self, layer, left, right, top, rows=6):
        """Ground from x=left to x=right (whole units from the layer's grid) with its walkable top at
        y=top (which must lie 0.06 under a row edge of the layer), `rows` tiles deep."""
        ox, oy = layer.get("offsetx", 0) / PPU, layer.get("offsety", 0) / PPU
        c0, c1 = round(left - self.left - ox), round(right - self.left - ox)
        r0 = round(self.top - oy - (top + SURFACE))
        for c in range(c0, c1):
            edge = "left" if c == c0 else "right" if c == c1 - 1 else None
            self.set_tile(layer, c, r0, f"ground_{edge}" if edge else "ground_top")
            for r in range(r0 + 1, r0 + rows):
                self.set_tile(layer, c, r, f"ground_fill_{edge}" if edge else "ground_fill")

    def _cell(self, layer, x, y):
        """The column and row of the layer's tile whose walkable top (0.06 under its upper edge) is y."""
        ox, oy = layer.get("offsetx", 0) / PPU, layer.get("offsety", 0) / PPU
        return round(x - self.left - ox), round(self.top - oy - (y + SURFACE))

    def ledge(self, layer, left, right, top):
        """A ledge one tile deep from x=left to x=right, its walkable top at y=top: cap on top,
        rounded underside (solid)."""
        c0, r = self._cell(layer, left, top)
        c1 = c0 + round(right - left)
        for c in range(c0, c1):
            self.set_tile(layer, c, r, "ledge_left" if c == c0 else "ledge_right" if c == c1 - 1 else "ledge")

    def island(self, layer, left, right, top):
        """A floating island two tiles deep: a ground top with rounded ends (solid) over a row that
        tapers to a rounded bottom (picture only)."""
        c0, r = self._cell(layer, left, top)
        c1 = c0 + round(right - left)
        for c in range(c0, c1):
            end = "left" if c == c0 else "right" if c == c1 - 1 else None
            self.set_tile(layer, c, r, f"island_{end}" if end else "ground_top")
            self.set_tile(layer, c, r + 1, f"island_under_{end}" if end else "island_under")

    # ---- objects
    def _object(self, layer, name, **fields):
        o = {"id": self.next_id, "name": name or "", "type": fields.pop("type", ""), "rotation": 0,
             "visible": True}
        o.update(fields)
        self.next_id += 1
        layer["objects"].append(o)
        return o

    def marker(self, layer, name, x, y):
        px, py = self.px(x, y)
        return Ref(self._object(layer, name, x=_px(px), y=_px(py), width=0, height=0, point=True)["id"])

    def piece(self, layer, template, x, y, name=None, width=None, height=None, **fields):
        """A template with a picture (a tile of pieces.tsj), centred on (x, y)."""
        t = self.pieces[template]
        w, h = width or t["imagewidth"], height or t["imageheight"]
        px, py = self.px(x, y)
        o = self._object(layer, name, gid=self.pieces_first + t["id"], x=_px(px - w / 2), y=_px(py + h / 2),
                         width=w, height=h)
        if fields:
            o["properties"] = [_prop(k, v) for k, v in fields.items()]
        return Ref(o["id"])

    def area(self, layer, template, x0, y0, x1, y1, name=None, **fields):
        """A template placed as a rectangle from (x0, y0) to (x1, y1); its box collider takes the size."""
        px0, py1 = self.px(x0, y1)
        o = self._object(layer, name, type=template, x=_px(px0), y=_px(py1), width=_px((x1 - x0) * PPU),
                         height=_px((y1 - y0) * PPU))
        if fields:
            o["properties"] = [_prop(k, v) for k, v in fields.items()]
        return Ref(o["id"])

    def properties(self, **props):
        self.props.update(props)

    def doc(self):
        return {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
                "renderorder": "right-down", "width": self.w, "height": self.h, "tilewidth": PPU,
                "tileheight": PPU, "infinite": False, "compressionlevel": -1, "backgroundcolor": self.background,
                "nextlayerid": len(self.layers) + 1, "nextobjectid": self.next_id,
                "properties": [_prop(k, v) for k, v in sorted(dict(self.props, originX=float(self.left),
                                                                     originY=float(self.top)).items())],
                "tilesets": [{"firstgid": self.theme_first, "source": f"tilesets/{self.theme}.tsj"},
                             {"firstgid": self.pieces_first, "source": "tilesets/pieces.tsj"}],
                "layers": self.layers}

    def save(self, path=None):
        """Writes the map; tile data one row a line, as Tiled's CSV layers read."""
        path = path or os.path.join(LEVELS, self.name + ".tmj")
        doc = self.doc()
        rows = {}
        for layer in doc["layers"]:
            if layer["type"] == "tilelayer":
                key = f"@rows{layer['id']}@"
                data = layer["data"]
                rows[key] = ",\n  ".join(",".join(str(v) for v in data[r * self.w:(r + 1) * self.w])
                                         for r in range(self.h))
                layer["data"] = key
        text = json.dumps(doc, indent=1)
        for key, value in rows.items():
            text = text.replace(f'"{key}"', "[\n  " + value + "\n ]")
        with open(path, "w") as f:
            f.write(text + "\n")
        return path
