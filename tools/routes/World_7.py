"""World_7, the deep cave: the decisions of its steady route (see late.py for the tried ones)."""
import late

HEADER = "World_7 from start to portal: a steady player's route"


def plan(r):
    late.fire_from_ground(r, 10)
    late.jump_over(r, [26.3, 26.0, 26.6, 25.7])   # onto the cracked platform
    r.jump_at(34.4)                   # and on before it drops
    r.jump_at(45.7)
    r.jump_at(47.6)
    late.fire_from_ground(r, 52)
    late.jump_over(r, [62.5, 62.2, 62.8])
    late.cross_pool(r, 70.6, 74.5, "greenfish")
    late.stomp(r, "Cavecaterpillar_1")
    r.jump_at(98.7)
    late.fire_from_ground(r, 101)
    late.jump_over(r, [110.3, 110.0, 110.6, 109.7])
    r.jump_at(118.4)
    late.jump_over(r, [128.3, 128.0, 128.6, 127.7])
    r.jump_at(136.4)
    r.jump_at(153.0, double_after=16)
    late.stomp(r, "Caverat_2")
    late.jump_over(r, [176.3, 176.0, 176.6])
    late.fire_from_ground(r, 182)
    r.jump_at(202.7)
    late.cross_pool(r, 204.6, 208.5, "greenfish")
    late.stomp(r, "Cavecaterpillar_2")
    late.jump_over(r, [232.3, 232.0, 232.6])
    r.finish()
