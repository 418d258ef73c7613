"""Writes sprite files and remembers each one for the sprite index."""
import os

ROOT = None          # assets/sprites, set by make_sprites
ENTRIES = []         # (group, relpath, w_px, h_px, pivot, note)
GROUP_NOTES = {}     # group -> sentence written under its heading


def emit(relpath, svg, pivot="centre", note=""):
    path = os.path.join(ROOT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = svg.text()
    with open(path, "w") as fh:
        fh.write(text)
    group = relpath.split("/")[0]
    ENTRIES.append((group, relpath, svg.w, svg.h, pivot, note))


def group_note(group, text):
    GROUP_NOTES[group] = text
