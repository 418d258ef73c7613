"""Pickups (coin, big coin, heart, spell charge) and crates in three styles with their fragments."""
import math

from svgkit import Svg, OUTLINE, OW, DETAIL, light_of, shade_of, poly_d, smooth_d, star_pts, f
from registry import emit, group_note

GOLD = "#ffd23f"
GOLD_SHADE = "#e09a1f"
HEART = "#ff4d6d"
SPELL = "#b46bff"
SPELL_CORE = "#6ee0ff"


def coin_shape(s, cx, cy, r, squash=1.0, big=False):
    rx = max(r * squash, 2.5)
    if squash < 0.35:
        # edge-on: a slim rounded bar
        s.rect(cx - 3.5, cy - r, 7, 2 * r, 3.5, GOLD_SHADE, "soft")
        s.path("M%s %s L%s %s" % (f(cx - 0.8), f(cy - r + 5), f(cx - 0.8), f(cy + r - 5)), None, None, light_of(GOLD), 1.6)
        return
    s.ellipse(cx, cy, rx, r, GOLD, "round")
    s.ellipse(cx, cy, rx * 0.72, r * 0.72, None, None, GOLD_SHADE, 2.5)
    if big:
        pts = star_pts(cx, cy, r * 0.5, r * 0.22)
        pts = [(cx + (x - cx) * squash, y) for x, y in pts]
        s.poly(pts, "#fff3a8", None, OUTLINE, 2)
    else:
        # a star reads at any size, where a letter would not
        pts = star_pts(cx, cy, r * 0.42, r * 0.19)
        pts = [(cx + (x - cx) * squash, y) for x, y in pts]
        s.poly(pts, GOLD_SHADE, None, None, 0)


def coin(squash=1.0):
    s = Svg(50, 50)
    coin_shape(s, 25, 25, 21, squash)
    return s


def big_coin():
    s = Svg(80, 80)
    coin_shape(s, 40, 40, 35, 1.0, big=True)
    s.poly(star_pts(62, 16, 7, 2.4, 4, -90), "#ffffff", None, None, 0)
    return s


def heart_d(cx, cy, w, h):
    # two lobes meeting in a notch at the top, a rounded point at the bottom
    b = cy + h * 0.5
    t = cy - h * 0.62
    n = cy - h * 0.22
    return "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(b), f(cx - w * 0.75), f(cy + h * 0.05), f(cx - w * 0.55), f(t), f(cx), f(n),
        f(cx + w * 0.55), f(t), f(cx + w * 0.75), f(cy + h * 0.05), f(cx), f(b))


def heart_shape(s, cx, cy, w, h, color=HEART, empty=False):
    d = heart_d(cx, cy, w, h)
    if empty:
        s.path(d, "#6b5a78", "soft")
        s.path(heart_d(cx, cy + 1, w * 0.62, h * 0.6), None, None, "#4f4160", 2)
        return
    s.path(d, color, "soft")
    s.ellipse(cx - w * 0.22, cy - h * 0.2, w * 0.1, h * 0.12, "#ffffff", None, None, 0, fill_opacity="0.85")


def heart():
    s = Svg(60, 56)
    heart_shape(s, 30, 29, 50, 44)
    return s


def spell_shape(s, cx, cy, r):
    # a faceted violet crystal with a bright cyan core: the spell charge
    pts = [(cx, cy - r), (cx + r * 0.62, cy - r * 0.25), (cx + r * 0.45, cy + r * 0.7), (cx, cy + r),
           (cx - r * 0.45, cy + r * 0.7), (cx - r * 0.62, cy - r * 0.25)]
    s.poly(pts, SPELL, "round")
    s.path("M%s %s L%s %s L%s %s" % (f(cx), f(cy - r), f(cx), f(cy + r * 0.35), f(cx), f(cy + r)), None, None,
           shade_of(SPELL, 0.2), 1.8)
    s.poly(star_pts(cx, cy + r * 0.1, r * 0.42, r * 0.17, 4), SPELL_CORE, None, OUTLINE, 1.6)
    s.path("M%s %s L%s %s" % (f(cx - r * 0.35), f(cy - r * 0.35), f(cx - r * 0.12), f(cy - r * 0.72)), None, None,
           "#ffffff", 2.4)


def spell_charge():
    s = Svg(56, 56)
    s.circle(28, 28, 26, SPELL_CORE, None, None, 0, fill_opacity="0.25")
    spell_shape(s, 28, 28, 21)
    for x, y, r in ((9, 12, 3.5), (47, 44, 3)):
        s.poly(star_pts(x, y, r, r * 0.35, 4), "#ffffff", None, None, 0)
    return s


# --- crates -------------------------------------------------------------------------------
CRATES = {
    "normal": dict(wood="#c98a4b", band="#8a5a34", nail="#ffe08a", snow=False),
    "dark": dict(wood="#6d6788", band="#3a3550", nail="#8be8ff", snow=False),
    "winter_dark": dict(wood="#4f5f86", band="#2f3a58", nail="#bfeaff", snow=True),
}


def brace_d(w):
    # the diagonal board, from the top-left corner of the frame to the bottom-right
    return poly_d([(12, 20), (20, 12), (w - 12, w - 20), (w - 20, w - 12)])


def crate_parts(s, c, size=100, emblem=None):
    w = size
    s.rect(3, 3, w - 6, w - 6, 9, c["wood"], "soft")
    for y in (36, 64):
        s.path("M12 %s L%s %s" % (f(y), f(w - 12), f(y)), None, None, shade_of(c["wood"], 0.3), 2.5)
    s.path(brace_d(w), c["band"], "soft", OUTLINE, DETAIL)
    s.path("M18 14 L%s %s" % (f(w - 14), f(w - 18)), None, None, light_of(c["band"], 0.3), 2)
    s.rect(7.5, 7.5, w - 15, w - 15, 5, None, None, c["band"], 9)
    s.path("M9 7.5 L%s 7.5" % f(w - 9), None, None, light_of(c["band"], 0.3), 2)
    s.rect(3, 3, w - 6, w - 6, 9, None, None, OUTLINE, OW)
    s.rect(12, 12, w - 24, w - 24, 2, None, None, OUTLINE, DETAIL)
    for x, y in ((8, 8), (w - 8, 8), (8, w - 8), (w - 8, w - 8)):
        s.circle(x, y, 2.6, c["nail"], None, OUTLINE, 1.4)
    if emblem == "coin":
        s.circle(w / 2, w / 2, 15, GOLD, "round")
        s.poly(star_pts(w / 2, w / 2, 7, 3), GOLD_SHADE, None, None, 0)
    elif emblem == "heart":
        s.circle(w / 2, w / 2, 16, "#fff4dc", "round")
        heart_shape(s, w / 2, w / 2 + 1, 22, 20)
    if c["snow"]:
        d = "M3 15 Q3 1 16 1 L%s 1 Q%s 1 %s 15 Q%s 21 %s 14 Q%s 22 %s 15 Q%s 21 %s 13 Q%s 19 3 15 Z" % (
            f(w - 16), f(w - 3), f(w - 3), f(w - 12), f(w * 0.72), f(w * 0.55), f(w * 0.45), f(w * 0.3), f(w * 0.22), f(w * 0.1))
        s.path(d, "#f2f7ff", None)
        s.path("M10 6 L%s 6" % f(w - 22), None, None, "#ffffff", 2.5)


def crate(style, emblem=None):
    s = Svg(100, 100)
    crate_parts(s, CRATES[style], 100, emblem)
    return s


# Jagged quarter pieces; their outlines are drawn in the crate's own coordinates and cut to a corner.
FRAG_CORNERS = {
    1: [(3, 3), (56, 3), (50, 22), (58, 40), (36, 52), (18, 46), (3, 56)],          # top-left
    2: [(44, 3), (97, 3), (97, 54), (80, 48), (62, 56), (52, 38), (56, 18)],        # top-right
    3: [(3, 44), (20, 50), (38, 46), (52, 62), (46, 80), (54, 97), (3, 97)],        # bottom-left
    4: [(97, 46), (97, 97), (48, 97), (56, 78), (48, 60), (66, 50), (82, 54)],      # bottom-right
}


def fragment(style, k):
    c = CRATES[style]
    pts = FRAG_CORNERS[k]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    x0, y0 = min(xs) - 3, min(ys) - 3
    w, h = max(xs) - x0 + 3, max(ys) - y0 + 3
    s = Svg(round(w), round(h), (x0, y0, round(w), round(h)))
    d = poly_d(pts)
    s.path(d, c["wood"], "soft")
    # the frame's band where this piece has the crate's outer edge
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        if (ax == bx and ax in (3, 97)) or (ay == by and ay in (3, 97)):
            ix = 4.5 if ax == 3 else (-4.5 if ax == 97 else 0)
            iy = 4.5 if ay == 3 else (-4.5 if ay == 97 else 0)
            if ax == bx:
                iy = 0
            else:
                ix = 0
            s.path("M%s %s L%s %s" % (f(ax + ix), f(ay + iy), f(bx + ix), f(by + iy)), None, None, c["band"], 9,
                   stroke_linecap="butt")
    s.path("M%s %s L%s %s" % (f((pts[0][0] + pts[1][0]) / 2 + 6), f(y0 + h * 0.55), f((pts[0][0] + pts[1][0]) / 2 - 6),
                              f(y0 + h * 0.55)), None, None, shade_of(c["wood"], 0.3), 2.5)
    s.path(d, None, None, OUTLINE, OW)
    if c["snow"] and k in (1, 2):
        top = [p for p in pts if p[1] == 3]
        a, b = min(p[0] for p in top), max(p[0] for p in top)
        s.path("M%s 3 L%s 3 L%s 12 Q%s 16 %s 11 Q%s 15 %s 11 Z" % (
            f(a), f(b), f(b - 2), f((a + b) / 2 + 10), f((a + b) / 2), f((a + b) / 2 - 10), f(a + 2)), "#f2f7ff", None)
    return s


def build():
    group_note("pickups", "Pivot centre. The coin spins through `coin_spin_0..3` (front, three-quarter, edge, "
               "three-quarter); `coin.svg` is the still front view, also used by the HUD.")
    emit("pickups/coin.svg", coin(), "centre", "coin (tag \"Coins\")")
    for i, sq in enumerate((1.0, 0.62, 0.2, 0.62)):
        emit("pickups/coin_spin_%d.svg" % i, coin(sq), "centre", "coin spin frame %d" % i)
    emit("pickups/big_coin.svg", big_coin(), "centre", "big coin (tag \"BigCoin\")")
    emit("pickups/heart.svg", heart(), "centre", "heart (tag \"Heart\")")
    emit("pickups/spell_charge.svg", spell_charge(), "centre", "spell charge (tag \"Powerup_Bullet\")")
    group_note("crates", "Pivot centre. Crates are 1 x 1 unit. Styles: `normal` (the \"Breakable\" family), `dark` "
               "(\"Black...\"), `winter_dark` (\"WinterBlack...\"). Each has a plain crate and crates marked with "
               "a coin or a heart for the reward tags (using the plain one for rewards too keeps them a surprise). "
               "Fragments `_frag1..4` are the four quarters (top-left, top-right, bottom-left, bottom-right) for "
               "the effect templates `sfx_*fragement_1..4`; each fragment's centre is its own box's centre.")
    for style in CRATES:
        emit("crates/crate_%s.svg" % style, crate(style), "centre", "%s crate" % style.replace("_", " "))
        emit("crates/crate_%s_coin.svg" % style, crate(style, "coin"), "centre", "%s crate, coin reward" % style.replace("_", " "))
        emit("crates/crate_%s_heart.svg" % style, crate(style, "heart"), "centre", "%s crate, heart reward" % style.replace("_", " "))
        for k in (1, 2, 3, 4):
            emit("crates/crate_%s_frag%d.svg" % (style, k), fragment(style, k), "centre",
                 "%s crate fragment %d" % (style.replace("_", " "), k))
