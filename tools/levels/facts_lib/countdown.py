"""A level's countdown against its steady route: the route's time is what the recorded run
tests/replays/<Scene>.input takes to reach the level-complete screen, played by the built game."""
import json
import os
import subprocess
import tempfile

from .mapread import ROOT

REPLAYS = os.path.join(ROOT, "tests", "replays")


class RunError(Exception):
    """The recorded run could not be played to the level-complete screen."""


def route_time(binary, scene, max_time):
    """Seconds the steady route of `scene` takes (None when it has no recorded run): the level's
    countdown (`max_time`) less the time left when the level-complete screen stops it."""
    replay = os.path.join(REPLAYS, f"{scene}.input")
    if not os.path.exists(replay):
        return None
    with tempfile.TemporaryDirectory() as data:  # the run's save never touches the player's
        run = subprocess.run([binary, "--headless", "--data-dir", data, "--start-at", scene,
                              "--input", replay, "--report"], capture_output=True, text=True)
    if run.returncode != 0:
        raise RunError(f"{scene}: the recorded run stopped with code {run.returncode}: {run.stderr.strip()[-300:]}")
    out = run.stdout
    play = json.JSONDecoder().raw_decode(out[out.find("{"):])[0].get("play") or {}  # a log line may follow
    if not (play.get("levelComplete") or {}).get("active") or play.get("timerOn"):
        raise RunError(f"{scene}: the recorded run doesn't reach the level-complete screen")
    return max_time - play["timeLeft"]


def figures(level, binary):
    """maxTime, the steady route's time and their ratio (route and ratio None without a run)."""
    max_time = float(level.numbers.get("maxTime", 0))
    t = route_time(binary, level.name, max_time)
    return {"maxTime": max_time, "routeTime": None if t is None else round(t, 2),
            "ratio": round(max_time / t, 2) if t else None}


def misses(held, level, c):
    """The countdown of a level its list holds, outside the range."""
    rule = held.get("countdown")
    if not rule or level not in rule.get("held", []):
        return []
    lo, hi = rule["min"], rule["max"]
    if c["ratio"] is None:
        return [f"{level}: countdown: no steady route to measure maxTime {c['maxTime']:g} s against"]
    if not lo <= c["ratio"] <= hi:
        return [f"{level}: countdown: maxTime {c['maxTime']:g} s is {c['ratio']:g}x its steady route "
                f"({c['routeTime']:g} s), outside {lo:g}-{hi:g}x"]
    return []
