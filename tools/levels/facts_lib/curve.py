"""The curve across the build order: each level's challenge index and the median speed of its
walking enemies, and the check that the late levels are harder than the early ones."""
from statistics import mean, median

from .mapread import behaviour

WALKERS = ("EnemyPatroll", "SimpleMovement")


# A patroller walks at its scene speed only until it reaches its first bound; from then on the
# game sets it to exactly 2 units a second, whatever the map asked for. That is the speed the
# hero meets, so that is the one the curve counts.
PATROL_SPEED = 2.0


def walker_speeds(level):
    """The speed (units a second, either way) the hero meets of each walking enemy: a walker's
    object `speed` property when it has one, else its template's; a patroller's PATROL_SPEED."""
    out = []
    for p in level.of("enemies/"):
        for kind in WALKERS:
            b = behaviour(p.tpl, kind)
            if b is None:
                continue
            if kind == "EnemyPatroll":
                out.append(PATROL_SPEED)
            else:
                v = p.props.get(f"{kind}.speed", p.props.get("speed", b.get("speed", 0)))
                out.append(abs(float(v)))
            break
    return out


def _span(rows, first, last):
    names = [r["level"] for r in rows]
    if first not in names or last not in names:
        return []
    return rows[names.index(first):names.index(last) + 1]


def figures(rows, rule):
    """`rows`: per level of the build order {level, challenge, speeds}. The two ratios (late
    against early) and the steps down of the challenge over the rising span."""
    early, late = [_span(rows, *rule[k]) for k in ("early", "late")]
    rising = _span(rows, *rule["rising"])

    def ratio(a, b):
        return round(a / b, 2) if b else None

    ch_early = mean(r["challenge"] for r in early) if early else 0
    ch_late = mean(r["challenge"] for r in late) if late else 0
    sp_early = median([v for r in early for v in r["speeds"]] or [0])
    sp_late = median([v for r in late for v in r["speeds"]] or [0])
    downs = [b["level"] for a, b in zip(rising, rising[1:]) if b["challenge"] < a["challenge"]]
    return {"challengeEarly": round(ch_early, 2), "challengeLate": round(ch_late, 2),
            "challengeRatio": ratio(ch_late, ch_early), "speedEarly": sp_early, "speedLate": sp_late,
            "speedRatio": ratio(sp_late, sp_early), "stepsDown": downs}


def misses(c, rule):
    out = []
    for name, what in (("challengeRatio", "challenge index"), ("speedRatio", "median patrol speed")):
        want = rule[name]
        if c[name] is None or c[name] < want:
            out.append(f"curve: {what} of {'..'.join(rule['late'])} is {c[name]}x that of "
                       f"{'..'.join(rule['early'])}, under {want:g}x")
    if len(c["stepsDown"]) > rule["restLevels"]:
        out.append(f"curve: the challenge steps down at {', '.join(c['stepsDown'])} from "
                   f"{rule['rising'][0]} to {rule['rising'][1]}, more than {rule['restLevels']} rest level(s)")
    return out


def report(rows, c):
    lines = ["curve (build order): " + "; ".join(
        f"{r['level']} challenge {r['challenge']:g}, patrol speed {median(r['speeds']) if r['speeds'] else 0:g}"
        for r in rows)]
    lines.append(f"curve: challenge {c['challengeEarly']:g} early, {c['challengeLate']:g} late "
                 f"({c['challengeRatio']}x); median patrol speed {c['speedEarly']:g} early, {c['speedLate']:g} late "
                 f"({c['speedRatio']}x); steps down: {', '.join(c['stepsDown']) or 'none'}")
    return lines
