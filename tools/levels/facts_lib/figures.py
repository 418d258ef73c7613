"""All shape figures of a level as one record, its one-line summary, and its text report."""
from collections import Counter

from .pictures import faults as picture_faults
from .shape import SCREEN_H, SCREEN_W, Shape


def figures(level, jumps, earlier=None):
    """The level's figures; `earlier` is (mechanics, pairs) met in the levels before it."""
    s = Shape(level, jumps)
    seen_mech, seen_pairs = earlier or (set(), set())
    mechanics = {m for m, _ in s.mechanics()}
    pairs = s.pairs()
    heights, per_window = s.heights_per_screen()
    floor = s.floor_figures()
    routes, share = s.layered()
    enemies = s.enemies()
    hazards = s.hazards()
    new_mech = sorted(mechanics - seen_mech)
    new_pairs = sorted(" + ".join(p) for p in pairs - seen_pairs)
    fig = {
        "level": level.name,
        "cameraBand": [round(s.camera_y - SCREEN_H / 2, 2), round(s.camera_y + SCREEN_H / 2, 2)],
        "screen": [SCREEN_W, SCREEN_H],
        "length": round(s.length, 1),
        "screens": round(s.screens, 2),
        "standingSurfaces": Counter(x.kind for x in s.standing),
        "verticalRange": s.vertical_range(),
        "heightsPerScreen": heights,
        "heightsByScreen": per_window,
        "plateaus": floor["plateaus"],
        "floorChangesPerScreen": floor["floorChangesPerScreen"],
        "flatShare": floor["flatShare"],
        "largestStepUp": floor["largestStepUp"],
        "singleApex": round(jumps.apex, 2),
        "gaps": [g["width"] for g in floor["gaps"]],
        "openSpan": s.open_span(),
        "layeredRoutes": len(routes),
        "layeredShare": share,
        "routes": routes,
        "enemiesPerScreen": s.per_screen(len(enemies)),
        "enemyKinds": dict(Counter(k for _, k, _ in enemies)),
        "enemyWays": dict(Counter(h for _, _, h in enemies)),
        "hazardsPerScreen": s.per_screen(len(hazards)),
        "hazardKinds": dict(Counter(k for _, k, _ in hazards)),
        "secrets": len(s.secrets()),
        "newMechanics": new_mech,
        "newPairs": new_pairs,
        "challenge": s.challenge(),
        "unreachable": s.unreachable(),
        "leapsOfFaith": s.leaps_of_faith(),
        "hazardPictures": picture_faults(s),
        "plateauList": floor["plateauList"],
    }
    fig["standingSurfaces"] = dict(fig["standingSurfaces"])
    return fig, (seen_mech | mechanics, seen_pairs | pairs)


def summary(f):
    """One line of the figures a before/after table needs."""
    return (f"{f['level']:<9} range {f['verticalRange']:4.1f} | heights/screen {f['heightsPerScreen']:4.2f} | "
            f"floor changes/screen {f['floorChangesPerScreen']:4.2f}, flat {f['flatShare'] * 100:3.0f} % | "
            f"layered {f['layeredRoutes']} ({f['layeredShare'] * 100:4.1f} %) | enemies/screen {f['enemiesPerScreen']:4.2f} "
            f"({len(f['enemyWays'])} ways) | hazards/screen {f['hazardsPerScreen']:4.2f} | secrets {f['secrets']} | "
            f"new {len(f['newMechanics'])} mechanics, {len(f['newPairs'])} pairs | challenge {f['challenge']:4.2f} | "
            f"open span {f['openSpan']:4.1f} | unreachable {len(f['unreachable'])} | leaps of faith {len(f['leapsOfFaith'])}")


def report(f):
    """The figures as text, a line each."""
    kinds = ", ".join(f"{n} {k}" for k, n in sorted(f["enemyKinds"].items())) or "none"
    ways = ", ".join(f"{n} {k}" for k, n in sorted(f["enemyWays"].items())) or "none"
    hz = ", ".join(f"{n} {k}" for k, n in sorted(f["hazardKinds"].items())) or "none"
    lines = [
        f"camera band y {f['cameraBand'][0]:g}..{f['cameraBand'][1]:g}; a screen is {f['screen'][0]:g} x {f['screen'][1]:g} "
        f"tiles; the level is {f['length']:g} long ({f['screens']:g} screens)",
        "standing surfaces: " + ", ".join(f"{n} {k}" for k, n in sorted(f["standingSurfaces"].items())),
        f"vertical range {f['verticalRange']:g}; distinct standing heights per screen {f['heightsPerScreen']:g} "
        f"(by screen {' '.join(str(c) for c in f['heightsByScreen'])})",
        f"floor: {f['plateaus']} plateaus, {f['floorChangesPerScreen']:g} height changes per screen, flat share "
        f"{f['flatShare'] * 100:.0f} %, largest step up {f['largestStepUp']:g} (single jump apex {f['singleApex']:g})",
        f"gaps: {', '.join(f'{w:g}' for w in f['gaps']) or 'none'}; longest open span {f['openSpan']:g}",
        f"layered routes: {f['layeredRoutes']} ({', '.join(f'x {a:g}-{b:g} up to y {y:g}' for a, b, y in f['routes']) or 'none'}); "
        f"layered share {f['layeredShare'] * 100:.1f} %",
        f"enemies per screen {f['enemiesPerScreen']:g}: {kinds}; ways: {ways}",
        f"hazards per screen {f['hazardsPerScreen']:g}: {hz}; secrets {f['secrets']}; challenge index {f['challenge']:g}",
        f"new here: {', '.join(f['newMechanics']) or 'no mechanic'}; {len(f['newPairs'])} new pairs within a screen"
        + (f" ({'; '.join(f['newPairs'][:6])}{'; ...' if len(f['newPairs']) > 6 else ''})" if f["newPairs"] else ""),
        f"unreachable: {'; '.join(f['unreachable']) or 'nothing'}",
        f"leaps of faith: {'; '.join(f['leapsOfFaith']) or 'none'}",
    ]
    return lines
