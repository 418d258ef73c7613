"""The thirteen enemy kinds, the hornet and the boss. Enemies face left; fish point up."""
import math

from svgkit import Svg, OUTLINE, OW, DETAIL, light_of, shade_of, poly_d, smooth_d, star_pts, f, rot, mix
from registry import emit, group_note


def eye(s, x, y, r=5.0, look=-1, angry=True, glow=None, dead=False):
    if dead:
        k = r * 0.7
        s.path("M%s %s L%s %s M%s %s L%s %s" % (f(x - k), f(y - k), f(x + k), f(y + k), f(x - k), f(y + k), f(x + k), f(y - k)),
               None, None, OUTLINE, 2.6)
        return
    s.ellipse(x, y, r, r * 1.1, glow or "#ffffff", None, OUTLINE, 1.8)
    s.circle(x + look * r * 0.3, y + r * 0.15, r * 0.55, OUTLINE if not glow else "#2a1f33", None, None, 0)
    s.circle(x + look * r * 0.3 - r * 0.2, y - r * 0.15, r * 0.2, "#ffffff", None, None, 0)
    if angry:
        s.path("M%s %s L%s %s" % (f(x - r * 1.1), f(y - r * 1.5), f(x + r * 1.1), f(y - r * 0.9)), None, None, OUTLINE, 3)


def leg(s, x, y, length, width, angle, color):
    """A stubby leg hanging from (x, y), swung by angle degrees, with a rounded foot."""
    x2, y2 = rot((x, y + length), (x, y), angle)
    s.path("M%s %s L%s %s" % (f(x), f(y), f(x2), f(y2)), None, None, OUTLINE, width + 6)
    s.path("M%s %s L%s %s" % (f(x), f(y), f(x2), f(y2)), None, None, color, width)
    s.path("M%s %s L%s %s" % (f(x - width * 0.2), f(y + 2), f(x2 - width * 0.2), f(y2 - 2)), None, None,
           light_of(color, 0.3), 1.8, stroke_opacity="0.7")


# ---------------------------------------------------------------------------------------------
# Four-legged critters share one body plan: legs, tail, body, head with ears and snout.

QUADS = {
    "wolf": dict(size=(120, 80), body="#8a9bb8", belly="#dfe6f2", accent="#5f6f8e", body_c=(68, 42, 34, 18),
                 head=(30, 30, 17), snout=(-14, 6, 11, 7), ears="pointy", tail="bushy", leg=20, legw=8,
                 nose="#2a1f33", teeth=True),
    "darkbeast": dict(size=(120, 90), body="#4a3a6a", belly="#6d5a92", accent="#2f2447", body_c=(68, 48, 36, 22),
                      head=(30, 38, 19), snout=(-13, 8, 10, 8), ears="horns", tail="thin", leg=20, legw=9,
                      nose="#2a1f33", teeth=True, glow="#ffe14d"),
    "blackbear": dict(size=(130, 100), body="#3d3540", belly="#8a6a58", accent="#27222a", body_c=(74, 54, 42, 28),
                      head=(32, 40, 21), snout=(-14, 9, 12, 9), ears="round", tail="stub", leg=22, legw=12,
                      nose="#1a1420", teeth=False),
    "caverat": dict(size=(90, 56), body="#9c8aa8", belly="#e8d8e8", accent="#6f5f7e", body_c=(52, 32, 26, 13),
                    head=(24, 28, 12), snout=(-11, 4, 8, 5.5), ears="biground", tail="long", leg=10, legw=5.5,
                    nose="#ff8fb0", teeth=True),
    "porcupine": dict(size=(100, 70), body="#9b6b45", belly="#e8c9a0", accent="#5e3e28", body_c=(56, 42, 30, 18),
                      head=(25, 44, 12), snout=(-10, 4, 7, 5), ears="none", tail="none", leg=10, legw=7,
                      nose="#2a1f33", teeth=False, quills=True),
    "shardlizard": dict(size=(120, 60), body="#3fb59a", belly="#c8f0d8", accent="#2a7d6a", body_c=(64, 38, 32, 12),
                        head=(26, 34, 12), snout=(-12, 2, 10, 6), ears="none", tail="lizard", leg=10, legw=6,
                        nose="#2a1f33", teeth=False, shards=True),
}


def quad(kind, frame, dead=False):
    P = QUADS[kind]
    W, H = P["size"]
    s = Svg(W, H)
    bx, by, brx, bry = P["body_c"]
    hx, hy, hr = P["head"]
    col, belly, acc = P["body"], P["belly"], P["accent"]
    if dead:
        s.group("rotate(180 %s %s)" % (f(W / 2), f(H / 2)))
    else:
        s.ellipse(W / 2 + 4, H - 3, W * 0.38, 2.6, OUTLINE, None, None, 0, fill_opacity="0.18")
    bob = -1.5 if frame == 1 else 0
    swing = 18 if frame == 0 else -18
    legtop = by + bry * 0.45
    L, lw = P["leg"], P["legw"]
    far = shade_of(col, 0.25)
    fx, rx = bx - brx * 0.55, bx + brx * 0.6
    # far legs (behind the body)
    leg(s, fx + 5, legtop + bob, L, lw, -swing, far)
    leg(s, rx + 5, legtop + bob, L, lw, swing, far)
    s.group("translate(0 %s)" % f(bob))
    # tail
    t = P["tail"]
    tx, ty = bx + brx * 0.9, by - bry * 0.2
    wag = 4 if frame == 0 else -4
    if t == "bushy":
        s.path(smooth_d([(tx - 4, ty - 4), (tx + 14, ty - 14 + wag), (tx + 26, ty - 20 + wag), (tx + 22, ty - 6 + wag),
                         (tx + 8, ty + 6)], tension=0.7), col, "soft")
        s.path("M%s %s Q%s %s %s %s" % (f(tx + 16), f(ty - 12 + wag), f(tx + 22), f(ty - 16 + wag), f(tx + 24), f(ty - 14 + wag)),
               None, None, belly, 4)
    elif t == "thin":
        s.path("M%s %s Q%s %s %s %s" % (f(tx), f(ty), f(tx + 16), f(ty - 4 + wag), f(tx + 20), f(ty - 18 + wag)), None, None, OUTLINE, 8)
        s.path("M%s %s Q%s %s %s %s" % (f(tx), f(ty), f(tx + 16), f(ty - 4 + wag), f(tx + 20), f(ty - 18 + wag)), None, None, col, 3)
        s.poly([(tx + 20, ty - 26 + wag), (tx + 26, ty - 16 + wag), (tx + 15, ty - 15 + wag)], acc, None, OUTLINE, 2)
    elif t == "stub":
        s.circle(tx + 2, ty, 6, col, "round")
    elif t == "long":
        d = "M%s %s Q%s %s %s %s" % (f(tx), f(ty + 4), f(tx + 16), f(ty + 12 + wag), f(W - 4), f(ty - 8 + wag))
        s.path(d, None, None, OUTLINE, 6)
        s.path(d, None, None, "#ffaac8", 2.5)
    elif t == "lizard":
        d = smooth_d([(tx - 8, ty - 6), (tx + 12, ty - 2), (W - 3, ty + 6 + wag), (tx + 12, ty + 10), (tx - 8, ty + 12)], tension=0.5)
        s.path(d, col, "soft")
    # body
    s.ellipse(bx, by, brx, bry, col, "soft")
    s.path("M%s %s Q%s %s %s %s" % (f(bx - brx * 0.7), f(by + bry * 0.55), f(bx), f(by + bry * 1.1), f(bx + brx * 0.7),
                                    f(by + bry * 0.55)), belly, None, None, 0)
    s.path("M%s %s Q%s %s %s %s" % (f(bx - brx * 0.6), f(by - bry * 0.55), f(bx - brx * 0.1), f(by - bry * 0.95),
                                    f(bx + brx * 0.4), f(by - bry * 0.75)), None, None, light_of(col, 0.4), 3)
    s.ellipse(bx, by, brx, bry, None, None, OUTLINE, OW)
    if P.get("quills"):
        for i in range(7):
            a = math.radians(200 + i * 22)
            x0, y0 = bx + brx * 0.85 * math.cos(a), by + bry * 0.85 * math.sin(a)
            x1, y1 = bx + (brx + 16) * math.cos(a), by + (bry + 16) * math.sin(a)
            sd = "M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1))
            s.path(sd, None, None, OUTLINE, 7)
            s.path(sd, None, None, "#f2e6d0", 3)
        s.ellipse(bx + 2, by - 2, brx * 0.8, bry * 0.7, acc, "soft", OUTLINE, DETAIL)
    if P.get("shards"):
        for i, (dx, hgt) in enumerate(((-18, 14), (-4, 18), (10, 15), (22, 10))):
            x = bx + dx
            y = by - bry * 0.8
            s.poly([(x - 5, y + 2), (x, y - hgt), (x + 5, y + 2)], "#8be8ff", "round", OUTLINE, 2.4)
    # near legs
    s.end()
    leg(s, fx - 4, legtop + bob, L, lw, swing, col)
    leg(s, rx - 4, legtop + bob, L, lw, -swing, col)
    s.group("translate(0 %s)" % f(bob))
    # head
    ears = P["ears"]
    if ears == "pointy":
        for dx in (2, 12):
            s.poly([(hx + dx - 6, hy - hr * 0.6), (hx + dx - 1, hy - hr - 12), (hx + dx + 6, hy - hr * 0.5)], col, "soft")
            s.poly([(hx + dx - 3, hy - hr * 0.7), (hx + dx - 1, hy - hr - 6), (hx + dx + 3, hy - hr * 0.6)], belly, None, None, 0)
    elif ears == "round":
        for dx in (-4, 12):
            s.circle(hx + dx, hy - hr * 0.85, 7, col, "round")
            s.circle(hx + dx, hy - hr * 0.85, 3.5, belly, None, None, 0)
    elif ears == "biground":
        for dx in (2, 10):
            s.circle(hx + dx, hy - hr * 0.95, 8, col, "soft")
            s.circle(hx + dx, hy - hr * 0.95, 5, "#ffaac8", None, None, 0)
    elif ears == "horns":
        for dx, sgn in ((-2, -1), (14, 1)):
            s.path("M%s %s Q%s %s %s %s L%s %s Z" % (f(hx + dx - 4), f(hy - hr * 0.7), f(hx + dx + sgn * 2), f(hy - hr - 14),
                                                    f(hx + dx + sgn * 10), f(hy - hr - 16), f(hx + dx + 5), f(hy - hr * 0.6)),
                   "#e8dcc8", "soft")
    s.circle(hx, hy, hr, col, "soft")
    sx, sy, srx, sry = P["snout"]
    s.ellipse(hx + sx, hy + sy, srx, sry, belly if kind != "darkbeast" else light_of(col, 0.2), "soft")
    s.circle(hx + sx - srx * 0.85, hy + sy - sry * 0.45, max(2.2, srx * 0.3), P["nose"], None, OUTLINE, 1.5)
    if P.get("teeth") and not dead:
        mx, my = hx + sx - srx * 0.2, hy + sy + sry * 0.75
        s.poly([(mx - 3, my - 1), (mx - 1, my + 4), (mx + 1, my - 1)], "#ffffff", None, OUTLINE, 1.3)
        s.poly([(mx + 3, my - 1), (mx + 5, my + 4), (mx + 7, my - 1)], "#ffffff", None, OUTLINE, 1.3)
    er = max(3.6, hr * 0.27)
    eye(s, hx - hr * 0.2, hy - hr * 0.25, er, glow=P.get("glow"), dead=dead)
    eye(s, hx + hr * 0.35, hy - hr * 0.3, er * 0.9, glow=P.get("glow"), dead=dead)
    s.end()
    if dead:
        s.end()
    return s


# ---------------------------------------------------------------------------------------------
BEETLES = {
    "scarab": dict(size=(80, 56), shell="#2fb8a0", head="#1f6f68", leg="#1f4f4f", spot="#ffd23f"),
    "purplescarab": dict(size=(80, 56), shell="#9a5ce0", head="#5a3494", leg="#3f2a68", spot="#ff8ad8"),
    "meatbug": dict(size=(80, 60), shell="#e8606a", head="#a83a4a", leg="#7a2a38", spot="#ffd0b0", meaty=True),
}


def beetle(kind, frame, dead=False):
    P = BEETLES[kind]
    W, H = P["size"]
    s = Svg(W, H)
    if dead:
        s.group("rotate(180 %s %s)" % (f(W / 2), f(H / 2)))
    else:
        s.ellipse(W / 2, H - 3, W * 0.4, 2.5, OUTLINE, None, None, 0, fill_opacity="0.18")
    cy = H - 26
    k = 1 if frame == 0 else -1
    # six legs: three far (dark), three near
    ph = 0 if frame == 0 else math.pi
    for i, x in enumerate((24, 40, 56)):
        a = 16 * math.sin(ph + i * 2.1)
        leg(s, x + 3, cy + 6, 14, 4, a, shade_of(P["leg"], 0.2))
    bob = -1 if frame == 1 else 0
    s.group("translate(0 %s)" % f(bob))
    s.circle(17, cy + 2, 12, P["head"], "soft")
    if not P.get("meaty"):
        # mandibles / horn
        s.path("M8 %s Q0 %s 2 %s" % (f(cy - 2), f(cy - 8), f(cy - 16)), None, None, OUTLINE, 6)
        s.path("M8 %s Q0 %s 2 %s" % (f(cy - 2), f(cy - 8), f(cy - 16)), None, None, P["head"], 2.5)
    else:
        # two wobbly feelers
        for dx in (0, 8):
            d = "M%s %s Q%s %s %s %s" % (f(14 + dx), f(cy - 8), f(8 + dx), f(cy - 20), f(2 + dx), f(cy - 22 + k * 2))
            s.path(d, None, None, OUTLINE, 2.5)
            s.circle(2 + dx, cy - 22 + k * 2, 3, P["spot"], None, OUTLINE, 1.6)
    shell = "M22 %s C22 %s 40 %s 52 %s C70 %s 76 %s 76 %s Q50 %s 22 %s Z" % (
        f(cy + 8), f(cy - 14), f(cy - 22), f(cy - 22), f(cy - 22), f(cy - 8), f(cy + 8), f(cy + 14), f(cy + 8))
    s.path(shell, P["shell"], "round")
    if P.get("meaty"):
        for x, y, r in ((40, cy - 8, 4), (56, cy - 12, 3.4), (64, cy, 3), (48, cy + 2, 2.6)):
            s.circle(x, y, r, P["spot"], None, OUTLINE, 1.5)
        s.path("M30 %s Q50 %s 72 %s" % (f(cy + 3), f(cy + 8), f(cy + 3)), None, None, shade_of(P["shell"], 0.25), 2.5)
    else:
        s.path("M50 %s L49 %s" % (f(cy - 21), f(cy + 11)), None, None, OUTLINE, DETAIL)
        s.circle(38, cy - 6, 3.2, P["spot"], None, OUTLINE, 1.4)
        s.circle(62, cy - 8, 3.2, P["spot"], None, OUTLINE, 1.4)
    eye(s, 14, cy, 4, angry=not P.get("meaty"), dead=dead)
    s.end()
    for i, x in enumerate((28, 44, 60)):
        a = 16 * math.sin(ph + math.pi + i * 2.1)
        leg(s, x - 2, cy + 8 + bob, 12, 4.5, a, P["leg"])
    if dead:
        s.end()
    return s


def caterpillar(frame, dead=False):
    W, H = 120, 50
    s = Svg(W, H)
    body, bel, spot = "#9ad14a", "#e6f5a8", "#ff9f2e"
    if dead:
        s.group("rotate(180 %s %s)" % (f(W / 2), f(H / 2)))
    else:
        s.ellipse(W / 2, H - 3, W * 0.42, 2.5, OUTLINE, None, None, 0, fill_opacity="0.18")
    segs = 5
    for i in reversed(range(segs)):
        x = 30 + i * 17
        lift = (6 if (i + frame) % 2 == 0 else 0) if i in (1, 2, 3) else 0
        y = H - 18 - lift
        for dx in (-4, 4):
            s.path("M%s %s L%s %s" % (f(x + dx), f(y + 8), f(x + dx), f(H - 5)), None, None, OUTLINE, 4.5)
        s.circle(x, y, 12, body if i % 2 == 0 else shade_of(body, 0.08), "round")
        s.circle(x + 2, y - 5, 2.4, spot, None, None, 0)
    s.circle(18, H - 22, 15, body, "round")
    for dx in (-2, 8):
        s.path("M%s %s Q%s %s %s %s" % (f(14 + dx), f(H - 34), f(10 + dx), f(H - 46), f(4 + dx), f(H - 46)), None, None, OUTLINE, 2.5)
        s.circle(4 + dx, H - 46, 2.6, spot, None, OUTLINE, 1.4)
    eye(s, 12, H - 25, 4.2, angry=False, dead=dead)
    eye(s, 22, H - 26, 3.8, angry=False, dead=dead)
    if not dead:
        s.path("M6 %s Q10 %s 14 %s" % (f(H - 15), f(H - 12), f(H - 15)), None, None, OUTLINE, 2)
    if dead:
        s.end()
    return s


FISH = {"fish": ("#ff9f2e", "#ffe08a"), "greenfish": ("#4fcf6a", "#c8f5a0"), "pinkfish": ("#ff7ab8", "#ffd0e6")}


def fish(kind, frame, dead=False):
    """Nose up: the game flips the fish vertically while it falls."""
    W, H = 60, 90
    body, fin = FISH[kind]
    s = Svg(W, H)
    if dead:
        s.group("rotate(180 30 45)")
    sway = 5 if frame == 0 else -5
    # tail at the bottom
    s.path(poly_d([(30, 66), (30 + sway - 18, 86), (30 + sway, 80), (30 + sway + 18, 86)]), fin, "soft")
    # side fins
    s.path(smooth_d([(14, 44), (2, 52), (6, 60), (16, 56)], tension=0.6), fin, "soft")
    s.path(smooth_d([(46, 44), (58, 52), (54, 60), (44, 56)], tension=0.6), fin, "soft")
    s.path(smooth_d([(30, 4), (46, 22), (48, 46), (38, 66), (30, 72), (22, 66), (12, 46), (14, 22)], tension=0.6), body, "round")
    s.path("M18 50 Q30 58 42 50", None, None, shade_of(body, 0.25), 2.5)
    s.path("M20 60 Q30 66 40 60", None, None, shade_of(body, 0.25), 2.5)
    eye(s, 22, 24, 5, angry=False, dead=dead)
    eye(s, 38, 24, 5, angry=False, dead=dead)
    s.ellipse(30, 11, 4, 2.5, "#7a2430", None, OUTLINE, 1.5)
    if dead:
        s.end()
    return s


def hornet(frame, dead=False):
    W, H = 90, 80
    s = Svg(W, H)
    if dead:
        s.group("rotate(180 45 40)")
    flap = frame == 0
    # wings behind
    wing_y = 22 if flap else 28
    for dx, op in ((8, "0.75"), (-6, "0.85")):
        s.ellipse(48 + dx, wing_y, 12, 18 if flap else 10, "#e6f6ff", None, OUTLINE, 2.2, fill_opacity=op)
    # striped abdomen with the stinger (pointing back-down)
    s.poly([(76, 54), (88, 64), (74, 62)], "#3a2a3a", None)
    s.ellipse(62, 46, 20, 15, "#ffcf3a", "soft")
    for x in (56, 66):
        s.path("M%s %s Q%s %s %s %s" % (f(x), f(32), f(x + 3), f(46), f(x), f(60)), None, None, OUTLINE, 5)
    s.ellipse(62, 46, 20, 15, None, None, OUTLINE, OW)
    s.circle(38, 44, 11, "#3a2a3a", "soft")
    s.circle(22, 40, 13, "#ffcf3a", "round")
    s.path("M16 28 Q10 16 4 16 M24 27 Q22 14 16 12", None, None, OUTLINE, 2.5)
    eye(s, 16, 38, 4.5, dead=dead)
    eye(s, 26, 37, 4, dead=dead)
    for x in (34, 42):
        s.path("M%s 54 L%s 66" % (f(x), f(x - 4)), None, None, OUTLINE, 3)
    if dead:
        s.end()
    return s


def boss(frame):
    """A big bramble golem of mossy stone; it spits thorny seeds from its mouth (the bullet spawn point)."""
    W, H = 280, 240
    s = Svg(W, H)
    rock, moss, crack = "#8d87ad", "#5aa37a", "#5d5878"
    bob = 0 if frame == 0 else 3
    s.group("translate(16 0)")
    s.ellipse(130, 236, 100, 5, OUTLINE, None, None, 0, fill_opacity="0.2")
    # feet
    for x in (80, 180):
        s.rect(x - 30, 196, 60, 40, 18, shade_of(rock, 0.12), "soft")
    s.group("translate(0 %s)" % f(bob))
    # back arm
    s.path(smooth_d([(196, 110), (236, 130), (244, 176), (222, 190), (204, 160)], tension=0.6), shade_of(rock, 0.2), "soft")
    # body
    s.path(smooth_d([(50, 120), (70, 58), (130, 36), (196, 58), (214, 130), (196, 206), (130, 214), (64, 206)], tension=0.6),
           rock, "soft")
    # moss on the shoulders and head
    s.path(smooth_d([(66, 70), (100, 42), (130, 36), (170, 44), (198, 66), (180, 76), (150, 62), (120, 70), (90, 64)],
                    tension=0.6), moss, "soft")
    for x, y in ((92, 56), (156, 54)):
        s.circle(x, y, 5, "#ff7ab8", None, OUTLINE, 2)
        s.circle(x, y, 1.8, "#ffe14d", None, None, 0)
    s.path("M180 120 l10 16 l-6 18 M76 150 l12 10 l-2 16", None, None, crack, 3)
    # face
    for ex in (104, 150):
        s.ellipse(ex, 102, 15, 13, "#ffe14d", "round")
        s.circle(ex - 4, 104, 6, OUTLINE, None, None, 0)
        s.circle(ex - 6, 101, 2, "#ffffff", None, None, 0)
    s.path("M82 80 L124 94 M172 80 L132 94", None, None, OUTLINE, 7)
    # open mouth with teeth: the seed comes out of here
    mouth_h = 24 if frame == 0 else 30
    s.path("M92 140 Q127 %s 164 140 Q128 %s 92 140 Z" % (f(140 - 10), f(140 + mouth_h * 1.5)), "#4a1f33", None)
    for x in (102, 118, 136, 152):
        s.poly([(x - 5, 139), (x, 150), (x + 5, 139)], "#fff4dc", None, OUTLINE, 1.8)
    # front arm with a bramble club
    s.path(smooth_d([(60, 110), (22, 128), (12, 172), (34, 188), (54, 160)], tension=0.6), rock, "soft")
    for a in range(0, 360, 60):
        x, y = 24 + 20 * math.cos(math.radians(a)), 182 + 20 * math.sin(math.radians(a))
        s.poly([(x, y), (24 + 30 * math.cos(math.radians(a + 8)), 182 + 30 * math.sin(math.radians(a + 8))),
                (24 + 20 * math.cos(math.radians(a + 20)), 182 + 20 * math.sin(math.radians(a + 20)))],
               "#c9cfdc", None, OUTLINE, 2)
    s.circle(24, 182, 21, moss, "round")
    s.end()
    s.end()
    return s


def boss_bullet():
    s = Svg(44, 44)
    for a in range(0, 360, 45):
        r = math.radians(a)
        s.poly([(22 + 12 * math.cos(r - 0.3), 22 + 12 * math.sin(r - 0.3)), (22 + 20 * math.cos(r), 22 + 20 * math.sin(r)),
                (22 + 12 * math.cos(r + 0.3), 22 + 12 * math.sin(r + 0.3))], "#c9cfdc", None, OUTLINE, 2)
    s.circle(22, 22, 13, "#7a4a9a", "round")
    s.circle(19, 19, 3, "#ff7ab8", None, None, 0)
    return s


KINDS = [
    # (file stem, tag, maker, size note)
    ("wolf", "EnemyWolf", lambda fr, d: quad("wolf", fr, d)),
    ("scarab", "EnemyScarab", lambda fr, d: beetle("scarab", fr, d)),
    ("porcupine", "EnemyPorcupine", lambda fr, d: quad("porcupine", fr, d)),
    ("darkbeast", "EnemyDarkBeast", lambda fr, d: quad("darkbeast", fr, d)),
    ("purplescarab", "EnemyPurpleScarab", lambda fr, d: beetle("purplescarab", fr, d)),
    ("blackbear", "EnemyBlackBear", lambda fr, d: quad("blackbear", fr, d)),
    ("caverat", "EnemyCaveRat", lambda fr, d: quad("caverat", fr, d)),
    ("shardlizard", "EnemyShardLizard", lambda fr, d: quad("shardlizard", fr, d)),
    ("cavecaterpillar", "EnemyCaveCaterpillar", lambda fr, d: caterpillar(fr, d)),
    ("meatbug", "EnemyMeatBug", lambda fr, d: beetle("meatbug", fr, d)),
    ("fish", "Fish", lambda fr, d: fish("fish", fr, d)),
    ("greenfish", "GreenFish", lambda fr, d: fish("greenfish", fr, d)),
    ("pinkfish", "PinkFish", lambda fr, d: fish("pinkfish", fr, d)),
]

# a colour per kind for its burst effect (fx/)
BURST = {"wolf": "#8a9bb8", "scarab": "#2fb8a0", "porcupine": "#9b6b45", "darkbeast": "#6d5a92",
         "purplescarab": "#9a5ce0", "blackbear": "#5a4f60", "caverat": "#9c8aa8", "shardlizard": "#8be8ff",
         "cavecaterpillar": "#9ad14a", "meatbug": "#e8606a", "fish": "#ff9f2e", "greenfish": "#4fcf6a",
         "pinkfish": "#ff7ab8"}


def build():
    group_note("enemies", "Pivot centre. Walkers face left as drawn; their feet touch the bottom edge (the box is "
               "the body's size, so a collider of the same size fits). `walk_0..1` serve the Run state (about 8 fps); "
               "`death_0` is the death figure (state 9), upside down with crossed eyes. Fish point up and flip "
               "while falling (`swim_0..1`). The hornet (`fly_0..1`) faces left. The boss's mouth, where its "
               "seeds start (\"BulletSpawnPos\"), is at (144, 150) px, 0.04 units right of and 0.3 units below "
               "its centre.")
    for stem, tag, make in KINDS:
        clip = "swim" if "fish" in stem else "walk"
        for fr in (0, 1):
            emit("enemies/%s_%s_%d.svg" % (stem, clip, fr), make(fr, False), "centre", "%s (tag \"%s\") %s frame %d" % (stem, tag, clip, fr))
        emit("enemies/%s_death_0.svg" % stem, make(0, True), "centre", "%s death figure" % stem)
    for fr in (0, 1):
        emit("enemies/hornet_fly_%d.svg" % fr, hornet(fr), "centre", "bomber hornet, fly frame %d" % fr)
    emit("enemies/hornet_death_0.svg", hornet(0, True), "centre", "bomber hornet, knocked out")
    for fr in (0, 1):
        emit("enemies/boss_idle_%d.svg" % fr, boss(fr), "centre", "boss (bramble golem), idle frame %d" % fr)
    emit("enemies/boss_bullet.svg", boss_bullet(), "centre", "the boss's thorny seed")
