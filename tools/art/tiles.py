"""Terrain tiles for the three themes: 1x1-unit ground pieces that tile seamlessly, platforms, spikes, water."""
import math
import random

from svgkit import Svg, OUTLINE, OW, DETAIL, light_of, shade_of, mix, smooth_d, poly_d, line_d, f, star_pts
from registry import emit, group_note

T = 100  # one tile = one world unit

THEMES = {
    "meadow": dict(cap="#6cc846", cap_hi="#a6ea6a", body="#b9783f", speck="#d9a066", water="#3fa9f5",
                   spike="#c9cfdc", spike_tip="#ff4d6d", cap_kind="grass", seed=11),
    "cave": dict(cap="#8d87ad", cap_hi="#b9b4d6", body="#5d5878", speck="#8be8ff", water="#2fc3b8",
                 spike="#b58cff", spike_tip="#e9d9ff", cap_kind="rock", seed=23),
    "winter": dict(cap="#f2f7ff", cap_hi="#ffffff", body="#7e8fb5", speck="#bfe6ff", water="#7fd0f5",
                   spike="#74c2ee", spike_tip="#ffffff", cap_kind="snow", seed=37),
}

CAP_TOP = 6      # the walkable surface: 0.44 units above a ground tile's centre
CAP_DEPTH = 33   # where the cap's scallops hang down to, on average


def cap_bottom_pts(x0, x1, kind):
    """Scalloped lower edge of the cap, periodic over one tile so neighbours join."""
    pts = []
    n = 4
    for i in range(n * 2 + 1):
        x = x0 + (x1 - x0) * i / (n * 2)
        if kind == "snow":
            y = CAP_DEPTH + (7 if i % 2 else -3) + (4 if i % 4 == 1 else 0)
        elif kind == "rock":
            y = CAP_DEPTH - 4 + (5 if i % 2 else 0)
        else:
            y = CAP_DEPTH + (6 if i % 2 else -2)
        pts.append((x, y))
    return pts


def scallop_d(pts):
    """Path through the scallop points with rounded hanging lobes."""
    d = "L%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(1, len(pts)):
        (xa, ya), (xb, yb) = pts[i - 1], pts[i]
        if i % 2:  # going down into a lobe: round bottom
            d += " Q%s %s %s %s" % (f(xa + 1), f(yb + 2), f(xb), f(yb))
        else:
            d += " Q%s %s %s %s" % (f(xb - 1), f(ya + 2), f(xb), f(yb))
    return d


def specks(s, th, rng, box, n, outline=True):
    x0, y0, x1, y1 = box
    placed = []
    tries = 0
    while len(placed) < n and tries < 200:
        tries += 1
        r = rng.uniform(3, 6)
        x, y = rng.uniform(x0 + r + 3, x1 - r - 3), rng.uniform(y0 + r + 3, y1 - r - 3)
        if any(math.hypot(x - a, y - b) < r + c + 6 for a, b, c in placed):
            continue
        placed.append((x, y, r))
    for x, y, r in placed:
        if th["cap_kind"] == "rock":
            # little glowing crystals in the rock
            s.poly([(x, y - r * 1.4), (x + r * 0.7, y), (x, y + r * 0.9), (x - r * 0.7, y)], th["speck"], "round",
                   OUTLINE, 1.6)
        else:
            s.ellipse(x, y, r * 1.25, r * 0.85, th["speck"], "round", OUTLINE if outline else None, 1.6)


def cap_top_d(x0, x1, kind, rng):
    """Upper edge of the cap from x0 to x1, a few soft bumps (blades for grass), ends at CAP_TOP."""
    d = "M%s %s" % (f(x0), f(CAP_TOP))
    d += " L%s %s" % (f(x1), f(CAP_TOP))
    return d


def ground_top(th, mode):
    """mode: 'top' (tileable), 'left' or 'right' (rounded end of a ground run)."""
    rng = random.Random(th["seed"] + {"top": 0, "left": 1, "right": 2}[mode])
    s = Svg(T, T)
    body, cap, kind = th["body"], th["cap"], th["cap_kind"]
    x0, x1 = (-4, T + 4)
    if mode == "left":
        x0 = 8
    if mode == "right":
        x1 = T - 8
    # soil body
    if mode == "top":
        s.rect(-4, 14, T + 8, T, 0, body, None, None, 0)
    elif mode == "left":
        s.path("M8 20 L8 %s L%s %s L%s 14 Z" % (f(T + 4), f(T + 4), f(T + 4), f(T + 4)), body, None, None, 0)
    else:
        s.path("M-4 14 L-4 %s L%s %s L%s 20 Z" % (f(T + 4), f(T - 8), f(T + 4), f(T - 8)), body, None, None, 0)
    specks(s, th, rng, (max(0, x0), 44, min(T, x1), T), 2)
    # cap shadow on the soil
    pts = cap_bottom_pts(-4 if mode != "left" else 0, T + 4 if mode != "right" else T, kind)
    if mode == "left":
        pts = [(x, y) for x, y in pts if x >= 8]
    if mode == "right":
        pts = [(x, y) for x, y in pts if x <= T - 8]
    sh = [(x + 2, y + 5) for x, y in pts]
    s.path("M%s %s " % (f(sh[0][0]), f(CAP_TOP)) + scallop_d(sh) + " L%s %s Z" % (f(sh[-1][0]), f(CAP_TOP)),
           shade_of(body, 0.25), None, None, 0)
    # the cap itself
    top = cap_top_d(pts[0][0] if mode != "left" else 14, pts[-1][0] if mode != "right" else T - 14, kind, rng)
    if mode == "left":
        start = "M4 %s Q3 %s 14 %s" % (f(CAP_TOP + 18), f(CAP_TOP), f(CAP_TOP))
        top = top.replace("M14 %s" % f(CAP_TOP), start, 1)
        body_d = top + " " + scallop_d(list(reversed(pts)) + [(5, CAP_TOP + 26)]) + " Z"
    elif mode == "right":
        body_d = top + " Q%s %s %s %s" % (f(T - 3), f(CAP_TOP), f(T - 4), f(CAP_TOP + 18)) + \
            " " + scallop_d([(T - 4, CAP_TOP + 26)] + list(reversed(pts))) + " Z"
    else:
        body_d = top + " " + scallop_d(list(reversed(pts))) + " Z"
    s.path(body_d, cap, None, None, 0)
    # highlight band along the top of the cap
    hi_l = 4 if mode == "left" else -4
    hi_r = T - 4 if mode == "right" else T + 4
    s.path("M%s %s L%s %s" % (f(hi_l + (10 if mode == "left" else 0)), f(CAP_TOP + 5),
                              f(hi_r - (10 if mode == "right" else 0)), f(CAP_TOP + 5)),
           None, None, th["cap_hi"], 4, stroke_opacity="0.9")
    # cap's own shade along its lower lobes
    inner = [(x, y - 1) for x, y in pts if (mode != "left" or x >= 14) and (mode != "right" or x <= T - 14)]
    s.path("M%s %s " % (f(inner[0][0]), f(inner[0][1] - 7)) + scallop_d(inner), None, None, shade_of(cap, 0.18), 4)
    # outlines: the top (and ends) thick, the lobes thin
    s.path(body_d, None, None, OUTLINE, OW)
    if mode == "left":
        s.path("M8 %s L8 %s" % (f(CAP_TOP + 24), f(T + 4)), None, None, OUTLINE, OW)
    if mode == "right":
        s.path("M%s %s L%s %s" % (f(T - 8), f(CAP_TOP + 24), f(T - 8), f(T + 4)), None, None, OUTLINE, OW)
    if kind == "grass":
        # a few clover tufts: round, so only hazards have points
        for x in (22, 60):
            if (mode == "left" and x < 20) or (mode == "right" and x > 80):
                continue
            for dx, r in ((-4, 3.6), (3, 4.2), (9, 3.2)):
                s.circle(x + dx, CAP_TOP + 2 - r * 0.4, r, th["cap"], None, OUTLINE, 2)
            s.path("M%s %s L%s %s" % (f(x - 8), f(CAP_TOP + 2.5), f(x + 13), f(CAP_TOP + 2.5)), None, None, th["cap"], 3)
    elif kind == "rock":
        for x, y, r in ((28, 16, 3), (36, 20, 2), (72, 15, 2.6)):
            if (mode == "left" and x < 20) or (mode == "right" and x > 80):
                continue
            s.circle(x, y, r, shade_of(cap, 0.25), None, None, 0)
    return s


def ground_fill(th, mode):
    rng = random.Random(th["seed"] + {"fill": 5, "left": 6, "right": 7, "fill_b": 8}[mode])
    s = Svg(T, T)
    if mode in ("fill", "fill_b"):
        s.rect(-4, -4, T + 8, T + 8, 0, th["body"], None, None, 0)
        specks(s, th, rng, (0, 0, T, T), 3)
    elif mode == "left":
        s.rect(8, -4, T, T + 8, 0, th["body"], None, None, 0)
        s.path("M14 -4 L14 %s" % f(T + 4), None, None, light_of(th["body"], 0.25), 4)
        specks(s, th, rng, (18, 0, T, T), 2)
        s.path("M8 -4 L8 %s" % f(T + 4), None, None, OUTLINE, OW)
    else:
        s.rect(-8, -4, T, T + 8, 0, th["body"], None, None, 0)
        s.path("M%s -4 L%s %s" % (f(T - 14), f(T - 14), f(T + 4)), None, None, shade_of(th["body"], 0.2), 4)
        specks(s, th, rng, (0, 0, T - 18, T), 2)
        s.path("M%s -4 L%s %s" % (f(T - 8), f(T - 8), f(T + 4)), None, None, OUTLINE, OW)
    return s


def platform(th, width, cracked=False):
    """A floating slab: a cap like the ground's over a rounded underside."""
    rng = random.Random(th["seed"] + width + (100 if cracked else 0))
    h = 60
    s = Svg(width, h)
    body = th["body"] if not cracked else light_of(th["body"], 0.12)
    w = width
    under = "M4 16 L%s 16 C%s 34 %s 50 %s 54 C%s 58 %s 58 %s 54 C16 48 8 34 4 16 Z" % (
        f(w - 4), f(w - 8), f(w - 16), f(w * 0.62), f(w * 0.55), f(w * 0.42), f(w * 0.36))
    s.path(under, body, "soft")
    if cracked:
        for cx in (w * 0.3, w * 0.68):
            s.path("M%s 18 l-5 10 l7 6 l-4 12" % f(cx), None, None, OUTLINE, 2.2)
    else:
        for i in range(max(1, width // 100)):
            x = 30 + i * 90 + rng.uniform(-6, 6)
            s.ellipse(x, 32, 5, 3.4, th["speck"], "round", OUTLINE, 1.6)
    cap, kind = th["cap"], th["cap_kind"]
    top = "M8 %s Q2 %s 2 %s " % (f(CAP_TOP), f(CAP_TOP), f(CAP_TOP + 8))
    lobes = []
    n = max(4, width // 25)
    for i in range(n + 1):
        x = 4 + (w - 8) * i / n
        lobes.append((x, 24 + (5 if i % 2 else 0)))
    d = top + "Q2 %s %s %s " % (f(lobes[0][1]), f(lobes[0][0] + 2), f(lobes[0][1]))
    d += scallop_d(lobes)[len("L%s %s" % (f(lobes[0][0]), f(lobes[0][1]))):]
    d += " Q%s %s %s %s Q%s %s %s %s Z" % (f(w - 2), f(lobes[-1][1]), f(w - 2), f(CAP_TOP + 8),
                                            f(w - 2), f(CAP_TOP), f(w - 8), f(CAP_TOP))
    s.path(d, cap, None, None, 0)
    s.path("M10 %s L%s %s" % (f(CAP_TOP + 5), f(w - 10), f(CAP_TOP + 5)), None, None, th["cap_hi"], 4, stroke_opacity="0.9")
    s.path(d, None, None, OUTLINE, OW)
    if cracked:
        s.path("M%s %s l3 8 l-4 6" % (f(w * 0.3), f(CAP_TOP)), None, None, OUTLINE, 2)
        s.path("M%s %s l-3 7 l5 7" % (f(w * 0.68), f(CAP_TOP)), None, None, OUTLINE, 2)
    return s


def spikes(th):
    s = Svg(T, 50)
    n = 4
    wdt = T / n
    s.rect(0, 40, T, 12, 0, shade_of(th["spike"], 0.35), None, None, 0)
    s.path("M-2 40 L102 40", None, None, OUTLINE, DETAIL)
    for i in range(n):
        x0 = i * wdt
        cx = x0 + wdt / 2
        d = "M%s 44 L%s 4 L%s 44 Z" % (f(x0 + 1.5), f(cx), f(x0 + wdt - 1.5))
        s.path(d, th["spike"], "soft")
        s.path("M%s 12 L%s 4 L%s 12 Z" % (f(cx - 2.4), f(cx), f(cx + 2.4)), th["spike_tip"], None, None, 0)
        s.path("M%s 40 L%s 10" % (f(cx - 6), f(cx - 1.2)), None, None, light_of(th["spike"], 0.6), 2)
        s.path(d, None, None, OUTLINE, OW)
    s.path("M-2 50 L102 50", None, None, OUTLINE, OW)
    return s


def water_surface(th):
    s = Svg(T, 40)
    wc = th["water"]
    d = "M0 12"
    for k in range(2):
        x = k * 50
        d += " C%s 4 %s 4 %s 12 C%s 20 %s 20 %s 12" % (f(x + 8), f(x + 17), f(x + 25), f(x + 33), f(x + 42), f(x + 50))
    body = d + " L100 44 L0 44 Z"
    s.path(body, wc, None, None, 0, fill_opacity="0.85")
    s.path(d, None, None, light_of(wc, 0.7), 6)
    s.path(d, None, None, OUTLINE, OW)
    for x, y, r in ((22, 28, 2.5), (70, 32, 2)):
        s.circle(x, y, r, light_of(wc, 0.6), None, None, 0, fill_opacity="0.9")
    return s


def water_body(th):
    s = Svg(T, T)
    wc = th["water"]
    s.rect(-4, -4, T + 8, T + 8, 0, wc, None, None, 0, fill_opacity="0.85")
    for x, y, r in ((30, 40, 3), (64, 62, 2.2), (80, 22, 1.8)):
        s.circle(x, y, r, light_of(wc, 0.6), None, None, 0, fill_opacity="0.8")
    return s


def pit(th):
    """The dark of a pit, 1 x 8 units, tiling sideways: the soil's colour deep in shadow at the
    top, going to near black, so a gap in the ground reads as a drop and not as more landscape."""
    s = Svg(T, 8 * T)
    top, deep = shade_of(th["body"], 0.62), "#120c16"
    gid = s.linear("pit_%s" % th["body"].lstrip("#"), [(0, top), (35, mix(top, deep, 0.7)), (100, deep)])
    s.raw('<rect x="-2" y="0" width="%d" height="%d" fill="url(#%s)"/>' % (T + 4, 8 * T, gid))
    return s


def build():
    group_note("tiles", "Pivot centre. Ground tiles are 1 x 1 unit and tile without seams; their walkable top is 6 px "
               "from the tile's top edge (0.44 units above the centre). Edges: `_left`/`_right` close a ground run "
               "(top row) and `fill_left`/`fill_right` close the soil below it. Platforms' walkable top is 6 px "
               "below their top edge; the `_drop` platform (cracked) is for dropping platforms. Spikes: the points "
               "reach the top edge, the base sits on the bottom edge. Water: the surface's wave line is at about "
               "12 px from its top; the body (85% opaque) tiles on all sides below the surface.")
    for name, th in THEMES.items():
        th = dict(th)
        p = "tiles/%s/" % name
        emit(p + "ground_top.svg", ground_top(th, "top"), "centre", "%s ground, top row (grass/rock/snow cap)" % name)
        emit(p + "ground_left.svg", ground_top(th, "left"), "centre", "%s ground, top row, left end" % name)
        emit(p + "ground_right.svg", ground_top(th, "right"), "centre", "%s ground, top row, right end" % name)
        emit(p + "ground_fill.svg", ground_fill(th, "fill"), "centre", "%s ground below the top row" % name)
        emit(p + "ground_fill_b.svg", ground_fill(th, "fill_b"), "centre", "%s ground fill, second variant to break repeats" % name)
        emit(p + "ground_fill_left.svg", ground_fill(th, "left"), "centre", "%s fill, left side" % name)
        emit(p + "ground_fill_right.svg", ground_fill(th, "right"), "centre", "%s fill, right side" % name)
        emit(p + "pit.svg", pit(th), "centre", "%s pit: the dark below a gap in the ground, 1 x 8 units, tiles sideways" % name)
        emit(p + "platform.svg", platform(th, 200), "centre", "%s floating platform, 2 units" % name)
        emit(p + "platform_small.svg", platform(th, 100), "centre", "%s floating platform, 1 unit" % name)
        emit(p + "platform_drop.svg", platform(th, 200, True), "centre", "%s cracked platform that drops" % name)
        emit(p + "spikes.svg", spikes(th), "centre", "%s spikes, one unit wide" % name)
        emit(p + "water_surface.svg", water_surface(th), "centre", "%s water surface, tiles horizontally" % name)
        emit(p + "water_body.svg", water_body(th), "centre", "%s water body, tiles both ways" % name)
