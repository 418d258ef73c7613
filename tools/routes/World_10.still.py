"""World_10's steady route to the boss arena's entry, where the player then lets go of every key:
the boss must win that fight (tests/replays/level_replays_test.cpp plays it on)."""

import late

HEADER = "World_10 to the boss arena's entry, then no key pressed"

steady = late.steady(__file__)


def plan(r):
    steady.to_arena(r)
    r.stop_at(steady.ARENA_ENTRY)
