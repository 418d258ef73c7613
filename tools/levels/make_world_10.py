"""Writes assets/levels/World_10.tmj (the finale: each earlier idea once, then the boss) with mapkit;
run from anywhere. The boss arena (x 221 on) is kept as it was built: the low cover at its mouth,
the two ledges, the rock over the left ledge with its hidden room, the gate and the portal."""
import sys
import os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mapkit
from mapkit import Map

m = Map("World_10", left=-10, top=11.36, width=264, height=20, theme="winter", background="#9cc8ee")
back = m.tile_layer("Hollow", solid=False, sortingOrder=-2)
G = m.tile_layer("Ground")
U = m.tile_layer("Ground (ledges)")
L = m.object_layer("Level")
BOTTOM = -8.64
HALF = {"wolf": 0.42, "porcupine": 0.37, "blackbear": 0.52, "darkbeast": 0.47, "meatbug": 0.32,
        "purplescarab": 0.3}


def ground(a, b, top):
    m.ground(G, a, b, top, rows=round(top + 0.06 - BOTTOM))


def coins(xs, y):
    for x in xs:
        coin(x, y)


def coin(x, y):
    coin.n = getattr(coin, "n", 0) + 1
    m.piece(L, "pickups/coin", x, y, name=f"Coin_{coin.n}")


def row(a, b, y, step=1.0):
    n = int(round((b - a) / step)) + 1
    coins([a + i * step for i in range(n)], y)


def arc(x0, top):
    """Three coins where a steady jump over a spike row or a pool carries the wizard, x0 the first
    (a running jump from about 1.5 before a spike row, a standing one from a pool's edge)."""
    for i, h in enumerate((2.7, 3.0, 2.8)):
        coin(x0 + i, top + h)


def patrol(kind, name, a, b, top, speed=2.0):
    lb = m.marker(L, name + "_LeftBound", a, top + 0.5)
    rb = m.marker(L, name + "_RightBound", b, top + 0.5)
    m.piece(L, "enemies/patrol/" + kind, (a + b) / 2, top + HALF[kind], name=name,
            **{"EnemyPatroll.speed": -speed, "leftBound": lb, "rightBound": rb})


def hornet(name, x, top):
    m.piece(L, "enemies/hornet", x, top, name=name)


def spikes(name, x0, n, top):
    m.piece(L, "hazards/winter/spikes", x0 + n / 2, top + 0.25, name=name, width=n * 100, height=50,
            **{"BoxCollider.size": [n - 0.1, 0.4], "SpriteRenderer.size": [n, 0.5]})


def pit(name, a, b, top):
    w = b - a
    m.piece(L, "level/pit/winter", (a + b) / 2, top - 4, name=name, width=w * 100, height=800,
            **{"SpriteRenderer.size": [w, 8]})


def pool(name, a, b, top, delay, kind="fish"):
    w = b - a
    m.piece(L, "hazards/winter/water", (a + b) / 2, top - 0.6, name=name, width=w * 100, height=40,
            **{"BoxCollider.size": [w, 1.6]})
    prefix = {"fish": "FishSpawner_", "greenfish": "GreenfishSpawner_", "pinkfish": "PinkfishSpawner_"}[kind]
    o = m._object(L, prefix + name.split("_")[1], type="enemies/spawner/" + kind,
                  x=mapkit._px(m.px((a + b) / 2, 0)[0]), y=mapkit._px(m.px(0, top - 1.6)[1]), width=0, height=0,
                  point=True)
    o["properties"] = [mapkit._prop("spawnDelay", delay)]


def crate(kind, x, y, name):
    m.piece(L, "crates/winter_dark_" + kind, x, y, name=name)


def mover(name, a, b, speed):
    p1 = m.marker(L, name + "_A", a[0], a[1])
    p2 = m.marker(L, name + "_B", b[0], b[1])
    m.piece(L, "platforms/winter/moving", b[0], b[1], name=name, pos1=p1, pos2=p2, startPos=p2, speed=speed)


def dropper(name, x, y):
    m.piece(L, "platforms/winter/dropping", x, y, name=name)


def charge(x, top):
    m.piece(L, "pickups/spell_charge", x, top + 0.6)


m.area(L, "level/wall", -10, -6.64, -9, 11.36, name="Wall_1")
F_2, F_1, F0, F1, F2, F3 = -1.7, -0.7, 0.3, 1.3, 2.3, 3.3

# 1. the start: a wolf on the snow past an island
ground(-10, 16, F0)
charge(2.5, F0)
row(3.5, 5.5, F0 + 0.7)
m.island(U, 3, 7, F0 + 4.0)
patrol("wolf", "Wolf_1", 9, 15, F0)
# 2. the ice cliff: a step of two up, one down under a ledge with a scarab, spikes a good run on
ground(16, 22, F2)
row(17.5, 19.5, F2 + 0.7)
ground(22, 38, F1)
m.ledge(U, 23, 28, F1 + 4.0)
patrol("purplescarab", "Purplescarab_1", 23.5, 27.5, F1 + 4.0)
coins([24.5, 26.5], F1 + 4.7)
spikes("Spikes_1", 31, 2, F1)
arc(32, F1)
# 3. a porcupine's flat
ground(38, 49, F0)
charge(37.3, F1)
patrol("porcupine", "Porcupine_1", 39.5, 43, F0)
# 4. the pit onto a bear's cliff
pit("Pit_1", 49, 54, F0)
coins([51, 52], F0 + 3.0)
ground(54, 70, F1)
charge(56, F1)
row(57, 59, F1 + 0.7)
patrol("blackbear", "Blackbear_1", 64, 69.5, F1)
# 5. the shaft: a lift from the floor up to a high ledge with a porcupine and coins; crates under it
ground(70, 82, F0)
mover("Lift_1", (70.9, F0 - 0.2), (70.9, F0 + 5.3), 1.6)
m.ledge(U, 72, 80, F0 + 5.0)
patrol("porcupine", "Porcupine_2", 73, 79, F0 + 5.0)
row(74.5, 77.5, F0 + 5.7)
crate("coin", 75, F0 + 2.7, "Crate_1")
crate("coin", 76, F0 + 2.7, "Crate_2")
# 6. up the cliff, the dropping platforms over the pit, a wolf
ground(82, 97, F2)
row(89, 91, F2 + 0.7)
pit("Pit_2", 97, 104, F2)
for i, x in enumerate((98.5, 100.5, 102.5)):
    dropper(f"Dropper_{i + 1}", x, F2 - 0.3)
    coins([x], F2 + 0.7)
ground(104, 116, F1)
charge(105, F1)
patrol("wolf", "Wolf_2", 111, 115.5, F1)
# 7. the low ground's spikes, a darkbeast on the next step past an island with a meatbug, a pit with a moving platform
ground(116, 128, F_1)
spikes("Spikes_3", 123, 2, F_1)
arc(124, F_1)
ground(128, 142, F0)
charge(129, F0)
patrol("darkbeast", "Darkbeast_1", 136, 141, F0)
m.island(U, 129, 133, F0 + 4.0)
patrol("meatbug", "Meatbug_1", 129.5, 132.5, F0 + 4.0)
coins([130, 132], F0 + 4.7)
pit("Pit_3", 142, 146, F0)
mover("Mover_1", (143.0, F0 - 0.2), (145.0, F0 - 0.2), 1.6)
coins([144.0], F0 + 2.9)
# 8. a bear under a ledge with a wolf, the hornets over the snow and the pools (a dropping platform in the first)
ground(146, 158, F1)
charge(147, F1)
patrol("blackbear", "Blackbear_2", 148.5, 152.5, F1)
row(154, 156, F1 + 0.7)
m.ledge(U, 153, 158, F1 + 4.0)
patrol("wolf", "Wolf_3", 153.5, 157.5, F1 + 4.0)
coins([154.5, 156.5], F1 + 4.7)
ground(158, 163, F0)
row(159, 161, F0 + 0.7)
hornet("Hornet_1", 160.5, F0)
ground(163, 166, F_1)
pool("Water_1", 166, 170, F_1, 2.4)
dropper("Dropper_4", 168.0, F_1 - 0.3)
arc(167, F_1)
ground(170, 178, F0)
patrol("porcupine", "Porcupine_3", 171, 177, F0)
hornet("Hornet_2", 172.5, F0)
# 9. fish under the dropping platforms, an island with a scarab, a bear under a hornet
pool("Water_2", 178, 185, F0, 2.2, kind="greenfish")
dropper("Dropper_5", 180.0, F0 - 0.3)
dropper("Dropper_6", 183.0, F0 - 0.3)
coins([180.0, 183.0], F0 + 0.7)
ground(185, 194, F1)
charge(186, F1)
patrol("blackbear", "Blackbear_3", 190.5, 193.5, F1)
hornet("Hornet_3", 193, F1)
m.island(U, 186, 190, F1 + 4.0)
patrol("purplescarab", "Purplescarab_2", 186.5, 189.5, F1 + 4.0)
# 10. a pool of pink fish, down to the arena's run-in: spikes, a hornet over the charges, a heart
ground(194, 198, F0)
row(195, 196, F0 + 0.7)
pool("Water_3", 198, 201, F0, 2.6, kind="pinkfish")
arc(198.8, F0)
ground(201, 254, F_1)
spikes("Spikes_4", 207, 2, F_1)
arc(208, F_1)
hornet("Hornet_4", 213, F_1)
for x in range(210, 221):
    charge(x, F_1)
m.piece(L, "pickups/heart", 220.8, 0.1, name="Heart_1")

# 11. the boss arena, as it was built: the low cover, the two ledges, the rock with its hidden room
cover = m.tile_layer("Secret cover 1", solid=False, sortingOrder=6)
for x, top in ((223, 0.3), (225, 2.3), (226, 2.3), (231, 2.3), (232, 2.3), (224, 5.3), (225, 5.3), (226, 5.3)):
    col, r = m._cell(G, x, top)
    m.set_tile(G, col, r, "ground_top")
for x in (224, 225, 226):
    for top in (3.3, 4.3):
        col, r = m._cell(cover, x, top)
        m.set_tile(cover, col, r, "ground_fill")
coins([227.5, 226.5, 225.5], 3.0)
m.area(L, "level/secret_area", 225, 3.26, 226.5, 4.36, name="Secret_1", cover="Secret cover 1")
gate = m.piece(L, "level/boss_gate", 238.5, 2.3, name="BossGate")
boss = m.piece(L, "enemies/boss", 235, 0.47, name="Boss", health=8, delayBeforeFiring=2.4, gate=gate)
m.area(L, "level/boss_arena", 227.5, -2.7, 228.5, 9.3, name="BossArena", fight=boss)
# past the gate, charges that make up for those the fight took (the next level starts with them)
charge(240.5, F_1)
charge(241.5, F_1)
m.piece(L, "level/level_end", 245, 0.3, name="LevelEnd")
m.area(L, "level/wall", 253, -6.64, 254, 11.36, name="Wall_2")
m.area(L, "level/kill_zone", -10, -8.2, 254, -7.2, name="KillZone_1")
m.properties(shell="templates/level_shell.json", levelNumber=91, nextLevelNumber=101, nextScene="Ending",
             maxTime=140.0, ScoreForOneStars=350, ScoreForTwoStars=700, ScoreForThreeStars=1000,
             ScoreForNextLevel=350, theme="winter", music="winter", cameraY=1.7, coinValue=10,
             enemyCoinValue=50, heartValue=20)
print(m.save())
