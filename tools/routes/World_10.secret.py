"""World_10's second run: the steady way to the boss arena, then up onto the ledge at its mouth into
the rock over it (the coin trail runs in), and back down to the fight."""
import importlib.util
import os

import late

HEADER = "World_10 through the hidden room over the arena's ledge and the boss: three stars"

_spec = importlib.util.spec_from_file_location("route_World_10_steady", os.path.join(os.path.dirname(__file__), "World_10.py"))
steady = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(steady)


def up_into_the_rock(r, hold):
    """From the ground right of the ledge: a jump and a double jump back to the left, holding left
    for `hold` frames."""
    f = r.frame
    r.add(f, "axis Horizontal -1")
    r.add(f, "tap Jump")
    r.add(f + 14, "tap Jump")
    r.add(f + hold, "axis Horizontal 0")
    r.frame = f + hold + 1


def plan(r):
    steady.to_arena(r)
    r.stop_at(steady.ARENA_ENTRY)
    baseline = late.lives(r, r.frame)

    def inside(f):
        return late.unhurt(r, baseline)(f) and r.secrets(f)[0] >= 1 and r.hero(f)["isGrounded"]
    late.attempt(r, range(14, 60, 3), lambda k: up_into_the_rock(r, k), inside, horizon=60)
    r.frame += 60
    r.run(1, r.frame)  # off the ledge's right end, back to the fight's place
    late.boss_fight(r, steady.ARENA_ENTRY)
    r.finish()
