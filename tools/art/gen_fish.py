#!/usr/bin/python3
"""The sixteen fish sheets res/hd/fish_01.plist .. fish_16.plist, the fish manifest and contact sheets."""

import os

from fish.contact import write_all_kinds, write_swim_cycle
from fish.kinds import KINDS
from fish.render import render_kind
from lib.io import atomic_write
from lib.sheet import write_sheet

SWIM_CYCLE_KIND = 16


def generate(root):
    first_frames, manifest = {}, []
    for kind in KINDS:
        frames = render_kind(kind)
        write_sheet(os.path.join(root, kind.sheet), frames)
        first_frames[kind.number] = frames[kind.frame_name(0)]
        manifest += [f"{name}\t{kind.sheet}" for name in sorted(frames)]
        if kind.number == SWIM_CYCLE_KIND:
            cycle = [(kind.frame_name(n), frames[kind.frame_name(n)]) for n in kind.frame_numbers()]
            write_swim_cycle(os.path.join(root, "docs/art/fish_swim_cycle.png"), kind, cycle)
    write_all_kinds(os.path.join(root, "docs/art/fish_all.png"), KINDS, first_frames)
    atomic_write(os.path.join(root, "tools/art/manifest/fish.txt"), ("\n".join(manifest) + "\n").encode())
