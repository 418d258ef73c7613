"""The targets of targets.json and the misses of a level held to them."""
import json
import os

PATH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "targets.json")


def load(path=PATH):
    with open(path) as f:
        return json.load(f)


def _miss(name, rule, shape):
    what = rule.get("what", name)
    if "min" in rule and shape[name] < rule["min"]:
        return f"{what}: {shape[name]:g} misses the target >= {rule['min']:g} ({name})"
    if "max" in rule and shape[name] > rule["max"]:
        return f"{what}: {shape[name]:g} misses the target <= {rule['max']:g} ({name})"
    if rule.get("none") and shape[name]:
        return f"{what}: {len(shape[name])} ({'; '.join(shape[name][:3])}) miss the target none ({name})"
    if "new" in rule and all(len(shape[k]) < n for k, n in rule["new"].items()):
        got = ", ".join(f"{len(shape[k])} {k}" for k in rule["new"])
        want = " or ".join(f">= {n} {k}" for k, n in rule["new"].items())
        return f"{what}: {got} miss the target {want} ({name})"
    return None


def misses(held, shape):
    """What the level of this shape record misses of the targets it is held to."""
    level, out = shape["level"], []
    if level in held.get("held", []):
        exempt = held.get("exempt", {}).get(level, {})
        for name, rule in held["targets"].items():
            m = None if name in exempt else _miss(name, rule, shape)
            if m:
                out.append(f"{level}: {m}")
    if level in held.get("hazardPictures", []):
        out += [f"{level}: {f}" for f in shape["hazardPictures"]]
    return out
