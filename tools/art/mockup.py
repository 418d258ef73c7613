#!/usr/bin/env python3
"""Composes a mock level screen (1280x720) from the sprites, to judge the art together as a player sees it.
Usage: tools/art/mockup.py THEME OUT.png   (THEME: meadow, cave or winter; needs ImageMagick and g++)"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
S = os.path.join(HERE, "..", "..", "assets", "sprites") + "/"
theme = sys.argv[1]
out = sys.argv[2]
R = tempfile.mkdtemp() + "/"
BIN = os.path.join(tempfile.gettempdir(), "bc_svg2png")
if not os.path.exists(BIN):
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "SDL2_image", "sdl2"]).decode().split()
    subprocess.check_call(["g++", "-O2", os.path.join(HERE, "svg2png.cpp")] + flags + ["-o", BIN])
def png(rel):
    p = R + rel.replace("/", "_").replace(".svg", ".png")
    subprocess.check_call([BIN, S + rel, p])
    return p
W, H = 1280, 720
ground = 600  # top edge of the ground tiles
cmd = ["/usr/bin/convert", "-size", "%dx%d" % (W, H), "xc:#000000"]
def put(rel, x, y):  # x,y = top-left
    cmd.extend([png(rel), "-geometry", "+%d+%d" % (x, y), "-composite"])
for l in ("far", "mid", "near"):
    put("backgrounds/%s/%s.svg" % (theme, l), -300, H - 1000 + 60)
t = "tiles/%s/" % theme
for i in range(13):
    x = i * 100
    if i in (7, 8):
        put(t + "water_surface.svg", x, ground + 20)
        put(t + "water_body.svg", x, ground + 60)
        continue
    name = "ground_top" if i not in (0, 6, 9) else {0: "ground_top", 6: "ground_right", 9: "ground_left"}[i]
    put(t + name + ".svg", x, ground)
    fill = "ground_fill" if i not in (6, 9) else {6: "ground_fill_right", 9: "ground_fill_left"}[i]
    put(t + fill + ".svg", x, ground + 100)
put(t + "spikes.svg", 400, ground + 6 - 50 + 6)
put(t + "platform.svg", 640, 380)
put(t + "platform_small.svg", 980, 300)
crate = {"meadow": "normal", "cave": "dark", "winter": "winter_dark"}[theme]
put("crates/crate_%s_coin.svg" % crate, 180, 320)
put("crates/crate_%s.svg" % crate, 280, 320)
for k, x in enumerate((660, 710, 760, 810)):
    put("pickups/coin.svg", x, 320)
put("pickups/heart.svg", 1000, 240)
put("pickups/spell_charge.svg", 1100, 480)
put("wizards/wizard_rodwe_run_1.svg", 120, ground + 6 - 128)
put("fx/spell_right_0.svg", 220, ground - 80)
en = {"meadow": ["wolf", "scarab", "porcupine"], "cave": ["caverat", "shardlizard", "cavecaterpillar"],
      "winter": ["blackbear", "darkbeast", "meatbug"]}[theme]
from xml.dom import minidom
def size(rel):
    d = minidom.parse(S + rel).documentElement
    return int(float(d.getAttribute("width"))), int(float(d.getAttribute("height")))
for name, x in zip(en, (520, 1000, 1150)):
    w, h = size("enemies/%s_walk_0.svg" % name)
    put("enemies/%s_walk_0.svg" % name, x - w // 2, ground + 6 - h)
put("enemies/fish_swim_0.svg", 760, ground - 40)
put("enemies/hornet_fly_0.svg", 880, 150)
put("ui/hud_heart_full.svg", 20, 16); put("ui/hud_heart_full.svg", 84, 16); put("ui/hud_heart_empty.svg", 148, 16)
put("ui/hud_coin.svg", 240, 14); put("ui/hud_spell.svg", 400, 14); put("ui/hud_clock.svg", 560, 14)
put("ui/button_pause.svg", 1150, 10)
put("ui/touch_left.svg", 20, 540); put("ui/touch_right.svg", 200, 540)
put("ui/touch_jump.svg", 1100, 540); put("ui/touch_fire.svg", 920, 540)
cmd.append(out)
subprocess.check_call(cmd)
