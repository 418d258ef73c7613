"""World_6, the flooded cave: the decisions of its steady route (see late.py for the tried ones)."""
import late

HEADER = "World_6 from start to portal: a steady player's route"


def plan(r):
    late.stomp(r, "Meatbug_1")
    late.cross_pool(r, 24.6, 28.5, "pinkfish")
    r.jump_at(36.7)
    r.jump_at(38.6)
    late.fire_from_ground(r, 44)
    late.stomp(r, "Purplescarab_2")
    r.stop_at(59.4)
    late.ride(r, "Mover_1", 62.5, 72.5)
    late.jump_over(r, [80.5, 80.0, 81.0])
    r.jump_at(87.7)
    late.fire_from_ground(r, 89.5)
    r.jump_at(101.0, double_after=16)
    late.stomp(r, "Meatbug_2")
    late.jump_over(r, [126.3, 126.0, 126.6])
    late.jump_over(r, [134.0, 133.6, 134.4])
    late.fire_from_ground(r, 142.5)
    r.stop_at(149.4)
    late.ride(r, "Mover_2", 152.5, 161.5)
    late.fire_from_ground(r, 170)
    r.jump_at(195.7)
    late.cross_pool(r, 198.8, 202.5, "pinkfish")
    late.stomp(r, "Meatbug_3")
    late.jump_over(r, [227.3, 227.0, 227.6])
    r.finish()
