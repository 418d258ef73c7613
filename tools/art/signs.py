"""Teaching signs for the first level: a wooden board on a post, key caps for the keyboard and
pictograms for what has no key (a stomp, a crate from below). The game puts the key caps (or, on
touch screens, the on-screen buttons' own pictures) on the board as separate sprites, so one board
serves every sign."""
from svgkit import Svg, OUTLINE, OW, DETAIL, shade_of, poly_d
from registry import emit

WOOD, WOOD_DARK = "#c98a4b", "#8f5a2e"
CAP, CAP_SIDE = "#fbf7ff", "#b9b0cc"
GLYPH = "#2a1f33"
ARROW = "#ff7a3d"


def board():
    """A 2.4 x 2.0 unit sign: the board's face is the upper 2.4 x 1.3."""
    s = Svg(240, 200)
    s.rect(108, 110, 24, 88, 4, WOOD_DARK, None)
    s.rect(6, 6, 228, 124, 16, shade_of(WOOD, 0.3), None)
    s.rect(6, 4, 228, 116, 16, WOOD, "down")
    for y in (42, 80):
        s.line([(22, y), (218, y)], mix_line(), 2)
    s.circle(22, 20, 4, WOOD_DARK, None, None, 0)
    s.circle(218, 20, 4, WOOD_DARK, None, None, 0)
    return s


def mix_line():
    return shade_of(WOOD, 0.18)


def cap(w=64, h=64):
    s = Svg(w, h)
    s.rect(3, 7, w - 6, h - 9, 10, CAP_SIDE, None)
    s.rect(3, 3, w - 6, h - 11, 10, CAP, "down")
    return s


def glyph_arrow(s, cx, cy, direction):
    pts = {"left": [(cx - 16, cy), (cx + 2, cy - 14), (cx + 2, cy - 6), (cx + 16, cy - 6), (cx + 16, cy + 6),
                    (cx + 2, cy + 6), (cx + 2, cy + 14)],
           "right": [(cx + 16, cy), (cx - 2, cy - 14), (cx - 2, cy - 6), (cx - 16, cy - 6), (cx - 16, cy + 6),
                     (cx - 2, cy + 6), (cx - 2, cy + 14)],
           "up": [(cx, cy - 16), (cx + 14, cy + 2), (cx + 6, cy + 2), (cx + 6, cy + 16), (cx - 6, cy + 16),
                  (cx - 6, cy + 2), (cx - 14, cy + 2)]}[direction]
    s.path(poly_d(pts), GLYPH, None, None, 0)


def key(kind):
    if kind == "space":
        s = cap(150, 64)
        s.path("M40 30 L40 40 L110 40 L110 30", None, None, GLYPH, 6)
        return s
    s = cap()
    if kind in ("left", "right", "up"):
        glyph_arrow(s, 32, 29, kind)
    elif kind == "x":
        s.path("M20 17 L44 41 M44 17 L20 41", None, None, GLYPH, 7, stroke_linecap="round")
    return s


def plus():
    s = Svg(40, 40)
    s.path("M20 8 L20 32 M8 20 L32 20", None, None, "#fff4dc", 7, stroke_linecap="round")
    return s


def stomp():
    """A wizard's boot coming down on a beetle, with a down arrow: jump on enemies."""
    s = Svg(150, 110)
    s.path(poly_d([(75, 44), (89, 26), (81, 26), (81, 6), (69, 6), (69, 26), (61, 26)]), ARROW, None, OUTLINE, 2.5)
    s.ellipse(75, 86, 40, 20, "#7b5cd6", "round", OUTLINE, OW)
    s.path("M75 66 L75 104", None, None, shade_of("#7b5cd6", 0.35), DETAIL)
    for dx in (-30, -12, 12, 30):
        s.line([(75 + dx, 100), (75 + dx * 1.2, 108)], OUTLINE, 3)
    s.rect(52, 46, 46, 16, 6, "#6b3f2a", "soft", OUTLINE, 2.5)
    s.circle(55, 83, 5, "#ffffff", None, OUTLINE, 2)
    return s


def crate_from_below():
    """An up arrow under a crate: jump into crates from below."""
    s = Svg(150, 130)
    s.rect(45, 6, 60, 56, 6, "#c98a4b", "soft", OUTLINE, OW)
    s.path("M47 8 L103 60 M103 8 L47 60", None, None, shade_of("#c98a4b", 0.3), 4)
    for a, b in (((55, 74), (40, 66)), ((95, 74), (110, 66))):
        s.line([a, b], "#ffcf3a", 4)
    s.path(poly_d([(75, 70), (91, 90), (82, 90), (82, 124), (68, 124), (68, 90), (59, 90)]), ARROW, None, OUTLINE, 2.5)
    return s


def hidden_way():
    """An arrow into a wall with a gem showing through a crack: there is more behind this wall
    (the sign beside a secret)."""
    s = Svg(150, 110)
    s.rect(78, 10, 66, 96, 6, "#b9783f", "down", OUTLINE, OW)
    s.rect(78, 8, 66, 16, 6, "#6cc846", None, OUTLINE, 2.5)
    s.path("M96 40 L104 56 L96 70 L106 88", None, None, OUTLINE, 3)
    s.poly([(112, 50), (125, 41), (138, 50), (125, 72)], "#b46bff", "soft", OUTLINE, 2.5)
    s.hi("M116 50 L125 44 L130 50 Z", "#ffffff", 0.8)
    s.path(poly_d([(70, 58), (52, 40), (52, 51), (12, 51), (12, 65), (52, 65), (52, 76)]), ARROW, None, OUTLINE, 2.5)
    return s


def over_water():
    """A jump arrow over a pool's waves, the pool crossed out below it: jump water, never wade in
    (the sign before a level's first pool)."""
    s = Svg(150, 110)
    s.rect(20, 70, 110, 34, 8, "#4aa8e8", "down", OUTLINE, OW)
    s.path("M24 78 Q38 70 52 78 Q66 86 80 78 Q94 70 108 78 Q120 84 128 78", None, None, "#d8f1ff", 4)
    s.path("M14 66 Q75 -14 136 66", None, None, ARROW, 7, stroke_linecap="round")
    s.path(poly_d([(136, 66), (120, 56), (140, 48)]), ARROW, None, OUTLINE, 2)
    s.path("M60 76 L90 102 M90 76 L60 102", None, None, "#e8423a", 7, stroke_linecap="round")
    return s


def build():
    emit("level/sign_board.svg", board(), "centre", "teaching sign: board on a post (keys or pictures go on the board)")
    for kind in ("left", "right", "up", "space", "x"):
        emit("level/key_%s.svg" % kind, key(kind), "centre", "key cap for a teaching sign: %s" % kind)
    emit("level/sign_plus.svg", plus(), "centre", "plus between two key caps on a sign (press twice)")
    emit("level/teach_stomp.svg", stomp(), "centre", "sign picture: land on an enemy to stomp it")
    emit("level/teach_crate.svg", crate_from_below(), "centre", "sign picture: jump into a crate from below")
    emit("level/teach_water.svg", over_water(), "centre", "sign picture: jump over water, never into it")
    emit("level/hint_secret.svg", hidden_way(), "centre", "sign picture: something behind this wall (beside a secret)")
