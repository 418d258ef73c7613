"""Building blocks of a level's world, in world units (1 unit = 100 px of art): ground runs, steps,
platforms, pickups, crates, walkers, spikes, the kill zone and the level end. Layers and tags are
the game's vocabulary."""

import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def have(header):
    """Whether a behaviour is in the tree yet (scenes name only behaviours that exist)."""
    return os.path.exists(os.path.join(ROOT, "src", header))


def asset(path, fallback=None):
    return path if os.path.exists(os.path.join(ROOT, "assets", path)) else fallback


L = {"Default": 0, "Ground": 8, "Enemy": 11, "EnemyHead": 12, "Crate": 14, "Pickup": 15, "Trigger": 16}


class World:
    def __init__(self, theme):
        self.theme = theme
        self.objects = []
        self.counts = {"coins": 0, "enemies": 0, "hearts": 0, "spells": 0, "crates": 0, "coinCrates": 0}
        self._n = {}

    def name(self, base):
        self._n[base] = self._n.get(base, 0) + 1
        return f"{base}_{self._n[base]}"

    def tile(self, t):
        return f"sprites/tiles/{self.theme}/{t}.svg"

    def add(self, o):
        self.objects.append(o)
        return o

    # ---- terrain
    def ground(self, left, right, top, depth=6):
        """A run of ground from x=left to x=right whose walkable top is at y=top."""
        w = right - left
        cx = (left + right) / 2
        # The art's walkable top is 6 px under the top tile's upper edge, 0.44 above its centre.
        body = {"type": "BoxCollider", "size": [w, depth], "offset": [0, 0.44 - depth / 2]}
        tiles = [
            {"name": "Top", "position": [0, 0, 0], "behaviours": [
                {"type": "SpriteRenderer", "sprite": self.tile("ground_top"), "drawMode": "Tiled",
                 "size": [w - 2, 1], "sortingOrder": 0}]},
            {"name": "LeftEdge", "position": [-w / 2 + 0.5, 0, 0], "behaviours": [
                {"type": "SpriteRenderer", "sprite": self.tile("ground_left"), "sortingOrder": 0}]},
            {"name": "RightEdge", "position": [w / 2 - 0.5, 0, 0], "behaviours": [
                {"type": "SpriteRenderer", "sprite": self.tile("ground_right"), "sortingOrder": 0}]},
            {"name": "Fill", "position": [0, -(depth - 1) / 2 - 0.5, 0], "behaviours": [
                {"type": "SpriteRenderer", "sprite": self.tile("ground_fill"), "drawMode": "Tiled",
                 "size": [w - 2, depth - 1], "sortingOrder": 0}]},
            {"name": "FillLeft", "position": [-w / 2 + 0.5, -(depth - 1) / 2 - 0.5, 0], "behaviours": [
                {"type": "SpriteRenderer", "sprite": self.tile("ground_fill_left"), "drawMode": "Tiled",
                 "size": [1, depth - 1], "sortingOrder": 0}]},
            {"name": "FillRight", "position": [w / 2 - 0.5, -(depth - 1) / 2 - 0.5, 0], "behaviours": [
                {"type": "SpriteRenderer", "sprite": self.tile("ground_fill_right"), "drawMode": "Tiled",
                 "size": [1, depth - 1], "sortingOrder": 0}]},
        ]
        return self.add({"name": self.name("Ground"), "tag": "Ground", "layer": L["Ground"],
                         "position": [cx, top - 0.44, 0], "behaviours": [body], "children": tiles})

    def wall(self, x, bottom, top):
        """An invisible wall that keeps the hero in the level."""
        return self.add({"name": self.name("Wall"), "tag": "Untagged", "layer": L["Ground"],
                         "position": [x, (bottom + top) / 2, 0],
                         "behaviours": [{"type": "BoxCollider", "size": [1, top - bottom]}]})

    def platform(self, x, top, small=False, tag="Platform"):
        w = 1 if small else 2
        return self.add({"name": self.name("Platform"), "tag": tag, "layer": L["Ground"],
                         "position": [x, top - 0.24, 0], "behaviours": [
                             {"type": "BoxCollider", "size": [w, 0.48], "offset": [0, -0.0]},
                             {"type": "SpriteRenderer", "sprite": self.tile("platform_small" if small else "platform"),
                              "sortingOrder": 0}]})

    def spikes(self, left, count, ground_top):
        """A row of spikes standing on the ground."""
        w = count
        self.counts.setdefault("spikes", 0)
        self.counts["spikes"] += count
        return self.add({"name": self.name("Spikes"), "tag": "Spikes", "layer": L["Enemy"],
                         "position": [left + w / 2, ground_top + 0.25, 0], "behaviours": [
                             {"type": "BoxCollider", "size": [w - 0.1, 0.4], "offset": [0, -0.05],
                              "isTrigger": True},
                             {"type": "SpriteRenderer", "sprite": self.tile("spikes"), "drawMode": "Tiled",
                              "size": [w, 0.5], "sortingOrder": 1}]})

    def kill_zone(self, left, right, y):
        return self.add({"name": self.name("KillZone"), "tag": "Untagged", "layer": L["Trigger"],
                         "position": [(left + right) / 2, y, 0], "behaviours": [
                             {"type": "BoxCollider", "size": [right - left, 1], "isTrigger": True}] +
                         ([{"type": "CarbageController"}] if have("world/carbage_controller.hpp") else [])})

    def level_end(self, x, ground_top):
        return self.add({"name": "LevelEnd", "tag": "LevelComplete", "layer": L["Trigger"],
                         "position": [x, ground_top + 1.0, 0], "behaviours": [
                             {"type": "BoxCollider", "size": [1.0, 2.0], "isTrigger": True},
                             {"type": "SpriteRenderer", "sprite": "sprites/level/portal_0.svg", "sortingOrder": 1},
                             {"type": "Animator", "controller": {"defaultState": "Swirl", "states": [
                                 {"name": "Swirl", "clip": {"loop": True, "frameRate": 6, "frames": [
                                     "sprites/level/portal_0.svg", "sprites/level/portal_1.svg"]}}]}}]})

    def sign(self, x, ground_top, sprite):
        return self.add({"name": self.name("Sign"), "position": [x, ground_top + 0.5, 1], "behaviours": [
            {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": -1}]})

    # ---- pickups
    def coin(self, x, y):
        self.counts["coins"] += 1
        return self.add({"name": self.name("Coin"), "tag": "Coins", "layer": L["Pickup"], "position": [x, y, 0],
                         "behaviours": [
                             {"type": "CircleCollider", "radius": 0.25, "isTrigger": True},
                             {"type": "SpriteRenderer", "sprite": "sprites/pickups/coin.svg", "sortingOrder": 1},
                             {"type": "Animator", "controller": {"defaultState": "Spin", "states": [
                                 {"name": "Spin", "clip": {"loop": True, "frameRate": 8, "frames": [
                                     f"sprites/pickups/coin_spin_{i}.svg" for i in range(4)]}}]}},
                             {"type": "CoinsControl", "coinFX": 1, "speed": 0.3}]})

    def coin_row(self, x0, y, n, dx=0.8):
        for i in range(n):
            self.coin(x0 + i * dx, y)

    def coin_arc(self, x0, y, n, height=1.5, dx=0.7):
        for i in range(n):
            t = i / (n - 1) if n > 1 else 0.5
            self.coin(x0 + i * dx, y + height * 4 * t * (1 - t))

    def heart(self, x, y):
        self.counts["hearts"] += 1
        return self.add({"name": self.name("Heart"), "tag": "Heart", "layer": L["Pickup"], "position": [x, y, 0],
                         "behaviours": [
                             {"type": "CircleCollider", "radius": 0.3, "isTrigger": True},
                             {"type": "SpriteRenderer", "sprite": "sprites/pickups/heart.svg", "sortingOrder": 1},
                             {"type": "HeartControl", "hearthFX": 1, "speed": 0.5}]})

    def spell(self, x, y):
        self.counts["spells"] += 1
        return self.add({"name": self.name("SpellCharge"), "tag": "Powerup_Bullet", "layer": L["Pickup"],
                         "position": [x, y, 0], "behaviours": [
                             {"type": "CircleCollider", "radius": 0.28, "isTrigger": True},
                             {"type": "SpriteRenderer", "sprite": "sprites/pickups/spell_charge.svg",
                              "sortingOrder": 1},
                             {"type": "SpellsControll", "spellsFX": 1, "speed": 0.3}]})

    # ---- crates: a solid box to stand on, and under it the trigger the hero's head breaks
    def crate(self, x, bottom, kind="Breakable"):
        sprite = {"Breakable": "crate_normal", "RewardBreakable": "crate_normal_coin",
                  "RewardBreakableHeart": "crate_normal_heart"}[kind]
        self.counts["crates"] += 1
        if kind == "RewardBreakable":
            self.counts["coinCrates"] += 1
        return self.add({"name": self.name("Crate"), "tag": "Ground", "layer": L["Ground"],
                         "position": [x, bottom + 0.5, 0], "behaviours": [
                             {"type": "BoxCollider", "size": [1.0, 1.0]},
                             {"type": "SpriteRenderer", "sprite": f"sprites/crates/{sprite}.svg", "sortingOrder": 1}],
                         "children": [{"name": "CrateHit", "tag": kind, "layer": L["Crate"],
                                       "position": [0, -0.5, 0],
                                       "behaviours": [{"type": "BoxCollider", "size": [0.8, 0.2],
                                                      "isTrigger": True}]}]})

    # ---- enemies: the kind's patrol template (body, head trigger, death figure) between two markers
    def walker(self, kind, x, ground_top, left, right, speed=-1.5):
        sprite, h = {"EnemyWolf": ("wolf", 0.8), "EnemyScarab": ("scarab", 0.56)}[kind]
        self.counts["enemies"] += 1
        n = self.name(sprite.capitalize())
        lb, rb = f"{n}_left", f"{n}_right"
        self.add({"name": f"{n}_LeftBound", "id": lb, "position": [left, ground_top + 0.5, 0]})
        self.add({"name": f"{n}_RightBound", "id": rb, "position": [right, ground_top + 0.5, 0]})
        return self.add({"template": f"templates/enemies/patrol/{sprite}.json", "name": n,
                         "position": [x, ground_top + h / 2 + 0.02, 0],
                         "behaviours": [{"type": "EnemyPatroll", "leftBound": "#" + lb, "rightBound": "#" + rb,
                                         "speed": speed}]})
