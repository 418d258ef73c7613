"""What a level holds and what it scores: coins, enemies, hearts, spell charges, crates and what
they hold, the best possible score and the star thresholds, with the faults of the thresholds."""
import json
import os

from .mapread import ROOT, objects, properties, template, tile_types
from .shape import ENEMY_TAGS

FAIR_SHARE = 0.5


def facts(path):
    with open(path) as f:
        doc = json.load(f)
    props = properties(doc)
    shell_path, shell = template(props.get("shell", "level_shell"))
    numbers = dict(shell.get("parameters", {}))
    numbers.update(props)
    types = tile_types(doc, os.path.dirname(path))
    count = {"coins": 0, "enemies": 0, "hearts": 0, "spellCharges": 0, "crates": 0, "coinCrates": 0,
             "heartCrates": 0, "fishSpawners": 0}
    for o in objects(doc["layers"]):
        kind = o.get("class") or o.get("type") or types.get(o.get("gid", 0) & 0x1FFFFFFF, "")
        if not kind:
            continue
        _, t = template(kind)
        tag = t.get("tag", "Untagged")
        if tag == "Coins":
            count["coins"] += 1
        elif tag == "Heart":
            count["hearts"] += 1
        elif tag == "Powerup_Bullet":
            count["spellCharges"] += 1
        elif tag in ENEMY_TAGS:
            count["enemies"] += 1
        elif kind.startswith("crates/"):
            count["crates"] += 1
            hit = next((c.get("tag", "") for c in t.get("children", [])), "")
            count["coinCrates"] += hit.endswith("RewardBreakable")
            count["heartCrates"] += hit.endswith("RewardBreakableHeart")
        elif kind.startswith("enemies/spawner/"):
            count["fishSpawners"] += 1
    best = ((count["coins"] + count["coinCrates"]) * numbers["coinValue"] +
            (count["hearts"] + count["heartCrates"]) * numbers["heartValue"] + count["enemies"] * numbers["enemyCoinValue"])
    stars = [numbers.get(k) for k in ("ScoreForOneStars", "ScoreForTwoStars", "ScoreForThreeStars")]
    faults = []
    if None in stars or numbers.get("ScoreForNextLevel") is None:
        faults.append("the star thresholds and ScoreForNextLevel must all be set")
    else:
        one, two, three = stars
        if not 0 < one <= two <= three:
            faults.append(f"stars out of order: {one}/{two}/{three}")
        if three > best:
            faults.append(f"three stars ({three}) can't be reached: the best score is {best}")
        if one > FAIR_SHARE * best:
            faults.append(f"one star ({one}) asks for more than a fair share ({FAIR_SHARE * best:g} of {best})")
        if numbers["ScoreForNextLevel"] > one:
            faults.append(f"the next level ({numbers['ScoreForNextLevel']}) asks for more than one star ({one})")
    return {"map": os.path.relpath(path, ROOT), **count, "best": best,
            "stars": stars, "ScoreForNextLevel": numbers.get("ScoreForNextLevel"), "faults": faults}
