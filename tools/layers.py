"""The layer table of assets/project.json, for the generators: LAYERS["Ground"] == 8. The project
file is the only place that names layers; every tool reads it from there."""
import json
import os

_PROJECT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "project.json")

with open(_PROJECT) as _f:
    LAYERS = {name: int(number) for number, name in json.load(_f)["layers"].items()}
