"""World_10, the last level, through the boss: the decisions of its steady route (see late.py for the tried ones)."""
import late

HEADER = "World_10 from start to portal through the boss: a steady player's route"
ARENA_ENTRY = 228.5  # just inside the arena's trigger: the fight wakes here


def to_arena(r):
    late.fire_from_ground(r, 9)
    late.cross_pool(r, 28.6, 32.5, "fish")
    r.jump_at(39.7)
    r.jump_at(41.6)
    late.fire_from_ground(r, 47)
    late.jump_over(r, [60.5, 60.0, 61.0])
    r.stop_at(69.4)
    late.ride(r, "Mover_1", 72.5, 81.5)
    late.stomp(r, "Meatbug_1")
    late.fire_from_ground(r, 104)
    r.jump_at(117.0, double_after=16)
    late.fire_from_ground(r, 122)
    late.jump_over(r, [140.3, 140.0, 140.6])
    late.jump_over(r, [148.0, 147.6, 148.4])
    late.fire_from_ground(r, 158)
    late.cross_pool(r, 168.6, 172.5, "greenfish")
    late.fire_from_ground(r, 178)
    r.jump_at(196.7)
    r.jump_at(221.4)  # over the low cover at the arena's mouth


def plan(r):
    to_arena(r)
    late.boss_fight(r, ARENA_ENTRY)
    r.finish()
