#!/usr/bin/env python3
"""Plays the whole campaign on one fresh data folder, as a player would: for each level in the
build order, a run starts at the menu, opens the level map, clicks the level's button and plays the
level by its recorded route (tests/replays/<Scene>.input, shifted to the frame the level starts in),
then the next run goes on from the save the last one left. After the last level the level-complete
screen's next-level button leads to the ending. Prints one line per level and exits non-zero if a
level is not finished with two stars or more, or the ending does not show every level's stars.
It plays the levels that are built (in project.json with a recorded route); a level whose
predecessor is not built yet has its entry opened in the save first, and says so.

    python3 tools/scenes/campaign.py [build/brindlecove] [DATA_DIR] [--keep]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ARGS = [a for a in sys.argv[1:] if a != "--keep"]
BINARY = ARGS[0] if ARGS else os.path.join(ROOT, "build", "brindlecove")
DATA = ARGS[1] if len(ARGS) > 1 else tempfile.mkdtemp(prefix="bc-campaign-")
FRESH = "--keep" not in sys.argv  # go on from the save already in DATA_DIR instead of a fresh one
SAVE_TOOL = os.path.join(os.path.dirname(BINARY), "brindlecove-save")

VIEW_X, VIEW_Y, CANVAS = 960, 540, 1.5  # view units; the canvases' 1280x720 reference is 1.5 times smaller
MAP_BUTTON = (1275, 600)                 # the menu's "Levels" button
NEXT_BUTTON = (1260, 810)                # the level-complete screen's next-level button
OPEN_MAP, CLICK_LEVEL = 10, 40           # frames of the two clicks


def level_button(n):
    """Where the level map draws World_n's button (as tools/scenes/level_map.py places it)."""
    x = -380 + 190 * ((n - 1) % 5)
    y = 60 if n <= 5 else -140
    return round(VIEW_X + CANVAS * x), round(VIEW_Y - CANVAS * y)


def run(events, frames, data=None):
    """One headless run of the input; returns its final report and the trace of every frame."""
    tmp = tempfile.mkdtemp(prefix="bc-campaign-run-")
    inp, trace = os.path.join(tmp, "run.input"), os.path.join(tmp, "run.trace")
    with open(inp, "w") as f:
        f.write("".join(f"{fr} {e}\n" for fr, e in sorted(events, key=lambda x: x[0])))
    out = subprocess.run([BINARY, "--headless", "--data-dir", data or DATA, "--input", inp, "--frames", str(frames),
                          "--trace", trace, "--report"], capture_output=True, text=True, check=True).stdout
    with open(trace) as f:
        rows = [json.loads(line) for line in f]
    shutil.rmtree(tmp)
    return json.loads(out), rows


def saved():
    out = subprocess.run([SAVE_TOOL, "dump", os.path.join(DATA, "game.dat")], capture_output=True, text=True,
                         check=True).stdout
    return json.loads(out)


def route(scene):
    path = os.path.join(ROOT, "tests", "replays", scene + ".input")
    events = []
    with open(path) as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                frame, event = line.split(None, 1)
                events.append((int(frame), event))
    return events


def levels():
    """The levels of the build order that have a recorded route, in the campaign's order."""
    with open(os.path.join(ROOT, "assets", "project.json")) as f:
        names = [s["name"] for s in json.load(f)["scenes"]]
    names = [n for n in names if re.fullmatch(r"World_\d+", n) and
             os.path.exists(os.path.join(ROOT, "tests", "replays", n + ".input"))]
    return sorted(names, key=lambda n: int(n.split("_")[1]))


def entry(n):
    return 10 * (n - 1) + 1


def open_entry(n):
    """Opens World_n's entry in the save as finishing the level before it would have (for a
    level whose predecessor is not built yet)."""
    record = saved()
    record["levelData"][entry(n)]["isUnlocked"] = True
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(record, f)
    subprocess.run([SAVE_TOOL, "write", f.name, os.path.join(DATA, "game.dat")], check=True)
    os.remove(f.name)


def main():
    if FRESH and os.path.isdir(DATA):
        shutil.rmtree(DATA)
    os.makedirs(DATA, exist_ok=True)
    scenes = levels()
    menu = [(OPEN_MAP, "click %d %d" % MAP_BUTTON)]
    ok = True
    numbers = [int(scene.split("_")[1]) for scene in scenes]
    for i, scene in enumerate(scenes):
        n = numbers[i]
        if n - 1 >= 1 and n - 1 not in numbers:
            open_entry(n)
            print(f"{scene}: World_{n - 1} is not built yet: its entry opened in the save as World_{n - 1} "
                  f"would", flush=True)
        # Where the level starts in such a run: a dry run on a copy of the data folder.
        click = [(CLICK_LEVEL, "click %d %d" % level_button(n))]
        copy = tempfile.mkdtemp(prefix="bc-campaign-probe-")
        shutil.copytree(DATA, copy, dirs_exist_ok=True)
        _, probe = run(menu + click, CLICK_LEVEL + 150, data=copy)
        shutil.rmtree(copy)
        starts = next((s["frame"] for s in probe if s["scene"] == scene), None)
        if starts is None:
            print(f"{scene}: its button on the map did not open it")
            return 1
        events = route(scene)
        shift = starts - 1  # a route's frame 1 is its level's first frame
        last = max(f for f, _ in events) + shift
        played = menu + click + [(f + shift, e) for f, e in events]
        final = i == len(scenes) - 1 and n == 10  # the last level's next-level button: the ending
        if final:
            # The next-level button shows an interstitial before the ending: close it as a player would.
            played += [(last + 10, "click %d %d" % NEXT_BUTTON), (last + 20, "ad close")]
        report, rows = run(played, last + (200 if final else 30))
        play = [r for r in rows if r["scene"] == scene][-1]["sections"]["play"]
        stars = play["levelComplete"]["stars"] if play["levelComplete"]["active"] else 0
        d = play["data"]
        print(f"{scene}: stars {stars}, score {d['score']}, coins held {d['coinCount']}, lives {d['lives']}, "
              f"spells {d['spells']}, {len(rows)} frames", flush=True)
        ok = ok and stars >= 2
        if final:
            table = saved()["levelData"]
            entries = {s: table[entry(int(s.split("_")[1]))]["starsAwarded"] for s in scenes}
            ending = report.get("ending")
            print(f"entries: {entries}")
            print(f"ending: scene {report['scene']}, {ending}")
            ok = ok and report["scene"] == "Ending" and ending is not None
            ok = ok and all(v >= 2 for v in entries.values()) and ending["stars"] == sum(entries.values())
            ok = ok and ending["coins"] == saved()["coinCount"]
    print(f"covered {len(scenes)} of 10 levels: {', '.join(scenes)}" +
          ("" if numbers == list(range(1, 11)) else " (the others are not built yet)"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
