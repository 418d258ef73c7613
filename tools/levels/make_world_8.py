"""Writes assets/levels/World_8.tmj (the winter ice cliffs) with mapkit; run from anywhere."""
import sys
import os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mapkit
from mapkit import Map

m = Map("World_8", left=-10, top=11.36, width=264, height=20, theme="winter", background="#9cc8ee")
back = m.tile_layer("Hollow", solid=False, sortingOrder=-2)
deco = m.tile_layer("Decoration (behind)", offset=(0, 0.06), solid=False, sortingOrder=-1)
G = m.tile_layer("Ground")
U = m.tile_layer("Ground (ledges)")
L = m.object_layer("Level")
BOTTOM = -8.64

def ground(a, b, top):
    rows = round(top + 0.06 - BOTTOM)
    m.ground(G, a, b, top, rows=rows)

def coins(xs, y):
    for x in xs:
        m.piece(L, "pickups/coin", x, y)

def row(a, b, y, step=1.0):
    n = int(round((b - a) / step)) + 1
    coins([a + i * step for i in range(n)], y)

def arc(x0, top, n=5, w=1.0):
    hs = [0.9, 1.9, 2.3, 1.9, 0.9] if n == 5 else [1.2, 2.0, 2.0, 1.2]
    coins([x0 + i * w for i in range(n)], [top + h for h in hs][0]) if False else None
    for i in range(n):
        m.piece(L, "pickups/coin", x0 + i * w, top + hs[i])

def patrol(kind, name, a, b, top, speed):
    lb = m.marker(L, name + "_LeftBound", a, top + 0.5)
    rb = m.marker(L, name + "_RightBound", b, top + 0.5)
    half = {"wolf": 0.42, "porcupine": 0.37, "blackbear": 0.52}[kind]
    m.piece(L, "enemies/patrol/" + kind, (a + b) / 2, top + half, name=name,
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

def pool(name, a, b, top, delay):
    w = b - a
    m.piece(L, "hazards/winter/water", (a + b) / 2, top - 0.6, name=name, width=w * 100, height=40,
            **{"BoxCollider.size": [w, 1.6]})
    o = m._object(L, "FishSpawner_" + name.split("_")[1], type="enemies/spawner/fish",
                  x=mapkit._px(m.px((a + b) / 2, 0)[0]), y=mapkit._px(m.px(0, top - 1.6)[1]), width=0, height=0,
                  point=True)
    o["properties"] = [mapkit._prop("spawnDelay", delay)]

def crate(kind, x, y, name):
    m.piece(L, "crates/winter_dark_" + kind, x, y, name=name)

def mover(name, a, b, y, speed, vertical=False):
    p1 = m.marker(L, name + "_A", a[0], a[1])
    p2 = m.marker(L, name + "_B", b[0], b[1])
    m.piece(L, "platforms/winter/moving", b[0], b[1], name=name, pos1=p1, pos2=p2, startPos=p2, speed=speed)

def dropper(name, x, y):
    m.piece(L, "platforms/winter/dropping", x, y, name=name)

def platform(name, x, y):
    m.piece(L, "platforms/winter/platform", x, y, name=name)

m.area(L, "level/wall", -10, -6.64, -9, 11.36, name="Wall_1")

# 1. the start on the snow, a wolf on the flat, the first ice cliff (a step of two)
F0, F1, F2, F3, F4, LOW = -0.7, 0.3, 1.3, 2.3, 3.3, -1.7
ground(-10, 14, F0)
row(2, 4, F0 + 0.7)
patrol("wolf", "Wolf_1", 6, 13, F0, 1.8)
m.island(U, 8, 12, F0 + 3.0)
coins([9, 10, 11], F0 + 3.7)
# 2. the first hornet, over a long flat cliff top with room to back away
ground(14, 26, F2)
hornet("Hornet_1", 21, F2)
row(17, 18, F2 + 0.7)
crate("coin", 23, F2 + 2.7, "Crate_1")
# the first pit, four wide, onto a higher cliff
pit("Pit_1", 26, 30, F2)
ground(30, 44, F3)
m.island(U, 33, 40, F3 + 3.0)
row(33.5, 39.5, F3 + 3.7, 2.0)
patrol("porcupine", "Porcupine_1", 31, 43, F3, 1.9)
# 3. down the cliff to spikes, then the first pool
ground(44, 52, F1)
spikes("Spikes_1", 48.5, 2, F1)
arc(47.5, F1)
ground(52, 60, F0)
m.piece(L, "pickups/spell_charge", 54, F0 + 0.6)
pool("Water_1", 60, 64, F0, 2.2)
arc(60, F0)
ground(64, 72, F1)
mover("Mover_3", (66.5, F1 + 2.64), (69.5, F1 + 2.64), F1, 1.0)  # the coin platform over the bank shuttles
coins([67.5, 68.5], F1 + 3.3)
ground(72, 84, F3)
patrol("blackbear", "Blackbear_1", 73.5, 77, F3, 1.7)  # short of where a climb lands
hornet("Hornet_2", 80, F3)
# 4. the moving platform over a wide pit
pit("Pit_2", 84, 92, F3)
mover("Mover_1", (85.5, F3 - 0.2), (90.5, F3 - 0.2), F3, 2.2)
row(86, 90, F3 + 1.0, 2.0)
ground(92, 108, F2)
m.ledge(U, 96, 104, F2 + 4.0)  # room under it to hop the wolf
row(97, 103, F2 + 4.7, 2.0)
patrol("wolf", "Wolf_2", 97, 107, F2, 2.0)
hornet("Hornet_3", 101, F2)
pit("Pit_3", 108, 112, F2)
# 5. spikes under a ledge, the second pool, the hill with its hidden room
ground(112, 126, F1)
spikes("Spikes_2", 117, 2, F1)
m.ledge(U, 115, 122, F1 + 4.0)  # high enough that a jump over the spikes clears its underside
row(115.5, 121.5, F1 + 4.7, 2.0)
m.piece(L, "pickups/heart", 124, F1 + 0.6)
pool("Water_2", 126, 132, F1, 2.0)
mover("Mover_2", (127, F1 - 0.2), (131, F1 - 0.2), F1, 1.8)
ground(132, 140, F0)
patrol("porcupine", "Porcupine_2", 133, 139, F0, 1.9)
ground(140, 148, F2)
ground(148, 158, F2 + 3.0)
coins([145, 146, 147], F2 + 0.7)
# the hidden room in the hill: its face and inside are a cover over an empty hollow
cover = m.tile_layer("Secret cover 1", solid=False, sortingOrder=6)
for c in range(148, 155):
    for y in (F2 + 1.0, F2 + 2.0):
        col, r = m._cell(G, c, y)
        G["data"][r * m.w + col] = 0
        m.set_tile(cover, col, r, "ground_fill_left" if c == 148 else "ground_fill")
        m.set_tile(back, col, r, "back")
    col, r = m._cell(G, c, F2)
    m.set_tile(G, col, r, "ground_top")
coins([149.5, 150.5, 151.5, 152.5], F2 + 0.7)
m.piece(L, "pickups/spell_charge", 154, F2 + 0.6)
m.area(L, "level/secret_area", 148, F2, 155, F2 + 2.0, name="Secret_1", cover="Secret cover 1")
# 6. a bear under a hornet, dropping platforms over a pit, spikes and a wolf
ground(158, 172, F2)
patrol("blackbear", "Blackbear_2", 165, 171, F2, 1.9)
m.island(U, 162, 168, F2 + 3.0)
row(163, 167, F2 + 3.7, 2.0)
pit("Pit_4", 172, 180, F2)
dropper("Dropper_1", 174.5, F2 - 0.3)
dropper("Dropper_2", 178.0, F2 - 0.3)
coins([174.5, 178.0], F2 + 0.7)
ground(180, 196, F0)
spikes("Spikes_3", 187, 2, F0)
arc(186, F0)
pool("Water_3", 196, 200, F0, 2.0)
# 7. the last cliffs: a porcupine under a ledge, a pit, crates under the last hornet, the portal
ground(200, 214, F1)
m.ledge(U, 203, 211, F1 + 3.0)
row(204, 210, F1 + 3.7, 2.0)
patrol("porcupine", "Porcupine_3", 201, 213, F1, 2.0)
pit("Pit_5", 214, 218, F1)
ground(218, 230, F2)
crate("coin", 222, F2 + 2.7, "Crate_2")
crate("heart", 223, F2 + 2.7, "Crate_3")
crate("coin", 224, F2 + 2.7, "Crate_4")
hornet("Hornet_5", 226, F2)
spikes("Spikes_4", 227, 2, F2)
ground(230, 254, F0)
row(233, 241, F0 + 0.7, 2.0)
m.piece(L, "level/level_end", 245.3, F0 + 1.0, name="LevelEnd")
m.area(L, "level/wall", 253, -6.64, 254, 11.36, name="Wall_2")
m.area(L, "level/kill_zone", -10, -8.2, 254, -7.2, name="KillZone_1")
# coins along the jumps of the way on: over the first pit, up the first bear's cliff, over the third pit and the platform pool
for x, y in ((26.5, 3.75), (28.1, 4.45), (29.7, 4.2), (71.7, 2.85), (73.2, 3.45), (108.85, 3.95), (110.75, 4.45),
             (112.75, 3.45), (127.35, 2.95), (129.25, 3.45), (131.25, 2.45)):
    m.piece(L, "pickups/coin", x, y)
m.properties(shell="templates/level_shell.json", levelNumber=71, nextLevelNumber=81, nextScene="World_9",
             maxTime=120.0, ScoreForOneStars=300, ScoreForTwoStars=500, ScoreForThreeStars=700,
             ScoreForNextLevel=300, theme="winter", music="winter", cameraY=2.2, coinValue=10,
             enemyCoinValue=50, heartValue=20)
for x, top in ((3.0, F0), (17.0, F2), (36.0, F3), (81.5, F3), (94.0, F2), (113.5, F1), (134.5, F0), (141.5, F2), (160.5, F2), (183.0, F0), (202.0, F1)):
    m.piece(L, "pickups/spell_charge", x, top + 0.6)
print(m.save())
