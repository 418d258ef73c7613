#!/usr/bin/env python3
"""The level facts' shape figures: the jumps the tool works out are the jumps the game makes (a
headless run's trace on the graybox's flat start), and a small map with one fault of each kind
is refused for each, naming the level, the figure and the target.

    python3 tests/levels/facts_shape_test.py build/brindlecove"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
from facts_lib import jumps  # noqa: E402

BINARY = os.path.join(ROOT, "build", "brindlecove")
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "levels", "shape_faults.tmj")
FIXTURE_TARGETS = os.path.join(ROOT, "tests", "fixtures", "levels", "shape_faults_targets.json")
PRESS = 110  # the hero stands still on the graybox's flat start by then


def trace(lines, frames):
    """The hero of every frame of a headless graybox run with the given input lines."""
    with tempfile.TemporaryDirectory() as tmp:
        path, out = os.path.join(tmp, "in.input"), os.path.join(tmp, "trace")
        with open(path, "w") as f:
            f.write("".join(f"{line}\n" for line in lines))
        subprocess.run([BINARY, "--headless", "--start-at", "levels/Graybox.tmj", "--input", path, "--frames",
                        str(frames), "--trace", out], env=dict(os.environ, BRINDLECOVE_DATA_DIR=tmp), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            return [json.loads(line)["sections"]["play"]["hero"] for line in f]


class JumpsAsTheGameSteps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        first = trace([], 2)
        cls.wizard = next(w for w in jumps.wizards() if w.name == first[0]["name"])

    def rise(self, rows):
        base = rows[PRESS - 1]["position"][1]
        return max(r["position"][1] for r in rows[PRESS:]) - base

    def test_single_jump_height_and_length(self):
        rows = trace([f"{PRESS - 20} axis Horizontal 1", f"{PRESS} tap Jump"], PRESS + 200)
        self.assertAlmostEqual(self.rise(rows), self.wizard.apex, delta=0.01)
        take_off = rows[PRESS - 1]["position"][0]
        landed = next(r for r in rows[PRESS + 5:] if r["isGrounded"])
        self.assertAlmostEqual(landed["position"][0] - take_off, self.wizard.range, delta=0.1)

    def test_double_jump_height(self):
        w = self.wizard
        best = max(range(len(w.doubles)), key=lambda i: w.apex_of(w.doubles[i]))
        rows = trace([f"{PRESS} tap Jump", f"{PRESS + w.first_double() + best} tap Jump"], PRESS + 300)
        self.assertAlmostEqual(self.rise(rows), w.double_apex, delta=0.02)

    def test_the_double_jump_waits_for_its_delay(self):
        w = self.wizard
        early = trace([f"{PRESS} tap Jump", f"{PRESS + w.first_double() - 1} tap Jump"], PRESS + 300)
        self.assertAlmostEqual(self.rise(early), w.apex, delta=0.01)
        on_time = trace([f"{PRESS} tap Jump", f"{PRESS + w.first_double()} tap Jump"], PRESS + 300)
        self.assertGreater(self.rise(on_time), w.apex + 0.5)


class FaultsNamed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "levels", "facts"), "--summary",
                              f"--targets={FIXTURE_TARGETS}", FIXTURE], capture_output=True, text=True)
        cls.code, cls.faults = run.returncode, run.stderr.splitlines()

    def test_each_fault_is_named(self):
        self.assertEqual(self.code, 1)
        for figure, says in [
            ("verticalRange", "shape_faults: vertical range of the standing surfaces (tiles): 7 misses the target >= 8"),
            ("somethingNew", "shape_faults: new mechanics (or new pairs within a screen): 0 newMechanics, 0 newPairs"),
            ("unreachable", "Coin_high at (5.0, 6.0)"),
            ("unreachable", "Coin_buried at (20.5, -1.5) inside the ground"),
            ("leapsOfFaith", "the jump at x=34.0 lands on ground(40.00..60.00 @ -7.70) out of view"),
            ("the pit at x=10", "the pit at x=10.0 (4.0 wide) is not drawn as a drop"),
        ]:
            with self.subTest(figure=figure):
                self.assertTrue(any(says in f and (figure in f or figure.startswith("the pit")) for f in self.faults),
                                f"no fault saying {says!r} in {self.faults}")

    def test_what_is_fine_or_exempt_is_not_a_fault(self):
        for fine in ["Coin_fine", "x=24.0", "flatShare"]:
            with self.subTest(fine=fine):
                self.assertFalse(any(fine in f for f in self.faults), self.faults)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        BINARY = sys.argv.pop(1)
    unittest.main()
