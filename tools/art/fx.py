"""Visual effects (frame sequences) and the level-end marker."""
import math
import random

from svgkit import Svg, OUTLINE, OW, light_of, shade_of, smooth_d, poly_d, star_pts, f, mix, crescent_pts
from registry import emit, group_note
from pickups import coin_shape, heart_shape, GOLD, HEART, SPELL, SPELL_CORE
from enemies import BURST


def sparkle(color, t, size=80):
    """t in 0..1: a star that grows, with four dots flying out and fading."""
    s = Svg(size, size, (0, 0, 80, 80))
    r = 10 + 18 * math.sin(math.pi * min(1, t * 1.2))
    s.poly(star_pts(40, 40, r, r * 0.32, 4), color, "round", OUTLINE, 2.5)
    s.circle(40, 40, r * 0.22, "#ffffff", None, None, 0)
    for i in range(4):
        a = math.radians(45 + 90 * i)
        d = 16 + 18 * t
        s.circle(40 + d * math.cos(a), 40 + d * math.sin(a), 4.5 * (1 - t) + 1, light_of(color, 0.3), None, OUTLINE, 1.5,
                 fill_opacity="%.2f" % (1 - 0.6 * t))
    return s


def dust(t):
    s = Svg(140, 60)
    for i, (dx, r0) in enumerate(((-40, 10), (-22, 14), (0, 16), (22, 14), (40, 10))):
        x = 70 + dx * (1 + 0.4 * t)
        y = 42 - (16 - r0) * 0.5 - 10 * t
        r = r0 * (1 - 0.35 * t)
        s.circle(x, y, r, "#f4ece0", "soft", mix(OUTLINE, "#f4ece0", 0.3), 2.5, fill_opacity="%.2f" % (1 - 0.5 * t))
    return s


def splash(t, color="#3fa9f5"):
    s = Svg(120, 100)
    for i in range(7):
        a = math.radians(-160 + i * 23.3)
        d = 14 + 40 * t
        x, y = 60 + d * math.cos(a), 86 + d * math.sin(a) * 1.2 + 30 * t * t
        r = 8 * (1 - 0.5 * t)
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(x), f(y - r * 1.6), f(x + r), f(y), f(x), f(y + r),
                                                      f(x - r), f(y), f(x), f(y - r * 1.6)), color, "round", OUTLINE, 2)
    s.ellipse(60, 92, 26 + 20 * t, 6, light_of(color, 0.5), None, OUTLINE, 2, fill_opacity="%.2f" % (1 - 0.6 * t))
    return s


def explosion(t, size=150, core="#fff2a0", mid="#ffb42e", outer="#ff5a3a", smoke="#6b5a78"):
    s = Svg(size, size, (0, 0, 150, 150))
    rng = random.Random(9)
    r = 24 + 40 * t
    pts = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        rr = r * (1.0 if i % 2 == 0 else 0.72) * rng.uniform(0.9, 1.1)
        pts.append((75 + rr * math.cos(a), 75 + rr * math.sin(a)))
    if t > 0.5:
        for i in range(5):
            a = 2 * math.pi * i / 5 + 0.4
            s.circle(75 + r * 0.8 * math.cos(a), 75 + r * 0.8 * math.sin(a), 14 * t, smoke, "soft", OUTLINE, 2,
                     fill_opacity="0.8")
    s.path(smooth_d(pts, tension=0.4), outer if t < 0.8 else smoke, "soft", OUTLINE, OW)
    s.path(smooth_d([(75 + (x - 75) * 0.68, 75 + (y - 75) * 0.68) for x, y in pts], tension=0.4), mid, None, None, 0)
    s.circle(75, 75, r * 0.36, core, None, None, 0)
    return s


def spell(frame, left=False):
    s = Svg(70, 44)
    if left:
        s.group("translate(70 0) scale(-1 1)")
    wob = 3 if frame else -3
    # trailing tail to the left, head to the right
    s.path("M6 %s Q24 %s 40 14 L40 30 Q24 %s 6 %s Z" % (f(22 + wob), f(8 + wob), f(36 - wob), f(22 - wob)), SPELL, None,
           None, 0, fill_opacity="0.55")
    s.circle(46, 22, 15, SPELL, "round")
    s.circle(46, 22, 8, SPELL_CORE, None, None, 0)
    s.poly(star_pts(46, 22, 7, 2.6, 4, 45 if frame else 0), "#ffffff", None, None, 0)
    for x, y in ((18, 12 + wob), (12, 32 - wob)):
        s.circle(x, y, 2.5, "#ffffff", None, None, 0)
    if left:
        s.end()
    return s


def spell_hit(t):
    s = Svg(100, 100)
    r = 12 + 34 * t
    for i in range(8):
        a = math.radians(i * 45 + 22.5 * t)
        x0, y0 = 50 + r * 0.5 * math.cos(a), 50 + r * 0.5 * math.sin(a)
        x1, y1 = 50 + r * math.cos(a), 50 + r * math.sin(a)
        s.path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), None, None, OUTLINE, 7)
        s.path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), None, None, SPELL_CORE if i % 2 else SPELL, 3.5)
    s.circle(50, 50, 14 * (1 - t) + 4, "#ffffff", None, OUTLINE, 2)
    return s


def burst(kind, t):
    """A kind's own burst: blobs and bits in its colour flying apart (the spell-kill effect)."""
    color = BURST[kind]
    s = Svg(120, 120)
    rng = random.Random(sum(map(ord, kind)))
    for i in range(9):
        a = 2 * math.pi * i / 9 + rng.uniform(-0.2, 0.2)
        d = 12 + 38 * t * rng.uniform(0.8, 1.15)
        r = rng.uniform(5, 9) * (1 - 0.4 * t)
        x, y = 60 + d * math.cos(a), 60 + d * math.sin(a)
        if i % 3 == 0:
            s.poly(star_pts(x, y, r * 1.3, r * 0.5, 4), light_of(color, 0.3), None, OUTLINE, 2)
        else:
            s.circle(x, y, r, color, "round", OUTLINE, 2)
    s.circle(60, 60, 20 * (1 - t) + 3, "#ffffff", None, OUTLINE, 2, fill_opacity="%.2f" % (1 - 0.5 * t))
    return s


def coin_shower(t):
    s = Svg(200, 160)
    rng = random.Random(4)
    for i in range(8):
        a = math.radians(-170 + i * 22)
        d = 30 + 50 * t
        x, y = 100 + d * math.cos(a), 120 + d * math.sin(a) + 40 * t * t
        coin_shape(s, x, y, 13, rng.choice((1.0, 0.6, 0.85)))
    s.poly(star_pts(100, 110, 20 * (1 - t) + 6, 8 * (1 - t) + 2, 4), "#ffffff", None, OUTLINE, 2)
    return s


def spell_shower(t):
    s = Svg(200, 160)
    for i in range(6):
        a = math.radians(-160 + i * 28)
        d = 30 + 50 * t
        x, y = 100 + d * math.cos(a), 120 + d * math.sin(a) + 40 * t * t
        s.poly([(x, y - 12), (x + 7, y - 2), (x + 5, y + 9), (x - 5, y + 9), (x - 7, y - 2)], SPELL, "round", OUTLINE, 2)
        s.circle(x, y, 3, SPELL_CORE, None, None, 0)
    return s


def portal(frame):
    s = Svg(140, 200)
    s.ellipse(70, 194, 56, 5, OUTLINE, None, None, 0, fill_opacity="0.2")
    # stone arch
    s.path("M14 196 L14 84 C14 20 126 20 126 84 L126 196 L100 196 L100 88 C100 52 40 52 40 88 L40 196 Z", "#b9b4d6", "soft")
    for y in (110, 150):
        s.path("M14 %s L40 %s M100 %s L126 %s" % (f(y), f(y), f(y), f(y)), None, None, OUTLINE, 2)
    s.poly(star_pts(70, 30, 12, 5), GOLD, "round", OUTLINE, 2.5)
    # swirling magic inside
    s.path("M40 196 L40 88 C40 52 100 52 100 88 L100 196 Z", "#8a5cff", "soft")
    for i in range(3):
        r = 12 + i * 9
        a0 = frame * 60 + i * 70
        pts = []
        for k in range(14):
            a = math.radians(a0 + k * 18)
            rr = r * (0.6 + 0.4 * k / 13)
            pts.append((70 + rr * math.cos(a) * 0.9, 122 + rr * math.sin(a) * 1.5))
        d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
        s.path(d, None, None, "#d9c8ff" if i % 2 else SPELL_CORE, 4)
    s.circle(70, 122, 6, "#ffffff", None, None, 0)
    for x, y in ((52, 80 + frame * 6), (88, 160 - frame * 8)):
        s.poly(star_pts(x, y, 5, 2, 4), "#ffffff", None, None, 0)
    return s


def flag(frame):
    s = Svg(100, 200)
    s.ellipse(30, 196, 26, 4, OUTLINE, None, None, 0, fill_opacity="0.2")
    s.rect(22, 186, 20, 12, 4, "#8d87ad", "soft")
    s.rect(28, 18, 8, 172, 4, "#e8dcc8", "soft")
    s.circle(32, 16, 8, GOLD, "round")
    wave = 5 if frame else -5
    s.path("M36 26 Q60 %s 90 30 Q82 48 92 66 Q62 %s 36 70 Z" % (f(18 + wave), f(60 - wave)), "#ff5a5a", "soft")
    s.poly(star_pts(60, 47, 9, 4), "#fff4dc", None, OUTLINE, 2)
    return s



def ice_gate():
    """The boss's gate: a column of stacked ice blocks, 1 x 6 units, with frost on top."""
    s = Svg(100, 600)
    ice = "#9fd8f5"
    for i in range(6):
        y = 4 + i * 98
        s.rect(6, y, 88, 94, 12, ice, "soft")
        s.path("M20 %s L40 %s" % (f(y + 18), f(y + 18)), None, None, light_of(ice, 0.6), 5)
        s.path("M58 %s l10 14 l-6 12" % f(y + 40), None, None, OUTLINE, 2)
    s.path("M8 12 Q30 -2 50 8 Q70 -2 92 12 L92 22 Q50 30 8 22 Z", "#f2f7ff", "soft")
    return s

def build():
    group_note("fx", "Pivot centre. Effects are short frame sequences `_0.._2` meant to play once at about 12 fps "
               "(0.25 s) and then remove themselves; the presentation may also fade the last frame. Spell "
               "projectiles loop `spell_right_0..1` / `spell_left_0..1`. The coin and heart rewards that pop out "
               "of crates use the pickup sprites (pickups/coin.svg, pickups/heart.svg).")
    for name, color in (("sparkle_coin", GOLD), ("sparkle_bullet", SPELL_CORE), ("sparkle_heart", HEART),
                        ("sparkle_spell", SPELL)):
        for i, t in enumerate((0.15, 0.55, 0.95)):
            emit("fx/%s_%d.svg" % (name, i), sparkle(color, t), "centre", "%s frame %d" % (name.replace("_", " "), i))
    for i, t in enumerate((0.1, 0.5, 0.9)):
        emit("fx/dust_%d.svg" % i, dust(t), "centre", "landing dust / stomp puff frame %d (`sfx_lands_pickup`)" % i)
        emit("fx/splash_%d.svg" % i, splash(t), "centre", "water splash frame %d" % i)
        emit("fx/explosion_%d.svg" % i, explosion(t), "centre", "enemy explosion frame %d" % i)
        emit("fx/spell_hit_%d.svg" % i, spell_hit(t), "centre", "spell hit frame %d" % i)
        emit("fx/coin_shower_%d.svg" % i, coin_shower(t), "centre", "coin reward after an advertisement, frame %d (`sfx_coin_ad`)" % i)
        emit("fx/spell_shower_%d.svg" % i, spell_shower(t), "centre", "spell-charge reward in the store, frame %d (`sfx_spell_ad`)" % i)
    for fr in (0, 1):
        emit("fx/spell_right_%d.svg" % fr, spell(fr), "centre", "spell projectile flying right, frame %d" % fr)
        emit("fx/spell_left_%d.svg" % fr, spell(fr, True), "centre", "spell projectile flying left, frame %d" % fr)
    for kind in BURST:
        for i, t in enumerate((0.2, 0.6, 1.0)):
            emit("fx/burst_%s_%d.svg" % (kind, i), burst(kind, t), "centre", "%s burst (spell kill) frame %d" % (kind, i))
    group_note("level", "Pivot centre. The level-end marker: the portal (`portal_0..1`, loop about 6 fps) or the "
               "flag (`flag_0..1`); both stand on their bottom edge.")
    for fr in (0, 1):
        emit("level/portal_%d.svg" % fr, portal(fr), "centre", "level-end portal (tag \"LevelComplete\"), frame %d" % fr)
        emit("level/flag_%d.svg" % fr, flag(fr), "centre", "level-end flag, frame %d" % fr)
    emit("level/ice_gate.svg", ice_gate(), "centre", "the gate of ice before the boss's level end, 1 x 6 units")
