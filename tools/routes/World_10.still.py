"""World_10's steady route to the boss arena's entry, where the player then lets go of every key:
the boss must win that fight (tests/replays/level_replays_test.cpp plays it on)."""
import importlib.util
import os

HEADER = "World_10 to the boss arena's entry, then no key pressed"

_spec = importlib.util.spec_from_file_location("route_World_10_steady", os.path.join(os.path.dirname(__file__), "World_10.py"))
steady = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(steady)


def plan(r):
    steady.to_arena(r)
    r.stop_at(steady.ARENA_ENTRY)
