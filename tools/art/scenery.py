"""Pieces to build level shapes with, per theme, in the ground tiles' style (1 x 1 unit each):

- ledges one tile deep and the ends and underside of floating islands: an upper surface with a
  rounded underside, so a raised run reads as something to stand on and not as a cut through
  the ground;
- ceilings and overhangs (a rock mass's lower edge) and what hangs from them (stalactites,
  icicles, roots), rounded so that only hazards have points;
- decoration that stands on the ground or hangs below it, drawn by a tile layer that makes no
  colliders (its base is the tile's bottom edge: offset the layer 6 px down, the ground's
  surface, and it stands on the walkable top);
- a back wall: the soil in shadow, for the inside of a hollow or a hidden room."""
import math
import random

from svgkit import Svg, OUTLINE, OW, DETAIL, light_of, shade_of, mix, f
from registry import emit
from tiles import THEMES, CAP_TOP, T, cap_bottom_pts, scallop_d, specks

UNDER = 78  # mean depth of a ledge's underside
WAVE = 6    # how far its lobes swing about it


def wave(x):
    """The underside's lobes: periodic over a tile so that neighbours join."""
    return UNDER + WAVE * math.cos(2 * math.pi * x / 50)


def rounded(x, x_edge, width, top, y):
    """How far down the body reaches at x near a rounded end: a quarter ellipse from the cap's
    end at (x_edge, top) to the underside at x_edge + width (width negative for a right end)."""
    t = (x - x_edge) / width
    if t >= 1:
        return y
    return top + (y - top) * math.sqrt(max(0.0, 1 - (1 - t) ** 2))


def outline_pts(mode, bottom):
    """Soil outline points of a one-row piece, left to right along its lower edge."""
    xs = [x * 2.5 for x in range(-2, 43)]
    pts = []
    for x in xs:
        if mode == "left" and x < 8:
            continue
        if mode == "right" and x > T - 8:
            continue
        y = bottom(x)
        if mode == "left":
            y = rounded(x, 8, 42, 20, y)
        if mode == "right":
            y = rounded(x, T - 8, -42, 20, y)
        pts.append((x, y))
    return pts


def path_of(pts):
    return " ".join("L%s %s" % (f(x), f(y)) for x, y in pts)


def draw_cap(s, th, mode):
    """The ground's cap (grass, rock or snow) across a top tile, with ends as the ground's own."""
    cap, kind = th["cap"], th["cap_kind"]
    pts = cap_bottom_pts(-4 if mode != "left" else 0, T + 4 if mode != "right" else T, kind)
    if mode == "left":
        pts = [(x, y) for x, y in pts if x >= 8]
    if mode == "right":
        pts = [(x, y) for x, y in pts if x <= T - 8]
    x0 = pts[0][0] if mode != "left" else 14
    x1 = pts[-1][0] if mode != "right" else T - 14
    top = "M%s %s L%s %s" % (f(x0), f(CAP_TOP), f(x1), f(CAP_TOP))
    if mode == "left":
        top = "M4 %s Q3 %s 14 %s L%s %s" % (f(CAP_TOP + 18), f(CAP_TOP), f(CAP_TOP), f(x1), f(CAP_TOP))
        d = top + " " + scallop_d(list(reversed(pts)) + [(5, CAP_TOP + 26)]) + " Z"
    elif mode == "right":
        d = top + " Q%s %s %s %s" % (f(T - 3), f(CAP_TOP), f(T - 4), f(CAP_TOP + 18)) + \
            " " + scallop_d([(T - 4, CAP_TOP + 26)] + list(reversed(pts))) + " Z"
    else:
        d = top + " " + scallop_d(list(reversed(pts))) + " Z"
    s.path(d, cap, None, None, 0)
    hl, hr = (14 if mode == "left" else -4), (T - 14 if mode == "right" else T + 4)
    s.path("M%s %s L%s %s" % (f(hl), f(CAP_TOP + 5), f(hr), f(CAP_TOP + 5)), None, None, th["cap_hi"], 4,
           stroke_opacity="0.9")
    s.path(d, None, None, OUTLINE, OW)


def slab(th, mode, bottom, seed, hang=None):
    """A one-row piece: soil down to `bottom(x)` under the theme's cap; `hang` draws below."""
    rng = random.Random(th["seed"] * 7 + seed)
    s = Svg(T, T)
    pts = outline_pts(mode, bottom)
    x_left = pts[0][0]
    start = "M%s 14 L%s %s " % (f(x_left), f(x_left), f(pts[0][1])) if mode != "left" else "M8 20 "
    end = " L%s 14 Z" % f(pts[-1][0]) if mode != "right" else " L%s 20 Z" % f(T - 8)
    soil = start + path_of(pts) + end
    s.path(soil, th["body"], None, None, 0)
    # the soft shade along the underside, then its outline
    shade = [(x, y - 5) for x, y in pts]
    s.path("M%s %s " % (f(shade[0][0]), f(shade[0][1])) + path_of(shade[1:]), None, None,
           shade_of(th["body"], 0.22), 8)
    specks(s, th, rng, (max(8, x_left) + 6, 36, min(T, pts[-1][0]) - 6, 62), 1)
    edge = "M%s %s " % (f(pts[0][0]), f(pts[0][1])) + path_of(pts[1:])
    if mode == "left":
        edge = "M8 20 " + path_of(pts)
    if mode == "right":
        edge += " L%s 20" % f(T - 8)
    s.path(edge, None, None, OUTLINE, OW)
    if hang:
        hang(s, pts)
    draw_cap(s, th, mode)
    return s


def ledge(th, mode):
    return slab(th, mode, wave, {"top": 0, "left": 1, "right": 2}[mode])


def island_end(th, mode):
    """An island's top row at its end: the soil slants in towards the underside row below."""
    def bottom(x):
        return T + 4
    s = Svg(T, T)
    if mode == "left":
        soil = "M8 20 C10 60 22 90 30 %s L%s %s L%s 14 Z" % (f(T + 4), f(T + 4), f(T + 4), f(T + 4))
        edge = "M8 20 C10 60 22 90 30 %s" % f(T + 4)
    else:
        soil = "M%s 20 C%s 60 %s 90 %s %s L-4 %s L-4 14 Z" % (f(T - 8), f(T - 10), f(T - 22), f(T - 30),
                                                            f(T + 4), f(T + 4))
        edge = "M%s 20 C%s 60 %s 90 %s %s" % (f(T - 8), f(T - 10), f(T - 22), f(T - 30), f(T + 4))
    s.path(soil, th["body"], None, None, 0)
    s.path(edge, None, None, shade_of(th["body"], 0.22) if mode == "right" else light_of(th["body"], 0.25), 8)
    rng = random.Random(th["seed"] * 11 + (1 if mode == "left" else 2))
    specks(s, th, rng, (40, 44, 80, 90) if mode == "left" else (20, 44, 60, 90), 1)
    s.path(edge, None, None, OUTLINE, OW)
    draw_cap(s, th, mode)
    return s


def island_under(th, mode):
    """The row under an island's top row: the soil tapers to a rounded bottom, with a root or an
    icicle (rounded) hanging from the middle. Not solid: the island's box is its top row."""
    s = Svg(T, T)
    body = th["body"]
    if mode == "mid":
        pts = [(x * 2.5, 40 + 8 * math.cos(2 * math.pi * x * 2.5 / 50)) for x in range(-2, 43)]
        d = "M-4 -4 L-4 %s " % f(pts[0][1]) + path_of(pts) + " L%s -4 Z" % f(T + 4)
        edge = "M%s %s " % (f(pts[0][0]), f(pts[0][1])) + path_of(pts[1:])
    elif mode == "left":
        d = "M30 -4 C34 26 56 48 %s 48 L%s 48 L%s -4 Z" % (f(T), f(T + 4), f(T + 4))
        edge = "M30 -4 C34 26 56 48 %s 48 L%s 48" % (f(T), f(T + 4))
    else:
        d = "M%s -4 C%s 26 %s 48 0 48 L-4 48 L-4 -4 Z" % (f(T - 30), f(T - 34), f(T - 56))
        edge = "M%s -4 C%s 26 %s 48 0 48 L-4 48" % (f(T - 30), f(T - 34), f(T - 56))
    s.path(d, body, None, None, 0)
    s.path(edge, None, None, shade_of(body, 0.22), 8)
    s.path(edge, None, None, OUTLINE, OW)
    if mode == "mid":
        hanging_piece(s, th, 30, 44, 26)
        hanging_piece(s, th, 74, 44, 16)
    return s


def hanging_piece(s, th, x, y, length):
    """One rounded thing hanging from (x, y): a root (meadow), a stalactite (cave), an icicle."""
    kind = th["cap_kind"]
    if kind == "grass":
        d = "M%s %s C%s %s %s %s %s %s" % (f(x - 2), f(y - 4), f(x - 6), f(y + length * 0.4), f(x + 5),
                                           f(y + length * 0.7), f(x), f(y + length))
        s.path(d, None, None, OUTLINE, 6.5)
        s.path(d, None, None, "#8a5a34", 3.5)
        return
    color = th["body"] if kind == "rock" else "#9fd8f5"
    w = max(5, length * 0.28)
    tip = min(3.0, w * 0.5)  # a blunt, rounded tip: only hazards have points
    end = y + length
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(x - w), f(y - 2), f(x - w * 0.45), f(end - length * 0.35), f(x - tip), f(end - tip),
        f(x), f(end + tip * 0.9), f(x + tip), f(end - tip), f(x + w * 0.45), f(end - length * 0.35), f(x + w),
        f(y - 2))
    s.path(d, color, "soft")
    s.path("M%s %s L%s %s" % (f(x - w * 0.45), f(y + 2), f(x - w * 0.2), f(y + length * 0.55)), None, None,
           light_of(color, 0.5), 2)


def ceiling(th, mode):
    """The lower edge of a rock (or soil, or frozen) mass over the hero: solid, with a rounded lip
    and stubby drips; fill tiles go above it."""
    s = Svg(T, T)
    body = th["body"] if th["cap_kind"] != "rock" else th["cap"]

    def lip(x):
        return 70 + 5 * math.cos(2 * math.pi * x / 50 + 1.2)
    pts = []
    for i in range(-2, 43):
        x = i * 2.5
        if mode == "left" and x < 8:
            continue
        if mode == "right" and x > T - 8:
            continue
        y = lip(x)
        if mode == "left":
            y = rounded(x, 8, 40, -4, y)
        if mode == "right":
            y = rounded(x, T - 8, -40, -4, y)
        pts.append((x, y))
    first, last = pts[0], pts[-1]
    d = "M%s -4 L%s %s " % (f(first[0]), f(first[0]), f(first[1])) + path_of(pts[1:]) + " L%s -4 Z" % f(last[0])
    s.path(d, th["body"], None, None, 0)
    s.path("M%s %s " % (f(first[0]), f(first[1] - 6)) + path_of([(x, y - 6) for x, y in pts[1:]]), None, None,
           light_of(body, 0.18), 8)
    rng = random.Random(th["seed"] * 13 + {"mid": 0, "left": 1, "right": 2}[mode])
    specks(s, th, rng, (max(16, first[0] + 8), 8, min(T - 16, last[0] - 8), 50), 1)
    edge = "M%s %s " % (f(first[0]), f(first[1])) + path_of(pts[1:])
    if mode == "left":
        edge = "M8 -4 " + path_of(pts)
    if mode == "right":
        edge += " L%s -4" % f(T - 8)
    s.path(edge, None, None, OUTLINE, OW)
    for x in ((30, 78) if mode == "mid" else (62,) if mode == "left" else (38,)):
        hanging_piece(s, th, x, lip(x) - 2, 18)
    return s


def hanging(th):
    """What hangs below a ceiling or a ledge, drawn in the row under it (not solid): stalactites in
    the cave, icicles in winter, roots in the meadow."""
    s = Svg(T, T)
    for x, length in ((20, 46), (52, 70), (82, 34)):
        hanging_piece(s, th, x, 0, length)
    return s


def back(th):
    """The soil deep in shadow with no outline: the inside wall of a hollow, drawn behind the hero."""
    s = Svg(T, T)
    base = mix(shade_of(th["body"], 0.45), "#2a1f33", 0.25)
    s.rect(-4, -4, T + 8, T + 8, 0, base, None, None, 0)
    for x, y, r in ((24, 30, 5), (70, 64, 6), (46, 84, 3.5)):
        s.ellipse(x, y, r * 1.3, r * 0.85, light_of(base, 0.12), None, None, 0)
    return s


# ---- decoration that stands on the ground (base on the tile's bottom edge)
def tuft(s, x, h, color, blades=5):
    """A clump of round-tipped blades as one shape, outlined once."""
    pts = []
    for i in range(blades):
        a = (i - (blades - 1) / 2) * 0.34
        pts.append((x + math.sin(a) * h * 0.75, T - math.cos(a) * h * (0.8 if i % 2 else 1.0)))
    half = 7 + blades
    d = "M%s %s" % (f(x - half), f(T))
    for i, (tx, ty) in enumerate(pts):
        base = x - half + (2 * half) * (i + 0.5) / blades
        d += " Q%s %s %s %s Q%s %s %s %s" % (f(base - 3), f(T - h * 0.45), f(tx - 1.5), f(ty + 1),
                                            f(tx), f(ty - 2.5), f(tx + 1.5), f(ty + 1))
        d += " Q%s %s %s %s" % (f(base + 3), f(T - h * 0.45), f(base + half / blades), f(T - 4))
    d += " L%s %s Z" % (f(x + half), f(T))
    s.path(d, color, "soft", OUTLINE, 2.4)


def deco_grass(th):
    s = Svg(T, T)
    color = {"grass": "#6cc846", "rock": "#5aa37a", "snow": "#8fc7b0"}[th["cap_kind"]]
    tuft(s, 26, 26, color)
    tuft(s, 70, 18, light_of(color, 0.1), 4)
    if th["cap_kind"] == "snow":  # frosted tips
        for x, y in ((20, T - 22), (31, T - 24), (70, T - 16)):
            s.circle(x, y, 3, "#ffffff", None, None, 0)
    return s


def deco_flowers(th):
    """Meadow flowers; glowing mushrooms in the cave; snowdrops in winter."""
    s = Svg(T, T)
    kind = th["cap_kind"]
    for x, h, petal in ((24, 34, "#ff6f91"), (56, 24, "#ffd23f"), (80, 30, "#ffffff")):
        if kind == "rock":
            s.rect(x - 3, T - h * 0.7, 6, h * 0.7 + 2, 2, "#e9e1ff", None, OUTLINE, 2)
            s.path("M%s %s Q%s %s %s %s Z" % (f(x - 11), f(T - h * 0.6), f(x), f(T - h * 1.25), f(x + 11),
                                             f(T - h * 0.6)), "#8be8ff", "round", OUTLINE, 2.4)
            continue
        s.path("M%s %s Q%s %s %s %s" % (f(x), f(T), f(x - 3), f(T - h * 0.5), f(x), f(T - h)), None, None,
               "#3f8a3a", 3)
        if kind == "snow":
            s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x), f(T - h), f(x - 7), f(T - h + 4), f(x - 3),
                                                          f(T - h + 13), f(x), f(T - h + 9), f(x + 3),
                                                          f(T - h + 13)), "#ffffff", "soft", OUTLINE, 2)
            continue
        for k in range(5):
            a = k * 2 * math.pi / 5
            s.circle(x + 5 * math.cos(a), T - h + 5 * math.sin(a), 4, petal, None, OUTLINE, 1.6)
        s.circle(x, T - h, 3, "#ffd23f" if petal != "#ffd23f" else "#ff9f2e", None, OUTLINE, 1.2)
    return s


def deco_rock(th):
    s = Svg(T, T)
    rock = {"grass": "#a7a3b8", "rock": "#8d87ad", "snow": "#7e8fb5"}[th["cap_kind"]]
    s.path("M14 %s Q12 70 34 62 Q52 52 66 66 Q80 72 78 %s Z" % (f(T), f(T)), rock, "soft")
    s.path("M62 %s Q62 82 74 80 Q86 80 88 %s Z" % (f(T), f(T)), shade_of(rock, 0.1), "soft")
    s.path("M26 70 Q34 64 44 62", None, None, light_of(rock, 0.45), 3)
    if th["cap_kind"] == "snow":
        s.path("M20 72 Q34 58 52 58 Q62 58 66 66 Q50 64 38 70 Q28 74 20 72 Z", "#f2f7ff", None, OUTLINE, 2)
    elif th["cap_kind"] == "grass":
        s.path("M30 64 Q40 58 52 60", None, None, "#6cc846", 4)
    return s


def deco_crystals(th):
    s = Svg(T, T)
    color = {"grass": "#b46bff", "rock": "#8be8ff", "snow": "#9fd8f5"}[th["cap_kind"]]
    for x, h, w, lean in ((38, 46, 12, -8), (56, 60, 14, 4), (72, 34, 10, 10)):
        top = (x + lean, T - h)
        d = "M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (f(x - w), f(T), f(x - w + lean * 0.6), f(T - h * 0.75),
                                                    f(top[0]), f(top[1] - 4), f(x + w + lean * 0.6),
                                                    f(T - h * 0.75), f(x + w), f(T))
        s.path(d, color, "soft")
        s.path("M%s %s L%s %s" % (f(x - w * 0.4), f(T - 4), f(x - w * 0.3 + lean * 0.6), f(T - h * 0.7)), None,
               None, light_of(color, 0.6), 3)
    return s


def deco_snow(th):
    """A soft drift of snow against whatever stands behind."""
    s = Svg(T, T)
    s.path("M-4 %s Q10 80 32 78 Q52 70 70 80 Q88 86 104 %s Z" % (f(T), f(T)), "#f2f7ff", "soft")
    s.path("M20 84 Q34 78 48 78", None, None, "#ffffff", 4)
    return s


# The tiles of each theme, in the order they are appended to its tileset (after the ground).
PIECES = [("ledge_left", lambda th: ledge(th, "left")), ("ledge", lambda th: ledge(th, "top")),
          ("ledge_right", lambda th: ledge(th, "right")),
          ("island_left", lambda th: island_end(th, "left")), ("island_right", lambda th: island_end(th, "right")),
          ("island_under_left", lambda th: island_under(th, "left")),
          ("island_under", lambda th: island_under(th, "mid")),
          ("island_under_right", lambda th: island_under(th, "right")),
          ("ceiling_left", lambda th: ceiling(th, "left")), ("ceiling", lambda th: ceiling(th, "mid")),
          ("ceiling_right", lambda th: ceiling(th, "right")), ("hanging", hanging), ("back", back),
          ("deco_grass", deco_grass), ("deco_flowers", deco_flowers), ("deco_rock", deco_rock),
          ("deco_crystals", deco_crystals), ("deco_snow", deco_snow)]

NOTES = {
    "ledge_left": "ledge one tile deep, left end (solid; cap on top, rounded underside)",
    "ledge": "ledge one tile deep (solid; repeats sideways)",
    "ledge_right": "ledge one tile deep, right end (solid)",
    "island_left": "floating island, top row, left end (solid; ground_top between the ends)",
    "island_right": "floating island, top row, right end (solid)",
    "island_under_left": "floating island, row under the top, left taper (picture only)",
    "island_under": "floating island, row under the top, with hanging bits (picture only)",
    "island_under_right": "floating island, row under the top, right taper (picture only)",
    "ceiling_left": "ceiling or overhang, lower edge, left end (solid; fill tiles above)",
    "ceiling": "ceiling or overhang, lower edge (solid; repeats sideways)",
    "ceiling_right": "ceiling or overhang, lower edge, right end (solid)",
    "hanging": "stalactites (cave), icicles (winter), roots (meadow), hanging from the tile's top edge (picture only)",
    "back": "back wall: the soil in shadow for the inside of a hollow (picture only)",
    "deco_grass": "grass (moss in the cave, frosted in winter), standing on the tile's bottom edge (picture only)",
    "deco_flowers": "flowers (glowing mushrooms in the cave, snowdrops in winter), on the bottom edge (picture only)",
    "deco_rock": "a rock on the bottom edge (picture only)",
    "deco_crystals": "crystals on the bottom edge (picture only)",
    "deco_snow": "a snow drift on the bottom edge (picture only)",
}


def build():
    for name, th in THEMES.items():
        th = dict(th)
        for piece, draw in PIECES:
            emit("tiles/%s/%s.svg" % (name, piece), draw(th), "centre", "%s %s" % (name, NOTES[piece]))
