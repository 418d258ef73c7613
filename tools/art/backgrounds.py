"""Parallax layers, three per theme. Every layer repeats horizontally: whatever crosses the left edge is
drawn again across the right edge, and ridges are sums of whole sine periods over the width."""
import math
import random

from svgkit import Svg, OUTLINE, light_of, shade_of, mix, smooth_d, poly_d, star_pts, f
from registry import emit, group_note

W, H = 2000, 1000  # 20 x 10 units


def ridge_d(base, waves, step=20, bottom=H + 10):
    pts = []
    for x in range(0, W + step, step):
        y = base + sum(a * math.sin(2 * math.pi * (k * x / W) + ph) for a, k, ph in waves)
        pts.append((x, y))
    d = "M-10 %s L%s" % (f(pts[0][1]), " L".join("%s %s" % (f(x), f(y)) for x, y in pts))
    return d + " L%s %s L%s %s L-10 %s Z" % (f(W + 10), f(pts[-1][1]), f(W + 10), f(bottom), f(bottom))


def ridge_y(x, base, waves):
    return base + sum(a * math.sin(2 * math.pi * (k * x / W) + ph) for a, k, ph in waves)


def wrapped(x, margin):
    """Copies of an x position needed so a shape of half-width margin wraps across the edges."""
    xs = [x]
    if x - margin < 0:
        xs.append(x + W)
    if x + margin > W:
        xs.append(x - W)
    return xs


def cloud(s, x, y, k, color, line):
    for cx in wrapped(x, 120 * k):
        d = smooth_d([(cx - 90 * k, y + 20 * k), (cx - 70 * k, y - 10 * k), (cx - 30 * k, y - 30 * k), (cx + 10 * k, y - 42 * k),
                      (cx + 50 * k, y - 28 * k), (cx + 90 * k, y - 8 * k), (cx + 100 * k, y + 20 * k)], tension=0.8)
        s.path(d, color, None, line, 3 if line else 0)


def tree(s, x, ground, k, leaf, trunk, line, lw):
    for cx in wrapped(x, 70 * k):
        s.rect(cx - 9 * k, ground - 70 * k, 18 * k, 74 * k, 6 * k, trunk, None, line, lw)
        s.path(smooth_d([(cx - 60 * k, ground - 80 * k), (cx - 50 * k, ground - 140 * k), (cx, ground - 175 * k),
                         (cx + 52 * k, ground - 140 * k), (cx + 62 * k, ground - 82 * k), (cx, ground - 62 * k)], tension=0.7),
               leaf, "soft", line, lw)
        s.circle(cx - 22 * k, ground - 130 * k, 10 * k, light_of(leaf, 0.35), None, None, 0)


def pine(s, x, ground, k, leaf, snow, line, lw):
    for cx in wrapped(x, 60 * k):
        s.rect(cx - 7 * k, ground - 30 * k, 14 * k, 34 * k, 4 * k, "#6b4a3a", None, line, lw)
        for i, (wd, y0) in enumerate(((55, 30), (44, 80), (32, 125))):
            top = ground - (y0 + 70) * k
            d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                f(cx - wd * k), f(ground - y0 * k), f(cx - wd * 0.3 * k), f(ground - (y0 + 30) * k), f(cx), f(top),
                f(cx + wd * 0.3 * k), f(ground - (y0 + 30) * k), f(cx + wd * k), f(ground - y0 * k),
                f(cx), f(ground - (y0 - 10) * k), f(cx - wd * k), f(ground - y0 * k))
            s.path(d, leaf, "soft", line, lw)
            if snow:
                s.path("M%s %s Q%s %s %s %s" % (f(cx - wd * 0.45 * k), f(top + 42 * k), f(cx), f(top + 50 * k),
                                                f(cx + wd * 0.45 * k), f(top + 42 * k)), None, None, snow, 7 * k)


def bush(s, x, ground, k, color, line, lw):
    for cx in wrapped(x, 70 * k):
        d = smooth_d([(cx - 64 * k, ground + 4), (cx - 52 * k, ground - 34 * k), (cx - 18 * k, ground - 56 * k),
                      (cx + 22 * k, ground - 52 * k), (cx + 56 * k, ground - 30 * k), (cx + 66 * k, ground + 4)], tension=0.8)
        s.path(d, color, "soft", line, lw)
        s.circle(cx - 26 * k, ground - 34 * k, 8 * k, light_of(color, 0.4), None, None, 0)


def rock(s, x, ground, k, color, line, lw):
    for cx in wrapped(x, 60 * k):
        s.path(smooth_d([(cx - 50 * k, ground + 4), (cx - 40 * k, ground - 30 * k), (cx - 6 * k, ground - 46 * k),
                         (cx + 34 * k, ground - 34 * k), (cx + 52 * k, ground + 4)], tension=0.6), color, "soft", line, lw)


def crystal(s, x, ground, k, color, line, lw):
    for cx in wrapped(x, 40 * k):
        for dx, h, w in ((-14, 70, 14), (6, 100, 16), (24, 56, 12)):
            bx = cx + dx * k
            s.poly([(bx - w * k, ground + 2), (bx - w * 0.7 * k, ground - h * 0.8 * k), (bx, ground - h * k),
                    (bx + w * 0.7 * k, ground - h * 0.8 * k), (bx + w * k, ground + 2)], color, "round", line, lw)


def stalactites(s, y0, rng, color, line, lw, count, length, hang=True):
    xs = [W * (i + rng.uniform(0.1, 0.9)) / count for i in range(count)]
    for x in xs:
        L = length * rng.uniform(0.6, 1.2)
        w = L * 0.28
        for cx in wrapped(x, w):
            if hang:
                d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - w), f(y0 - 5), f(cx - w * 0.3), f(y0 + L * 0.6), f(cx), f(y0 + L),
                                                          f(cx + w * 0.3), f(y0 + L * 0.6), f(cx + w), f(y0 - 5))
            else:
                d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - w), f(y0 + 5), f(cx - w * 0.3), f(y0 - L * 0.6), f(cx), f(y0 - L),
                                                          f(cx + w * 0.3), f(y0 - L * 0.6), f(cx + w), f(y0 + 5))
            s.path(d, color, "soft", line, lw)


MEADOW_CLOUDS = ((200, 180, 1.2), (760, 120, 0.8), (1150, 260, 1.0), (1820, 110, 0.9))


def meadow_clouds():
    """The meadow sky's clouds alone, on a clear layer, for menus where they drift."""
    s = Svg(W, H)
    for x, y, k in MEADOW_CLOUDS:
        cloud(s, x, y, k, "#ffffff", None)
    return s


def meadow(layer, clouds=True):
    s = Svg(W, H)
    rng = random.Random(5 + layer)
    if layer == 0:
        gid = s.linear("sky_meadow", [(0, "#7cc8ff"), (70, "#d8f1ff"), (100, "#eefaff")])
        s.raw('<rect x="-10" y="-10" width="%d" height="%d" fill="url(#%s)"/>' % (W + 20, H + 20, gid))
        s.circle(1500, 200, 90, "#fff6b0", None, None, 0, fill_opacity="0.5")
        s.circle(1500, 200, 64, "#fff2a0", None, None, 0)
        for x, y, k in (MEADOW_CLOUDS if clouds else ()):
            cloud(s, x, y, k, "#ffffff", None)
        s.path(ridge_d(700, [(40, 2, 0.3), (25, 5, 1.1), (10, 9, 2.0)]), "#b8e4c0", None, None, 0)
        s.path(ridge_d(780, [(30, 3, 1.3), (20, 7, 0.4)]), "#9fdaa8", None, None, 0)
    elif layer == 1:
        line = mix(OUTLINE, "#7fcf7a", 0.45)
        waves = [(50, 2, 0.8), (30, 3, 2.1), (12, 8, 0.2)]
        s.path(ridge_d(760, waves), "#7fcf7a", None, line, 2.5)
        s.path(ridge_d(790, [(w[0] * 0.9, w[1], w[2]) for w in waves]), None, None, light_of("#7fcf7a", 0.35), 6)
        for x in (150, 520, 980, 1380, 1760):
            tree(s, x, ridge_y(x, 760, waves) + 14, 0.9 + rng.uniform(-0.15, 0.2), "#5fbf57", "#9a6a3f", line, 2.5)
    else:
        waves = [(18, 3, 0.5), (10, 7, 1.9)]
        s.path(ridge_d(920, waves), "#5dbb43", None, OUTLINE, 3)
        for x in (90, 420, 700, 1100, 1480, 1850):
            bush(s, x, ridge_y(x, 920, waves) + 10, 0.9 + rng.uniform(-0.2, 0.3), "#4fae3c", OUTLINE, 3)
        for x in (260, 880, 1300, 1650):
            for cx in wrapped(x, 20):
                y = ridge_y(cx, 920, waves) + 4
                for dx, c in ((-8, "#ffffff"), (8, "#ffd23f")):
                    s.circle(cx + dx, y - 14, 7, c, None, OUTLINE, 2)
                    s.circle(cx + dx, y - 14, 2.5, "#ff9f2e", None, None, 0)
    return s


def cave(layer):
    s = Svg(W, H)
    rng = random.Random(15 + layer)
    if layer == 0:
        gid = s.linear("sky_cave", [(0, "#1f1b33"), (60, "#2f2b47"), (100, "#3b3658")])
        s.raw('<rect x="-10" y="-10" width="%d" height="%d" fill="url(#%s)"/>' % (W + 20, H + 20, gid))
        s.path(ridge_d(640, [(60, 2, 0.2), (35, 5, 1.0), (15, 11, 2.2)]), "#3f3a60", None, None, 0)
        for i in range(40):
            x, y = rng.uniform(20, W - 20), rng.uniform(60, 600)
            s.circle(x, y, rng.uniform(1.5, 3.5), "#8be8ff", None, None, 0, fill_opacity="%.2f" % rng.uniform(0.3, 0.8))
        stalactites(s, 0, rng, "#34304f", None, 0, 16, 160)
    elif layer == 1:
        line = mix(OUTLINE, "#57507a", 0.4)
        stalactites(s, 0, rng, "#57507a", line, 2.5, 10, 220)
        waves = [(40, 3, 0.4), (20, 7, 1.7)]
        s.path(ridge_d(800, waves), "#4a4468", None, line, 2.5)
        stalactites(s, 810, rng, "#57507a", line, 2.5, 7, 200, hang=False)
        for x in (300, 900, 1600):
            crystal(s, x, ridge_y(x, 800, waves) + 8, 0.9, "#6fd8f0", line, 2.5)
    else:
        waves = [(16, 4, 0.9), (8, 9, 0.3)]
        s.path(ridge_d(930, waves), "#3b3658", None, OUTLINE, 3)
        for x in (140, 760, 1240, 1820):
            rock(s, x, ridge_y(x, 930, waves) + 8, 1.0 + rng.uniform(-0.2, 0.2), "#5d5878", OUTLINE, 3)
        for x in (460, 1020, 1560):
            crystal(s, x, ridge_y(x, 930, waves) + 8, 0.8, "#b58cff", OUTLINE, 3)
        for x in range(60, W, 260):
            for cx in wrapped(x, 10):
                d = "M%s -5 Q%s 60 %s %s" % (f(cx), f(cx + 14), f(cx + 4), f(120 + (x % 3) * 30))
                s.path(d, None, None, OUTLINE, 7)
                s.path(d, None, None, "#5aa37a", 3.5)
    return s


def winter(layer):
    s = Svg(W, H)
    rng = random.Random(25 + layer)
    if layer == 0:
        gid = s.linear("sky_winter", [(0, "#9cc8ee"), (65, "#d6e9f8"), (100, "#eef6ff")])
        s.raw('<rect x="-10" y="-10" width="%d" height="%d" fill="url(#%s)"/>' % (W + 20, H + 20, gid))
        for x, y, k in ((380, 150, 1.0), (1250, 110, 1.2), (1750, 230, 0.8)):
            cloud(s, x, y, k, "#f4f9ff", None)
        # far mountains with snow caps
        for x, h, w in ((150, 420, 330), (600, 520, 380), (1050, 380, 300), (1500, 560, 420), (1900, 430, 320)):
            for cx in wrapped(x, w):
                s.poly([(cx - w, 820), (cx, 820 - h), (cx + w, 820)], "#a9bfdc", None, None, 0)
                s.poly([(cx - w * 0.3, 820 - h * 0.7), (cx, 820 - h), (cx + w * 0.3, 820 - h * 0.7), (cx + w * 0.1, 820 - h * 0.62),
                        (cx - w * 0.05, 820 - h * 0.72), (cx - w * 0.18, 820 - h * 0.64)], "#f2f7ff", None, None, 0)
        s.path(ridge_d(800, [(20, 3, 0.6), (10, 8, 1.4)]), "#c6d8ee", None, None, 0)
    elif layer == 1:
        line = mix(OUTLINE, "#c9dcf2", 0.45)
        waves = [(45, 2, 2.2), (25, 5, 0.7)]
        s.path(ridge_d(780, waves), "#e4eef9", None, line, 2.5)
        for x in (120, 430, 560, 1000, 1380, 1520, 1820):
            pine(s, x, ridge_y(x, 780, waves) + 16, 0.85 + rng.uniform(-0.15, 0.2), "#3f8a7a", "#f2f7ff", line, 2.5)
    else:
        waves = [(16, 3, 1.4), (8, 8, 0.1)]
        s.path(ridge_d(925, waves), "#f2f7ff", None, OUTLINE, 3)
        s.path(ridge_d(945, waves), None, None, "#c9dcf2", 6)
        for x in (260, 980, 1640):
            pine(s, x, ridge_y(x, 925, waves) + 12, 0.6, "#2f7a6a", "#ffffff", OUTLINE, 3)
        for x in (620, 1300, 1900):
            rock(s, x, ridge_y(x, 925, waves) + 8, 0.8, "#9fd8f5", OUTLINE, 3)
    return s


def build():
    group_note("backgrounds", "Pivot centre. Each layer is 20 x 10 units and repeats horizontally without a seam (its "
               "left edge matches its right edge). `far` is opaque (sky and distant land) and moves least; `mid` and "
               "`near` are transparent above their horizon. Suggested `parallaxEffectMultiplier`: far 0.9, "
               "mid 0.6, near 0.3. Their bottom edge is meant to sit at or below the lowest ground of the level.")
    for theme, make in (("meadow", meadow), ("cave", cave), ("winter", winter)):
        for i, name in enumerate(("far", "mid", "near")):
            emit("backgrounds/%s/%s.svg" % (theme, name), make(i), "centre", "%s parallax layer, %s" % (theme, name))
    emit("backgrounds/meadow/sky.svg", meadow(0, clouds=False), "centre", "meadow far layer without its clouds (menus)")
    emit("backgrounds/meadow/clouds.svg", meadow_clouds(), "centre", "the meadow sky's clouds alone, clear around them "
         "(menus drift them over `sky`)")
