#!/usr/bin/env python3
"""The beginner bot's count of lost hearts, on made-up traces of the ways a heart goes: one loss
each, with its cause, however the game shows it (water takes every heart at once, a fall puts the
hero out as it counts one off, the last heart's game over puts the count back, and a restarted
level reads no count in its first frame)."""
import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "routes"))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import beginner  # noqa: E402
from route import Route  # noqa: E402

SPIKES = (30.0, 32.0, "spikes", "Spikes_1")
WATER = (40.0, 44.0, "water", "Water_1")
PIT = (50.0, 54.0, "gap", "pit")


def row(lives, x, active=True, y=-0.1, time=100.0, movers=(), loss=""):
    hero = {"name": "Rodwe", "active": active, "position": [x, y, 0.0], "isGrounded": True}
    return {"movers": list(movers), "sections": {"play": {"data": {"lives": lives}, "hero": hero, "timeLeft": time,
                                                         "levelComplete": {"active": False}, "loss": loss}}}


def bot(rows):
    b = object.__new__(beginner.Beginner)
    b.r = object.__new__(Route)
    b.r.rows = rows
    b.threats, b.platforms, b.kinds = [SPIKES, WATER, PIT], set(), {"Wolf_1": "wolf"}
    return b


def story(*steps):
    """Frames from a list of (frames, lives, x, active, movers) steps, after a lead-in with the
    first step's count."""
    rows = [row(steps[0][1], 0.0 + i * 0.1) for i in range(20)]
    for n, lives, x, active, movers in steps:
        rows += [row(lives, x, active, movers=movers) for _ in range(n)]
    return rows


class LossesCounted(unittest.TestCase):
    def test_each_way_of_losing_is_one_loss_with_its_cause(self):
        wolf = [["Wolf_1", 20.5, -0.2, -2.0, 0.0]]
        cases = [
            ("hit by an enemy", story((10, 3, 20.0, True, wolf), (10, 2, 19.0, True, ())),
             ["hit by Wolf_1 (wolf)"]),
            ("water takes them all", story((10, 3, 41.0, True, ()), (5, 0, 42.0, True, ()), (30, 3, 42.0, False, ())),
             ["water Water_1"]),
            ("a fall with hearts left", story((10, 3, 52.0, True, ()), (30, 2, 52.0, False, ())), ["pit"]),
            ("the last heart on spikes", story((10, 1, 31.0, True, ()), (30, 3, 31.0, False, ())),
             ["spikes Spikes_1 (the last heart)"]),
        ]
        for what, rows, want in cases:
            with self.subTest(what=what):
                self.assertEqual([c for _, _, c in bot(rows).losses(len(rows))], want)

    def test_the_games_own_word_for_a_fall_wins_over_an_enemy_near(self):
        wolf = [["Wolf_1", 52.5, -0.2, -2.0, 0.0]]
        rows = story((10, 3, 52.0, True, wolf))
        rows += [row(2, 52.0, active=False, movers=wolf, loss="fell") for _ in range(30)]
        self.assertEqual([c for _, _, c in bot(rows).losses(len(rows))], ["pit"])

    def test_a_restarted_level_reading_no_count_yet_is_no_loss(self):
        rows = story((10, 3, 52.0, True, ()), (30, 2, 52.0, False, ()))
        rows += [row(0, 0.0, y=0.0, time=0.0)] + [row(2, 0.1 * i) for i in range(30)]
        self.assertEqual(len(bot(rows).losses(len(rows))), 1)


if __name__ == "__main__":
    unittest.main()
