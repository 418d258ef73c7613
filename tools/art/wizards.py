"""The wizard rig: one body, eight looks. Frames face right (the hero mirrors itself to face left)."""
import math

from svgkit import Svg, OUTLINE, DETAIL, light_of, shade_of, smooth_d, poly_d, star_pts, f, rot, crescent_pts
from registry import emit, group_note

W, H = 90, 130
GROUND = 128.5          # soles touch this line
HIP = (45, 120)         # the body leans around this point

SKIN = {"peach": "#f6c9a0", "pale": "#fbe2cc", "tan": "#d9a27a", "brown": "#a86b4a", "deep": "#7a4a32",
        "moon": "#d7dbef"}

LOOKS = {
    "Rodwe": dict(robe="#3f7fe0", hat="#3a72d6", trim="#ffd23f", belt="#8a5a34", boots="#6b4a3a",
                  skin="peach", hair="#8a5230", beard=None, staff="orb", wood="#b07838", gem="#6ee0ff",
                  hatdeco="stars", robedeco="stars", tip="pompom"),
    "Yoste": dict(robe="#43b35e", hat="#2f8a47", trim="#c8e86a", belt="#7a4a2a", boots="#5a3d2b",
                  skin="tan", hair="#6e4326", beard="short", beardc="#7a4a2a", staff="branch", wood="#8a5a2e",
                  gem="#a6ff6e", hatdeco="leaf", robedeco=None, tip="plain"),
    "Whilot": dict(robe="#eef2fa", hat="#c6d4ec", trim="#5cb8ff", belt="#5cb8ff", boots="#6c7a96",
                   skin="pale", hair="#ffffff", beard="long", beardc="#ffffff", staff="crystal", wood="#aab6cc",
                   gem="#aef0ff", hatdeco="flake", robedeco=None, tip="plain"),
    "Crowne": dict(robe="#7d44c9", hat="#6a32b4", trim="#ffc83a", belt="#ffc83a", boots="#4a2f6a",
                   skin="peach", hair="#b9b4c4", beard="short", beardc="#c9c4d4", staff="sceptre", wood="#e9b93a",
                   gem="#ff4d6d", hatdeco="crown", robedeco="diamonds", tip="plain"),
    "Mubu": dict(robe="#f08a2e", hat="#e0463b", trim="#fff2cc", belt="#8a4a22", boots="#6b3a24",
                 skin="brown", hair="#3a2418", beard=None, staff="mushroom", wood="#a8703a", gem="#e0463b",
                 hatdeco="spots", robedeco=None, tip="plain"),
    "Timene": dict(robe="#1fb5a8", hat="#178f86", trim="#e4ecf4", belt="#e4ecf4", boots="#2e4f5c",
                   skin="deep", hair="#2a1a14", beard=None, staff="hourglass", wood="#c9d3de", gem="#ffd36b",
                   hatdeco="clock", robedeco="dots", tip="plain", longhair=True),
    "Scarte": dict(robe="#e3383f", hat="#b8242f", trim="#ff9f2e", belt="#3a2430", boots="#3a2430",
                   skin="peach", hair="#e8823a", beard="pointed", beardc="#e8823a", staff="flame", wood="#5a3a2a",
                   gem="#ffb42e", hatdeco="flame", robedeco=None, tip="plain"),
    "Vodrom": dict(robe="#3b2f60", hat="#2c2449", trim="#ff4fd8", belt="#ff4fd8", boots="#1f1a30",
                   skin="moon", hair="#9aa0c8", beard=None, staff="moon", wood="#2f2a44", gem="#c06bff",
                   hatdeco="moon", robedeco="stars", tip="plain", glow=True),
}

ORDER = ["Rodwe", "Yoste", "Whilot", "Crowne", "Mubu", "Timene", "Scarte", "Vodrom"]

REST = dict(bob=0, lean=0, feet=[(35, 123.5, 0), (56, 123.5, 0)], sway=0, flare=0,
            hand=(71, 84), staff=0, back_hand=(25, 90), tip=(0, 0), hat_rot=0, hat_lift=0,
            eyes="open", mouth="smile", stars=None)


def pose(**kw):
    p = dict(REST)
    p.update(kw)
    return p


FRAMES = {
    "idle_0": pose(),
    "idle_1": pose(bob=1.5, hand=(71, 85), tip=(1, 1.5), flare=1),
    "run_0": pose(lean=7, bob=1, feet=[(27, 121, -18), (63, 123.5, 6)], sway=-3, flare=3,
                  staff=-6, hand=(72, 82), back_hand=(22, 84), tip=(-5, 3)),
    "run_1": pose(lean=7, bob=-2, feet=[(43, 114, -25), (51, 123.5, 0)], sway=-2, flare=1,
                  staff=-10, hand=(71, 83), back_hand=(26, 88), tip=(-3, 0)),
    "run_2": pose(lean=7, bob=1, feet=[(63, 123.5, 6), (28, 121, -18)], sway=-3, flare=3,
                  staff=-14, hand=(70, 85), back_hand=(29, 92), tip=(-6, 4)),
    "run_3": pose(lean=7, bob=-2, feet=[(51, 123.5, 0), (43, 114, -25)], sway=-2, flare=1,
                  staff=-10, hand=(71, 83), back_hand=(26, 88), tip=(-3, 0)),
    "jump_0": pose(lean=3, bob=-3, feet=[(33, 112, -20), (57, 110, 15)], sway=-2, flare=6,
                   staff=-12, hand=(73, 79), back_hand=(21, 76), tip=(-7, 9), mouth="grin"),
    "fall_0": pose(lean=-2, bob=-1, feet=[(33, 125, 10), (58, 126, -8)], sway=2, flare=7,
                   staff=-12, hand=(72, 70), back_hand=(18, 66), tip=(5, -1), eyes="wide", mouth="o"),
    "death_0": pose(lean=-6, bob=0, feet=[(34, 124, 20), (57, 122, -15)], flare=4, staff=8,
                    hand=(70, 86), back_hand=(20, 80), hat_rot=-18, hat_lift=-7, tip=(2, 5),
                    eyes="x", mouth="wobble", stars=0),
    "death_1": pose(lean=-6, bob=1, feet=[(34, 124, 20), (57, 122, -15)], flare=4, staff=8,
                    hand=(70, 86), back_hand=(20, 80), hat_rot=-14, hat_lift=-6, tip=(3, 6),
                    eyes="x", mouth="wobble", stars=1),
}


def robe_left_x(y, sway, flare):
    t = (y - 64) / 52.0
    return 33 - (15 + flare) * t + sway * t * t


def robe_right_x(y, sway, flare):
    t = (y - 64) / 52.0
    return 55 + (17 + flare) * t + sway * t * t


def draw_foot(s, x, y, ang, color):
    pts = [(-9.5, 4.5), (-10, -1), (-6, -5.5), (2, -5.5), (8.5, -2.5), (11, 2.5), (9.5, 5), (0, 5.5)]
    pts = [rot((x + px, y + py), (x, y), ang) for px, py in pts]
    s.path(smooth_d(pts, tension=0.6), color, "soft")
    hx, hy = rot((x - 3, y - 2.5), (x, y), ang)
    s.ellipse(hx, hy, 3.5, 1.4, light_of(color, 0.35), None, None, 0)


def draw_back_arm(s, lk, p):
    sx, sy = 38, 68
    hx, hy = p["back_hand"]
    dx, dy = hx - sx, hy - sy
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    pts = [(sx + nx * 6, sy + ny * 6), (hx - ux * 3 + nx * 7, hy - uy * 3 + ny * 7),
           (hx - ux * 3 - nx * 7, hy - uy * 3 - ny * 7), (sx - nx * 6, sy - ny * 6)]
    s.circle(hx + ux * 1.5, hy + uy * 1.5, 5, SKIN[lk["skin"]], "round")
    s.path(smooth_d(pts, tension=0.35), shade_of(lk["robe"], 0.12), "soft")


def robe_path(p):
    sw, fl = p["sway"], p["flare"]
    ybot = 116
    lx, rx = robe_left_x(ybot, sw, fl), robe_right_x(ybot, sw, fl)
    ml, mr = robe_left_x(90, sw, fl), robe_right_x(90, sw, fl)
    return ("M33 64 Q44 58.5 55 64 C%s 80 %s 98 %s %s Q%s %s %s %s C%s 98 %s 80 33 64 Z" % (
        f(mr - 3), f(mr + 3), f(rx), f(ybot), f((lx + rx) / 2 + sw * 0.3), f(ybot + 8.5),
        f(lx), f(ybot), f(ml - 3), f(ml + 3)))


def hem_band_path(p):
    sw, fl = p["sway"], p["flare"]
    y0, y1 = 108.5, 116
    l0, r0 = robe_left_x(y0, sw, fl), robe_right_x(y0, sw, fl)
    l1, r1 = robe_left_x(y1, sw, fl), robe_right_x(y1, sw, fl)
    cx = (l1 + r1) / 2 + sw * 0.3
    return "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(l0), f(y0), f((l0 + r0) / 2 + sw * 0.3), f(y0 + 8), f(r0), f(y0),
        f(r1), f(y1), f(cx), f(y1 + 8.5), f(l1), f(y1))


def draw_robe(s, lk, p):
    s.path(robe_path(p), lk["robe"], "soft")
    # a soft fold line down the robe, light side
    s.path("M40 70 Q36 88 32 106", None, None, light_of(lk["robe"], 0.35), 2.2, stroke_opacity="0.8")
    deco = lk.get("robedeco")
    dc = light_of(lk["trim"], 0.2)
    if deco == "stars":
        for cx, cy, r in ((30, 100, 3.5), (58, 78, 3), (52, 102, 3.5)):
            s.poly(star_pts(cx, cy, r, r * 0.45), dc, None, None, 0)
    elif deco == "diamonds":
        for cx, cy in ((31, 100), (45, 104), (59, 100)):
            s.poly([(cx, cy - 3.5), (cx + 2.5, cy), (cx, cy + 3.5), (cx - 2.5, cy)], dc, None, None, 0)
    elif deco == "dots":
        for cx, cy in ((30, 98), (38, 102), (55, 100), (63, 97), (46, 97)):
            s.circle(cx, cy, 1.8, dc, None, None, 0)
    s.path(hem_band_path(p), lk["trim"], "soft", OUTLINE, DETAIL)
    # belt
    y0, y1 = 85, 91
    l0, l1 = robe_left_x(y0, p["sway"], p["flare"]) + 0.5, robe_left_x(y1, p["sway"], p["flare"]) + 0.5
    r0, r1 = robe_right_x(y0, p["sway"], p["flare"]) - 0.5, robe_right_x(y1, p["sway"], p["flare"]) - 0.5
    s.path("M%s %s Q46 %s %s %s L%s %s Q46 %s %s %s Z" % (
        f(l0), f(y0), f(y0 + 3), f(r0), f(y0), f(r1), f(y1), f(y1 + 3), f(l1), f(y1)),
        lk["belt"], "soft", OUTLINE, DETAIL)
    s.rect(48, 84.5, 8, 8, 2, lk["trim"] if lk["belt"] != lk["trim"] else "#fff2b3", "round", OUTLINE, DETAIL)


def draw_hair_back(s, lk):
    hc = lk["hair"]
    if lk.get("longhair"):
        s.path(smooth_d([(30, 38), (36, 44), (40, 62), (34, 70), (26, 66), (25, 50)], tension=0.6), hc, "soft")
    elif lk["beard"] is None:
        s.path(smooth_d([(29, 38), (35, 39), (38, 50), (33, 55), (28, 50)], tension=0.6), hc, "soft")
    else:
        s.path(smooth_d([(30, 38), (36, 40), (37, 49), (31, 51), (28, 45)], tension=0.6), hc, "soft")


def draw_head(s, lk, p):
    skin = SKIN[lk["skin"]]
    s.circle(47, 46, 17, skin, "soft")
    s.ellipse(56.5, 53, 3.6, 2.2, "#ff8a8a", None, None, 0, fill_opacity="0.45")
    # eyes
    eyes = p["eyes"]
    pupil = "#c44bff" if lk.get("glow") else OUTLINE
    for ex, ey in ((50.5, 43.5), (59.5, 42.5)):
        if eyes == "x":
            s.line([(ex - 2.6, ey - 2.6), (ex + 2.6, ey + 2.6)], OUTLINE, 2.2)
            s.line([(ex - 2.6, ey + 2.6), (ex + 2.6, ey - 2.6)], OUTLINE, 2.2)
            continue
        ry = 4.6 if eyes == "wide" else 4
        s.ellipse(ex, ey, 3.2, ry, "#ffffff", None, OUTLINE, 1.6)
        s.circle(ex + 1, ey + 0.6, 2.1, pupil, None, None, 0)
        s.circle(ex + 0.2, ey - 0.6, 0.8, "#ffffff", None, None, 0)
    # brows
    bc = lk.get("beardc") or lk["hair"]
    if lk["skin"] == "deep" or bc in ("#ffffff",):
        bc_stroke = bc if bc != "#ffffff" else "#e6ebf5"
    else:
        bc_stroke = bc
    lift = -1.2 if eyes == "wide" else 0
    s.line([(47.5, 38 + lift), (50.5, 36.6 + lift), (53.5, 37.6 + lift)], OUTLINE, 3.6)
    s.line([(47.5, 38 + lift), (50.5, 36.6 + lift), (53.5, 37.6 + lift)], bc_stroke, 1.8)
    s.line([(57, 37 + lift), (60, 35.8 + lift), (62.5, 37 + lift)], OUTLINE, 3.6)
    s.line([(57, 37 + lift), (60, 35.8 + lift), (62.5, 37 + lift)], bc_stroke, 1.8)


def draw_mouth(s, lk, p):
    m = p["mouth"]
    if lk["beard"] is not None:
        # moustache covers the mouth; an open mouth peeks out below it
        if m in ("o", "grin"):
            s.ellipse(58, 59.5, 2.6, 2.2, "#7a2430", None, OUTLINE, 1.5)
        return
    if m == "smile":
        s.path("M53.5 55.5 Q57.5 59 61 55", None, None, OUTLINE, 1.8)
    elif m == "grin":
        s.path("M52.5 55 Q57.5 61.5 62 54.5 Q57.5 56.5 52.5 55 Z", "#7a2430", None, OUTLINE, 1.6)
    elif m == "o":
        s.ellipse(57.5, 57, 2.6, 3, "#7a2430", None, OUTLINE, 1.5)
    elif m == "wobble":
        s.path("M52.5 57 Q54.5 55 56.5 57 Q58.5 59 60.5 57", None, None, OUTLINE, 1.8)


def draw_beard(s, lk, p):
    kind = lk["beard"]
    if kind is None:
        return
    bc = lk["beardc"]
    if kind == "long":
        pts = [(35, 50), (44, 56), (56, 58), (65, 54), (64, 66), (57, 80), (50, 90), (44, 78), (37, 64)]
    elif kind == "short":
        pts = [(35, 50), (44, 56), (56, 58), (65, 54), (63, 63), (54, 69), (43, 67), (37, 60)]
    else:  # pointed
        pts = [(35, 50), (44, 56), (56, 58), (65, 54), (63, 64), (56, 72), (52, 82), (45, 70), (38, 60)]
    s.path(smooth_d(pts, tension=0.55), bc, "soft")
    s.path("M44 62 Q46 70 49 76", None, None, shade_of(bc, 0.15), 1.6)
    # moustache: two lobes under the nose
    s.path(smooth_d([(52, 54), (57, 52), (61, 55), (57, 58), (53, 58)], tension=0.6), bc, "soft", OUTLINE, 1.8)
    s.path(smooth_d([(60, 54), (64.5, 52.5), (67.5, 55), (64, 58), (60.5, 57.5)], tension=0.6), bc, "soft", OUTLINE, 1.8)


def draw_nose(s, lk):
    skin = SKIN[lk["skin"]]
    s.ellipse(63, 49.5, 4.6, 4.1, shade_of(skin, 0.06), "round", OUTLINE, 2.2)


def draw_hat(s, lk, p):
    hc = lk["hat"]
    tx, ty = 24 + p["tip"][0], 3 + p["tip"][1]
    s.group("rotate(%s 46 31) translate(0 %s)" % (f(p["hat_rot"]), f(p["hat_lift"])))
    s.group("rotate(-5 46 31)")
    s.ellipse(46, 32, 26.5, 6, hc, "soft")
    s.end()
    cone = "M30.5 31.5 C33 20 %s %s %s %s C%s %s 57 15 61.5 29 Q46 33.5 30.5 31.5 Z" % (
        f(tx + 5), f(ty + 9), f(tx), f(ty), f(tx + 15), f(ty + 2))
    s.path(cone, hc, "soft")
    # light streak on the lit side of the cone
    s.path("M35 27 C36 20 %s %s %s %s" % (f(tx + 6), f(ty + 11), f(tx + 3.5), f(ty + 4.5)),
           None, None, light_of(hc, 0.4), 2.2, stroke_opacity="0.85")
    s.path("M31.3 27.5 Q46 23 60.6 25.2 L61.5 29.2 Q46 33.3 30.6 31.4 Z", lk["trim"], "soft", OUTLINE, DETAIL)
    deco = lk.get("hatdeco")
    t = lk["trim"]
    if deco == "stars":
        s.poly(star_pts(44, 16, 5.2, 2.3, start=-80), t, None, OUTLINE, 1.5)
        s.poly(star_pts(53, 22, 2.8, 1.2), light_of(t, 0.4), None, None, 0)
    elif deco == "leaf":
        s.path("M58 24 C64 16 70 18 71 20 C68 24 63 26 58 24 Z", "#8fd14f", "soft", OUTLINE, 1.6)
        s.path("M58 24 L68 20.5", None, None, "#5c9a32", 1.2)
    elif deco == "flake":
        cx, cy = 45, 16
        for a in (0, 60, 120):
            x1, y1 = rot((cx, cy - 5), (cx, cy), a)
            x2, y2 = rot((cx, cy + 5), (cx, cy), a)
            s.line([(x1, y1), (x2, y2)], t, 2)
    elif deco == "crown":
        pts = [(35, 27), (35.5, 19.5), (40, 23.5), (44, 17.5), (48, 22.5), (53, 17), (56.5, 23), (59.5, 19), (59.5, 26)]
        s.path(poly_d(pts), t, "soft", OUTLINE, 1.8)
        s.circle(47.5, 25, 1.8, lk["gem"], None, OUTLINE, 1)
    elif deco == "spots":
        for cx, cy, r in ((40, 22, 3.2), (50, 16, 2.6), (54, 25, 2.2), (34.5, 14.5, 2)):
            s.circle(cx, cy, r, "#fff7e6", None, None, 0)
    elif deco == "clock":
        s.circle(45, 17, 5, "#f4f8fb", "round", OUTLINE, 1.6)
        s.line([(45, 17), (45, 13.5)], OUTLINE, 1.3)
        s.line([(45, 17), (47.5, 18)], OUTLINE, 1.3)
    elif deco == "flame":
        s.path("M45 24 C40 20 42 14 46 10 C46 15 50 15 49 19 C51 18 51 16 51 15 C54 19 51 24 45 24 Z",
               "#ffb42e", "soft", OUTLINE, 1.5)
    elif deco == "moon":
        s.path(poly_d(crescent_pts(46, 16, 6, 3.5, -2, 5)), "#ffe98a", None, OUTLINE, 1.5)
        s.poly(star_pts(38, 21, 2.5, 1.1), t, None, None, 0)
    if lk.get("tip") == "pompom":
        s.circle(tx, ty, 3.6, t, "round", OUTLINE, 2)
    s.end()


def draw_staff_top(s, lk, x, y):
    kind, gem, wood = lk["staff"], lk["gem"], lk["wood"]
    if kind == "orb":
        s.path("M%s %s Q%s %s %s %s" % (f(x - 6), f(y - 10), f(x - 6), f(y), f(x), f(y + 1)), None, None, OUTLINE, 5)
        s.path("M%s %s Q%s %s %s %s" % (f(x + 6), f(y - 10), f(x + 6), f(y), f(x), f(y + 1)), None, None, OUTLINE, 5)
        s.path("M%s %s Q%s %s %s %s" % (f(x - 6), f(y - 10), f(x - 6), f(y), f(x), f(y + 1)), None, None, wood, 2.2)
        s.path("M%s %s Q%s %s %s %s" % (f(x + 6), f(y - 10), f(x + 6), f(y), f(x), f(y + 1)), None, None, wood, 2.2)
        s.circle(x, y - 9, 6.8, gem, "round")
    elif kind == "branch":
        s.path("M%s %s C%s %s %s %s %s %s" % (f(x), f(y + 2), f(x - 7), f(y - 4), f(x - 2), f(y - 12), f(x - 7), f(y - 16)),
               None, None, OUTLINE, 6)
        s.path("M%s %s C%s %s %s %s %s %s" % (f(x), f(y + 2), f(x - 7), f(y - 4), f(x - 2), f(y - 12), f(x - 7), f(y - 16)),
               None, None, wood, 3)
        s.path("M%s %s C%s %s %s %s %s %s Z" % (f(x + 1), f(y - 6), f(x + 7), f(y - 14), f(x + 12), f(y - 10), f(x + 12), f(y - 8)),
               "#8fd14f", "soft", OUTLINE, 1.6)
        s.circle(x - 1, y - 8, 4.6, gem, "round", OUTLINE, 2.2)
    elif kind == "crystal":
        s.path(poly_d([(x, y - 24), (x + 6, y - 12), (x + 3.5, y + 1), (x - 3.5, y + 1), (x - 6, y - 12)]), gem, "round")
        s.path("M%s %s L%s %s L%s %s" % (f(x - 2), f(y - 18), f(x - 3.5), f(y - 11), f(x - 1.5), f(y - 3)), None, None, "#ffffff", 1.6)
        s.path(poly_d([(x - 6, y + 3), (x + 6, y + 3), (x + 4, y - 1), (x - 4, y - 1)]), wood, "soft", OUTLINE, 2)
    elif kind == "sceptre":
        s.circle(x, y - 8, 7.5, wood, "round")
        s.circle(x, y - 8, 3.6, gem, "round", OUTLINE, 1.8)
        s.path(poly_d([(x - 6, y - 14), (x - 5, y - 21), (x - 2, y - 17), (x, y - 22.5), (x + 2, y - 17), (x + 5, y - 21), (x + 6, y - 14)]),
               wood, "soft", OUTLINE, 1.8)
    elif kind == "mushroom":
        s.rect(x - 3.5, y - 10, 7, 11, 3, "#fff2cc", "soft", OUTLINE, 2.2)
        s.path("M%s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % (
            f(x - 12), f(y - 9), f(x - 12), f(y - 22), f(x + 12), f(y - 22), f(x + 12), f(y - 9),
            f(x), f(y - 6), f(x - 12), f(y - 9)), gem, "round")
        for cx, cy, r in ((x - 5, y - 15, 2.2), (x + 4, y - 16.5, 2.5), (x + 8, y - 11, 1.6)):
            s.circle(cx, cy, r, "#fff7e6", None, None, 0)
    elif kind == "hourglass":
        s.rect(x - 8, y - 24, 16, 3.5, 1.5, wood, "soft", OUTLINE, 2)
        s.rect(x - 8, y - 2.5, 16, 3.5, 1.5, wood, "soft", OUTLINE, 2)
        s.path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            f(x - 6), f(y - 20.5), f(x + 6), f(y - 20.5), f(x + 1), f(y - 11), f(x + 6), f(y - 2.5),
            f(x - 6), f(y - 2.5), f(x - 1), f(y - 11)), "#dff6ff", None, OUTLINE, 2)
        s.path("M%s %s L%s %s L%s %s Z" % (f(x - 3.5), f(y - 17), f(x + 3.5), f(y - 17), f(x), f(y - 12)), gem, None, None, 0)
        s.path("M%s %s L%s %s L%s %s Z" % (f(x - 5), f(y - 2.5), f(x + 5), f(y - 2.5), f(x), f(y - 7)), gem, None, None, 0)
    elif kind == "flame":
        s.path(poly_d([(x - 6, y + 1), (x + 6, y + 1), (x + 4, y - 4), (x - 4, y - 4)]), "#3a2430", "soft", OUTLINE, 2)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(x), f(y - 4), f(x - 10), f(y - 6), f(x - 6), f(y - 18), f(x - 1), f(y - 26),
            f(x), f(y - 19), f(x + 5), f(y - 20), f(x + 4), f(y - 15),
            f(x + 7), f(y - 16), f(x + 7), f(y - 19), f(x + 7), f(y - 20),
            f(x + 12), f(y - 12), f(x + 8), f(y - 5), f(x), f(y - 4)), gem, "soft")
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(x), f(y - 6), f(x - 4), f(y - 8), f(x - 2), f(y - 13), f(x), f(y - 16),
            f(x + 2), f(y - 12), f(x + 5), f(y - 9), f(x), f(y - 6)), "#fff2a8", None, None, 0)
    elif kind == "moon":
        s.path(poly_d(crescent_pts(x - 1, y - 12, 10, 6, -3, 8)), "#ffe98a", "soft")
        s.circle(x + 4, y - 13, 4.2, gem, "round", OUTLINE, 2)


def draw_staff(s, lk, p):
    hx, hy = p["hand"]
    s.group("rotate(%s %s %s)" % (f(p["staff"]), f(hx), f(hy)))
    top, bot = hy - 52, hy + 38
    s.rect(hx - 3, top, 6, bot - top, 3, lk["wood"], "soft")
    s.path("M%s %s L%s %s" % (f(hx - 0.8), f(top + 5), f(hx - 0.8), f(bot - 6)), None, None,
           light_of(lk["wood"], 0.4), 1.4, stroke_opacity="0.8")
    draw_staff_top(s, lk, hx, top)
    s.end()


def draw_front_arm(s, lk, p):
    sx, sy = 52, 67
    hx, hy = p["hand"]
    dx, dy = hx - sx, hy - sy
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    c = (hx - ux * 4, hy - uy * 4)
    pts = [(sx + nx * 6.5, sy + ny * 6.5), (c[0] + nx * 8, c[1] + ny * 8),
           (c[0] - nx * 8, c[1] - ny * 8), (sx - nx * 6.5, sy - ny * 6.5)]
    s.circle(hx, hy, 5.6, SKIN[lk["skin"]], "round")
    s.path(smooth_d(pts, tension=0.35), lk["robe"], "soft")
    cuff = [(c[0] - ux * 4 + nx * 7.6, c[1] - uy * 4 + ny * 7.6), (c[0] + nx * 8, c[1] + ny * 8),
            (c[0] - nx * 8, c[1] - ny * 8), (c[0] - ux * 4 - nx * 7.6, c[1] - uy * 4 - ny * 7.6)]
    s.path(poly_d(cuff), lk["trim"], "soft", OUTLINE, DETAIL)
    # fingers wrap the staff in front of it
    s.ellipse(hx + ux * 1.5, hy + uy * 1.5, 3.4, 2.6, SKIN[lk["skin"]], None, OUTLINE, 1.6)


def draw_dizzy(s, phase):
    for i in range(3):
        a = math.radians(phase * 40 + i * 120)
        x, y = 45 + 18 * math.cos(a), 14 + 5 * math.sin(a)
        s.poly(star_pts(x, y, 4.5, 2), "#ffe14d", None, OUTLINE, 1.5)


def wizard_svg(name, p, scale=1):
    lk = LOOKS[name]
    s = Svg(W * scale, H * scale, (0, 0, W, H))
    # soft contact shadow
    if p["stars"] is None:
        s.ellipse(46, 127.5, 24, 2.4, OUTLINE, None, None, 0, fill_opacity="0.18")
    for x, y, a in p["feet"]:
        draw_foot(s, x, y, a, lk["boots"])
    s.group("rotate(%s %s %s) translate(0 %s)" % (f(p["lean"]), f(HIP[0]), f(HIP[1]), f(p["bob"])))
    draw_back_arm(s, lk, p)
    draw_robe(s, lk, p)
    draw_hair_back(s, lk)
    draw_head(s, lk, p)
    draw_beard(s, lk, p)
    draw_nose(s, lk)
    draw_mouth(s, lk, p)
    draw_hat(s, lk, p)
    draw_staff(s, lk, p)
    draw_front_arm(s, lk, p)
    s.end()
    if p["stars"] is not None:
        draw_dizzy(s, p["stars"])
    return s


def build():
    group_note("wizards", "Pivot centre. The soles rest on y = 128.5 px, 0.635 units below the centre; the body "
               "(robe and head) spans x 18..72 px and y 29..128 px without the hat. Frames face right; the hero "
               "mirrors on x to face left. The store pictures are the idle pose drawn at three times the size.")
    for name in ORDER:
        low = name.lower()
        for clip, p in FRAMES.items():
            emit("wizards/wizard_%s_%s.svg" % (low, clip), wizard_svg(name, p), "centre",
                 "%s, %s" % (name, clip.replace("_", " frame ")))
        emit("wizards/wizard_%s_store.svg" % low, wizard_svg(name, FRAMES["idle_0"], 3), "centre",
             "%s store picture (`wizardImages[%d]`)" % (name, ORDER.index(name)))
