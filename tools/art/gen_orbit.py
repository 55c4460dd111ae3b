"""Writes the built-in fish paths, orbit/orbit_fish.json."""

import json
import os

from lib.errors import ResourceError
from lib.io import atomic_write
from orbit.plans import PLANS
from orbit.rules import problems
from orbit.swim import node_rotation, swim

OUTPUT = "orbit/orbit_fish.json"


def number(value):
    """Two decimals, and never a "-0.0" that would differ from "0.0"."""
    value = round(value, 2)
    return 0.0 if value == 0 else value


def path_json(path_id, name, points):
    rotations = node_rotation(points)
    entry = {
        "id": path_id,
        "name": name,
        "points": [{"x": number(x), "y": number(y), "r": number(r)}
                   for (x, y), r in zip(points, rotations)],
    }
    return json.dumps(entry, separators=(",", ":"))


def orbit_text():
    lines = []
    for path_id, (name, start, heading, legs, speed) in enumerate(PLANS, start=1):
        points = swim(start, heading, legs, speed)
        found = problems(points)
        if found:
            raise ResourceError(f"{OUTPUT} path {path_id} ({name})", "; ".join(found))
        lines.append(path_json(path_id, name, points))
    # One path a line keeps the file readable and its diffs small.
    return '{"CONTENT":[\n' + ",\n".join(lines) + "\n]}\n"


def generate(root):
    atomic_write(os.path.join(root, OUTPUT), orbit_text().encode("utf-8"))

