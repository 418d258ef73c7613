"""Menu and HUD art: round buttons with white icons, touch controls, panels, stars, HUD icons."""
import math

from svgkit import Svg, OUTLINE, OW, DETAIL, light_of, shade_of, poly_d, smooth_d, star_pts, f, rot, mix
from registry import emit, group_note
from pickups import coin_shape, heart_shape, spell_shape, GOLD, GOLD_SHADE

GREEN, BLUE, ORANGE, RED, PURPLE, YELLOW = "#5fd35a", "#49a6ff", "#ff9f2e", "#ff5a5a", "#a877ff", "#ffcf3a"
CREAM, WOOD = "#fff4dc", "#b8773d"
WHITE = "#ffffff"


def button_base(s, cx, cy, r, color):
    depth = shade_of(color, 0.35)
    s.circle(cx, cy + 5, r, depth, None)
    s.circle(cx, cy, r, color, "soft")
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r * 0.62), f(cy - r * 0.28), f(r * 0.7), f(r * 0.7),
                                          f(cx - r * 0.1), f(cy - r * 0.7)), None, None, light_of(color, 0.6), 5)


def thick(s, d, w, color=WHITE):
    s.path(d, None, None, OUTLINE, w + 6)
    s.path(d, None, None, color, w)


def solid(s, d, color=WHITE):
    s.path(d, color, None, OUTLINE, OW)


# --- icons, drawn around (cx, cy) within about +-26 px ----------------------------------------
def ic_play(s, cx, cy):
    solid(s, poly_d([(cx - 13, cy - 20), (cx + 19, cy), (cx - 13, cy + 20)]))


def ic_pause(s, cx, cy):
    s.rect(cx - 17, cy - 19, 12, 38, 4, WHITE, None)
    s.rect(cx + 5, cy - 19, 12, 38, 4, WHITE, None)


def ic_restart(s, cx, cy):
    r = 17
    a0, a1 = math.radians(-70), math.radians(200)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    thick(s, "M%s %s A%s %s 0 1 1 %s %s" % (f(p1[0]), f(p1[1]), f(r), f(r), f(p0[0]), f(p0[1])), 7)
    x, y = p0
    solid(s, poly_d([(x - 9, y - 10), (x + 11, y), (x - 7, y + 11)]))


def ic_next(s, cx, cy):
    solid(s, poly_d([(cx - 22, cy - 17), (cx - 1, cy), (cx - 22, cy + 17)]))
    solid(s, poly_d([(cx - 3, cy - 17), (cx + 18, cy), (cx - 3, cy + 17)]))
    s.rect(cx + 17, cy - 17, 7, 34, 3, WHITE, None)


def ic_back(s, cx, cy):
    thick(s, "M%s %s L%s %s" % (f(cx + 18), f(cy), f(cx - 8), f(cy)), 9)
    solid(s, poly_d([(cx - 20, cy), (cx - 3, cy - 17), (cx - 3, cy + 17)]))


def ic_map(s, cx, cy):
    pts = [(cx - 24, cy - 15), (cx - 8, cy - 20), (cx + 8, cy - 15), (cx + 24, cy - 20),
           (cx + 24, cy + 15), (cx + 8, cy + 20), (cx - 8, cy + 15), (cx - 24, cy + 20)]
    s.poly(pts, "#fff4dc", None)
    s.path("M%s %s L%s %s M%s %s L%s %s" % (f(cx - 8), f(cy - 20), f(cx - 8), f(cy + 15), f(cx + 8), f(cy - 15),
                                           f(cx + 8), f(cy + 20)), None, None, OUTLINE, DETAIL)
    s.path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (f(cx - 18), f(cy + 10), f(cx - 8), f(cy - 6), f(cx + 1), f(cy + 4),
                                                f(cx + 9), f(cy + 12), f(cx + 14), f(cy - 6)),
           None, None, "#ff5a5a", 2.5, stroke_dasharray="4 3")
    s.path("M%s %s l6 6 m0 -6 l-6 6" % (f(cx + 12), f(cy - 12)), None, None, "#ff5a5a", 3)


def ic_store(s, cx, cy):
    s.path("M%s %s Q%s %s %s %s" % (f(cx - 9), f(cy - 10), f(cx), f(cy - 30), f(cx + 9), f(cy - 10)), None, None, OUTLINE, 9)
    s.path("M%s %s Q%s %s %s %s" % (f(cx - 9), f(cy - 10), f(cx), f(cy - 30), f(cx + 9), f(cy - 10)), None, None, WHITE, 3.5)
    s.path(poly_d([(cx - 21, cy - 11), (cx + 21, cy - 11), (cx + 24, cy + 21), (cx - 24, cy + 21)]), WHITE, None)
    coin_shape(s, cx, cy + 5, 10)


def speaker(s, cx, cy):
    solid(s, poly_d([(cx - 22, cy - 8), (cx - 12, cy - 8), (cx + 1, cy - 19), (cx + 1, cy + 19), (cx - 12, cy + 8), (cx - 22, cy + 8)]))


def ic_sound_on(s, cx, cy):
    speaker(s, cx - 3, cy)
    for r in (9, 18):
        a = math.radians(45)
        x0, y0 = cx + 1 + r * math.cos(-a), cy + r * math.sin(-a)
        x1, y1 = cx + 1 + r * math.cos(a), cy + r * math.sin(a)
        thick(s, "M%s %s A%s %s 0 0 1 %s %s" % (f(x0), f(y0), f(r), f(r), f(x1), f(y1)), 4.5)


def ic_sound_off(s, cx, cy):
    speaker(s, cx - 6, cy)
    thick(s, "M%s %s L%s %s M%s %s L%s %s" % (f(cx + 5), f(cy - 9), f(cx + 21), f(cy + 9), f(cx + 5), f(cy + 9),
                                             f(cx + 21), f(cy - 9)), 5, "#ff5a5a")


def note(s, cx, cy):
    thick(s, "M%s %s L%s %s L%s %s L%s %s" % (f(cx - 8), f(cy + 12), f(cx - 8), f(cy - 18), f(cx + 16), f(cy - 22),
                                             f(cx + 16), f(cy + 8)), 5)
    s.ellipse(cx - 13, cy + 13, 8, 6.5, WHITE, None)
    s.ellipse(cx + 11, cy + 9, 8, 6.5, WHITE, None)


def ic_music_on(s, cx, cy):
    note(s, cx, cy)


def ic_music_off(s, cx, cy):
    note(s, cx, cy)
    thick(s, "M%s %s L%s %s" % (f(cx - 24), f(cy - 22), f(cx + 24), f(cy + 24)), 5, "#ff5a5a")


def ic_close(s, cx, cy):
    thick(s, "M%s %s L%s %s M%s %s L%s %s" % (f(cx - 15), f(cy - 15), f(cx + 15), f(cy + 15), f(cx - 15), f(cy + 15),
                                             f(cx + 15), f(cy - 15)), 9)


def ic_quit(s, cx, cy):
    """A power sign: an open ring with a bar through its gap."""
    r = 20
    a0, a1 = math.radians(125), math.radians(55)  # the gap at the top, where the bar stands
    x0, y0 = cx + r * math.cos(a0), cy - r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy - r * math.sin(a1)
    thick(s, "M%s %s A%s %s 0 1 0 %s %s" % (f(x0), f(y0), r, r, f(x1), f(y1)), 8)
    thick(s, "M%s %s L%s %s" % (f(cx), f(cy - 26), f(cx), f(cy - 4)), 8)


def ic_settings(s, cx, cy):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 + 11.25)
        r = 23 if (i // 2) % 2 == 0 else 17
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    solid(s, poly_d(pts))
    s.circle(cx, cy, 7.5, BLUE, None, OUTLINE, OW)


def ic_sliders(s, cx, cy):
    # Three slider tracks with their knobs: the settings screen.
    for dy, kx in ((-15, 8), (0, -10), (15, 3)):
        thick(s, "M%s %s L%s %s" % (f(cx - 22), f(cy + dy), f(cx + 22), f(cy + dy)), 3)
        s.circle(cx + kx, cy + dy, 6.5, WHITE, None, OUTLINE, OW)


def ic_share(s, cx, cy):
    a, b, c = (cx - 14, cy), (cx + 14, cy - 14), (cx + 14, cy + 14)
    thick(s, "M%s %s L%s %s M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1]), f(a[0]), f(a[1]), f(c[0]), f(c[1])), 4)
    for x, y in (a, b, c):
        s.circle(x, y, 7.5, WHITE, None)


def ic_rate(s, cx, cy):
    s.poly(star_pts(cx, cy + 1, 24, 11), YELLOW, "round")


def ic_ad(s, cx, cy):
    s.rect(cx - 24, cy - 17, 40, 34, 7, WHITE, None)
    solid(s, poly_d([(cx + 14, cy - 4), (cx + 25, cy - 12), (cx + 25, cy + 12), (cx + 14, cy + 4)]))
    s.path(poly_d([(cx - 9, cy - 8), (cx + 5, cy), (cx - 9, cy + 8)]), "#ff5a5a", None, None, 0)


def ic_arrow(s, cx, cy, direction):
    pts = {"left": [(cx - 22, cy), (cx + 12, cy - 22), (cx + 12, cy + 22)],
           "right": [(cx + 22, cy), (cx - 12, cy - 22), (cx - 12, cy + 22)],
           "up": [(cx, cy - 24), (cx - 22, cy + 12), (cx + 22, cy + 12)]}[direction]
    solid(s, poly_d(pts))


def ic_fire(s, cx, cy):
    s.poly(star_pts(cx, cy, 25, 10, 6), "#6ee0ff", "round")
    s.circle(cx, cy, 7, WHITE, None, None, 0)


ICONS = {
    "play": (ic_play, GREEN), "resume": (ic_play, BLUE), "pause": (ic_pause, BLUE), "restart": (ic_restart, ORANGE),
    "next": (ic_next, GREEN), "back": (ic_back, RED), "map": (ic_map, BLUE), "store": (ic_store, ORANGE),
    "sound_on": (ic_sound_on, BLUE), "sound_off": (ic_sound_off, "#8a93a8"), "music_on": (ic_music_on, BLUE),
    "music_off": (ic_music_off, "#8a93a8"), "close": (ic_close, RED), "settings": (ic_settings, BLUE),
    "options": (ic_sliders, ORANGE),
    "share": (ic_share, PURPLE), "rate": (ic_rate, PURPLE), "ad": (ic_ad, GREEN), "quit": (ic_quit, RED),
}


def round_button(icon, color, size=120):
    s = Svg(size, size, (0, 0, 120, 120))
    button_base(s, 60, 55, 52, color)
    icon(s, 60, 55)
    return s


def touch_button(kind):
    s = Svg(160, 160)
    s.circle(80, 80, 72, "#ffffff", None, OUTLINE, OW, fill_opacity="0.35")
    s.circle(80, 80, 60, None, None, "#ffffff", 3, stroke_opacity="0.6")
    s.group("translate(80 80) scale(1.5) translate(-80 -80)")
    if kind == "fire":
        ic_fire(s, 80, 80)
    else:
        ic_arrow(s, 80, 80, kind)
    s.end()
    return s


def panel(w, h):
    s = Svg(w, h)
    s.rect(6, 14, w - 12, h - 20, 34, shade_of(WOOD, 0.3), None)
    s.rect(6, 6, w - 12, h - 20, 34, WOOD, "down")
    s.rect(24, 24, w - 48, h - 56, 22, CREAM, None, OUTLINE, DETAIL)
    s.path("M%s 15 L%s 15" % (f(40), f(w - 40)), None, None, light_of(WOOD, 0.45), 4)
    for x, y in ((20, 20), (w - 20, 20), (20, h - 30), (w - 20, h - 30)):
        s.circle(x, y, 4, "#ffd23f", None, OUTLINE, 1.5)
    return s


def ribbon():
    w, h = 520, 110
    s = Svg(w, h)
    for side in (1, -1):
        x = 40 if side == 1 else w - 40
        pts = [(x, 30), (x - 38 * side, 34), (x - 22 * side, 58), (x - 38 * side, 86), (x, 82)]
        s.poly(pts, shade_of("#e8434f", 0.2), None)
    s.path("M40 22 Q260 6 480 22 L480 78 Q260 62 40 78 Z", "#e8434f", "soft")
    s.path("M58 30 Q260 16 462 30", None, None, light_of("#e8434f", 0.5), 4)
    return s


def wide_button(color):
    s = Svg(300, 100)
    s.rect(6, 14, 288, 78, 36, shade_of(color, 0.35), None)
    s.rect(6, 6, 288, 78, 36, color, "down")
    s.path("M36 22 L150 22", None, None, light_of(color, 0.6), 5)
    return s


def pill(w, h):
    """A cream plate with round ends for a counter (icon on the left, number on top)."""
    s = Svg(w, h)
    r = (h - 12) / 2
    s.rect(4, 8, w - 8, h - 10, r, shade_of(CREAM, 0.35), None)
    s.rect(4, 4, w - 8, h - 12, r, CREAM, "down")
    return s


def badge(w, h, color):
    """A small flat tag with round ends for a one-word label (the store's "Equipped")."""
    s = Svg(w, h)
    r = (h - 8) / 2
    s.rect(3, 6, w - 6, h - 8, r, shade_of(color, 0.35), None)
    s.rect(3, 3, w - 6, h - 8, r, color, "down")
    return s


def switch(on):
    """An on/off switch: a green track with the knob right when on, grey with it left when off."""
    s = Svg(112, 60)
    color = GREEN if on else "#8a93a8"
    s.rect(4, 8, 104, 48, 24, shade_of(color, 0.35), None)
    s.rect(4, 4, 104, 48, 24, color, "down", OUTLINE, 2.5)
    s.circle(80 if on else 30, 28, 19, WHITE, "soft", OUTLINE, 2.5)
    return s


def slider_track():
    s = Svg(300, 24)
    s.rect(2, 2, 296, 20, 10, "#c9cfdc", None, OUTLINE, 2.5)
    return s


def slider_knob():
    s = Svg(48, 48)
    s.circle(24, 26, 19, shade_of(ORANGE, 0.35), None)
    s.circle(24, 23, 19, ORANGE, "soft", OUTLINE, 2.5)
    return s


def level_button(locked):
    s = Svg(140, 140)
    color = "#8a93a8" if locked else BLUE
    s.rect(8, 14, 124, 118, 30, shade_of(color, 0.35), None)
    s.rect(8, 8, 124, 118, 30, color, "down")
    s.path("M30 24 L80 24", None, None, light_of(color, 0.6), 5)
    if locked:
        lock_shape(s, 70, 70, 0.75)
    return s


def lock_shape(s, cx, cy, k=1.0):
    s.path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
        f(cx - 16 * k), f(cy - 4 * k), f(cx - 16 * k), f(cy - 16 * k), f(16 * k), f(16 * k), f(cx + 16 * k), f(cy - 16 * k),
        f(cx + 16 * k), f(cy - 4 * k)), None, None, OUTLINE, 13 * k)
    s.path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
        f(cx - 16 * k), f(cy - 4 * k), f(cx - 16 * k), f(cy - 16 * k), f(16 * k), f(16 * k), f(cx + 16 * k), f(cy - 16 * k),
        f(cx + 16 * k), f(cy - 4 * k)), None, None, "#c9cfdc", 7 * k)
    s.rect(cx - 26 * k, cy - 6 * k, 52 * k, 42 * k, 9 * k, YELLOW, "soft")
    s.circle(cx, cy + 11 * k, 5.5 * k, OUTLINE, None, None, 0)
    s.path("M%s %s L%s %s" % (f(cx), f(cy + 13 * k), f(cx), f(cy + 24 * k)), None, None, OUTLINE, 5 * k)


def lock():
    s = Svg(80, 96)
    lock_shape(s, 40, 54, 1.3)
    return s


def star(filled, size=100):
    s = Svg(size, size, (0, 0, 100, 100))
    pts = star_pts(50, 53, 46, 21)
    d = smooth_star(pts)
    if filled:
        s.path(d, YELLOW, "round")
        s.path("M30 40 L42 36", None, None, "#fff6c2", 4)
    else:
        s.path(d, "#6b5a78", "soft")
        s.path(smooth_star(star_pts(50, 54, 30, 14)), None, None, "#4f4160", 2.5)
    return s


def secret_gem(size=44):
    # A cut gem on a small round plate: every secret of a level found.
    s = Svg(size, size, (0, 0, 100, 100))
    s.circle(50, 52, 46, "#4a3b6b", "soft")
    crown = [(22, 40), (34, 24), (66, 24), (78, 40)]
    s.poly(crown + [(50, 82)], "#b46bff", "soft")
    s.path("M22 40 L78 40 M40 24 L36 40 L50 82 L64 40 L60 24", None, None, OUTLINE, 4)
    s.hi("M36 28 L46 28 L40 38 L28 38 Z", "#ffffff", 0.7)
    s.hi("M54 44 L60 44 L50 70 Z", "#6ee0ff", 0.9)
    return s


def smooth_star(pts):
    # star with slightly rounded tips: friendly, not sharp
    d = ""
    n = len(pts)
    for i, (x, y) in enumerate(pts):
        px, py = pts[i - 1]
        nx, ny = pts[(i + 1) % n]
        if i % 2 == 0:
            a = (x + (px - x) * 0.12, y + (py - y) * 0.12)
            b = (x + (nx - x) * 0.12, y + (ny - y) * 0.12)
            d += ("M" if i == 0 else " L") + "%s %s Q%s %s %s %s" % (f(a[0]), f(a[1]), f(x), f(y), f(b[0]), f(b[1]))
        else:
            d += " L%s %s" % (f(x), f(y))
    return d + " Z"


def hud_heart(full):
    s = Svg(64, 58)
    heart_shape(s, 32, 30, 54, 46, empty=not full)
    return s


def hud_coin():
    s = Svg(64, 64)
    coin_shape(s, 32, 32, 27)
    return s


def hud_spell():
    s = Svg(64, 64)
    spell_shape(s, 32, 32, 27)
    return s


def hud_clock():
    s = Svg(64, 64)
    s.rect(26, 2, 12, 8, 3, "#c9cfdc", "soft", OUTLINE, 2.5)
    s.circle(32, 35, 26, "#ffffff", "round")
    s.circle(32, 35, 20, None, None, BLUE, 3)
    s.path("M32 35 L32 21 M32 35 L42 39", None, None, OUTLINE, 3.5)
    return s


def hud_assist():
    # A small feather on a purple disc: an assist is on (the run counts as any other).
    s = Svg(64, 64)
    s.circle(32, 32, 28, PURPLE, "soft", OUTLINE, 3)
    s.path("M22 46 C22 30 32 18 46 16 C46 30 36 42 22 46 Z", WHITE, None, OUTLINE, 2.5)
    s.path("M20 50 L38 26", None, None, OUTLINE, 2.5)
    return s


def card():
    # Laid out for the store's card template (card units, 1.1 on screen): the name plate on top,
    # the picture window with room for the price row under the wizard's feet, the button below.
    s = Svg(170, 330)
    s.rect(4, 10, 162, 316, 22, shade_of(WOOD, 0.3), None)
    s.rect(4, 4, 162, 316, 22, WOOD, "down")
    s.rect(12, 10, 146, 36, 12, CREAM, None, OUTLINE, DETAIL)
    s.rect(12, 52, 146, 190, 14, "#cfe8ff", None, OUTLINE, DETAIL)
    s.ellipse(85, 193, 42, 8, OUTLINE, None, None, 0, fill_opacity="0.15")
    return s


def build():
    group_note("ui", "User-interface art, sized in canvas pixels at a 1280x720 reference (not world units); pivot "
                     "centre. Round buttons are 120x120 with the button's face centred 5 px above the box centre "
                     "(the lower rim is its depth). Touch buttons are translucent for the on-screen controls. "
                     "Text (labels, numbers) is not part of the art: the interface draws it on top. Panels, the "
                     "card and wide buttons are drawn for their own size; for other sizes rasterise at that size "
                     "rather than stretching.")
    for name, (icon, color) in ICONS.items():
        emit("ui/button_%s.svg" % name, round_button(icon, color), "centre", "%s button" % name.replace("_", " "))
    for kind in ("left", "right", "jump", "fire"):
        emit("ui/touch_%s.svg" % kind, touch_button("up" if kind == "jump" else kind), "centre",
             "on-screen %s control" % kind)
    emit("ui/panel.svg", panel(800, 560), "centre", "panel background (pause, game over, level complete)")
    emit("ui/panel_large.svg", panel(1220, 680), "centre", "large panel (the settings screen)")
    emit("ui/switch_on.svg", switch(True), "centre", "settings switch, on")
    emit("ui/switch_off.svg", switch(False), "centre", "settings switch, off")
    emit("ui/slider_track.svg", slider_track(), "centre", "settings slider's track (its fill drawn over it)")
    emit("ui/slider_knob.svg", slider_knob(), "centre", "settings slider's knob")
    emit("ui/panel_small.svg", panel(560, 360), "centre", "small panel (rating, not enough coins, update gift)")
    emit("ui/ribbon.svg", ribbon(), "centre", "title ribbon for panels")
    emit("ui/store_shelf.svg", panel(1240, 430), "centre", "the store's board behind the scrolling wizard cards")
    emit("ui/announcement.svg", panel(440, 150), "centre", "the store's \"equipped\" announcement")
    emit("ui/badge_equipped.svg", badge(140, 40, GREEN), "centre", "store card tag for the equipped wizard (label drawn on top)")
    emit("ui/hint_plate.svg", pill(560, 72), "centre", "plate for a one-line notice (\"Finish level N first\")")
    emit("ui/counter.svg", pill(190, 64), "centre", "counter plate (coin or spell-charge count, icon on its left end)")
    for name, color in (("green", GREEN), ("blue", BLUE), ("orange", ORANGE), ("red", RED)):
        emit("ui/button_wide_%s.svg" % name, wide_button(color), "centre", "wide %s button for text labels" % name)
    emit("ui/level_button.svg", level_button(False), "centre", "level-map button, open (number drawn on top)")
    emit("ui/level_button_locked.svg", level_button(True), "centre", "level-map button, locked (`lockedButton`)")
    emit("ui/lock.svg", lock(), "centre", "padlock")
    emit("ui/star_filled.svg", star(True), "centre", "star, earned")
    emit("ui/star_empty.svg", star(False), "centre", "star, not earned")
    emit("ui/star_small_filled.svg", star(True, 40), "centre", "small star for level buttons, earned")
    emit("ui/star_small_empty.svg", star(False, 40), "centre", "small star for level buttons, not earned")
    emit("ui/secret_mark.svg", secret_gem(), "centre", "level-map mark beside a level button: all its secrets found")
    emit("ui/hud_heart_full.svg", hud_heart(True), "centre", "HUD heart, full")
    emit("ui/hud_heart_empty.svg", hud_heart(False), "centre", "HUD heart, lost")
    emit("ui/hud_coin.svg", hud_coin(), "centre", "HUD coin icon (\"img_Coin_Count\"; also the store's `coinImagee`)")
    emit("ui/hud_spell.svg", hud_spell(), "centre", "HUD spell-charge icon (\"img_Spell_Count\")")
    emit("ui/hud_clock.svg", hud_clock(), "centre", "HUD countdown icon")
    emit("ui/hud_assist.svg", hud_assist(), "centre", "HUD mark while an assist option is on")
    s = Svg(64, 64)
    s.group("translate(32 32) scale(0.55) translate(-60 -55)")
    button_base(s, 60, 55, 52, GREEN)
    ic_ad(s, 60, 55)
    s.end()
    emit("ui/ad_marker.svg", s, "centre", "advertisement marker for store cards (`adImagee`)")
    emit("ui/store_card.svg", card(), "centre", "store card background (name plate, picture window with the price row at its foot, room for the button below)")
