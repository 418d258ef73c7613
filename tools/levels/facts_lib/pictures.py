"""Hazards that read: every pit (a gap in the floor over the kill zone) is drawn as a drop with a
pit piece (`level/pit/<theme>`, or tiles carrying the property `pit`) over its whole width, and
every pool shows its surface picture over the whole water."""

from .mapread import behaviour

SLACK = 0.1


def picture_width(piece):
    """The width of a piece's own picture: the map's SpriteRenderer.size, the template's size, or
    its tile's width."""
    size = piece.size_prop("SpriteRenderer.size")
    if size:
        return size[0]
    sr = behaviour(piece.tpl, "SpriteRenderer") or {}
    return (sr.get("size") or [piece.w])[0]


def covered(spans, x0, x1):
    """Whether the spans (a, b) together cover x0..x1 (to SLACK)."""
    reach = x0 + SLACK
    for a, b in sorted(spans):
        if a > reach:
            break
        reach = max(reach, b)
    return reach >= x1 - SLACK


def pit_spans(level):
    spans = [(p.x - picture_width(p) / 2, p.x + picture_width(p) / 2) for p in level.of("level/pit")]
    spans += [(x0, x1) for x0, x1, _, _, t in level.tile_marks if t.get("pit")]
    return spans


def surface_width(piece):
    """The width of a water piece's surface picture: its child named Surface (or its own sprite);
    a pool with PoolShape draws it as wide as its box."""
    if behaviour(piece.tpl, "PoolShape") is not None:
        return piece.collider()[0]
    for child in piece.tpl.get("children", []):
        if child.get("name") == "Surface":
            sr = behaviour(child, "SpriteRenderer") or {}
            size = piece.size_prop("Surface.SpriteRenderer.size") or sr.get("size")
            return size[0] if size else 0.0
    sr = behaviour(piece.tpl, "SpriteRenderer")
    return picture_width(piece) if sr else 0.0


def faults(shape):
    out = []
    spans = pit_spans(shape.level)
    for g in shape.floor_figures()["gaps"]:
        if g["pit"] and not covered(spans, g["x"], g["x"] + g["width"]):
            out.append(f"the pit at x={g['x']:.1f} ({g['width']:.1f} wide) is not drawn as a drop (no pit piece over it)")
    for p in shape.level.pieces:
        if p.tag == "Water":
            w = p.collider()[0]
            if surface_width(p) < w - SLACK:
                out.append(f"the water {p.name or p.id} at x={p.x:.1f} shows no surface over its {w:g} units")
    return out
