#!/usr/bin/python3
"""Regenerate the game's resources.

Runs every module tools/art/gen_*.py in name order, calling its
generate(root) with the repository root; `--only NAME` runs gen_NAME.py alone.
The output depends only on the code, so a second run rewrites identical bytes.
"""

import argparse
import glob
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from lib.errors import ResourceError  # noqa: E402


def module_names():
    return sorted(os.path.basename(p)[len("gen_"):-len(".py")] for p in glob.glob(os.path.join(HERE, "gen_*.py")))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", metavar="NAME", help="run only tools/art/gen_NAME.py")
    parser.add_argument("--root", default=ROOT, help="repository root to write into")
    args = parser.parse_args(argv)
    names = module_names()
    if args.only is not None:
        if args.only not in names:
            print(f"no generator named {args.only!r}; known: {', '.join(names)}", file=sys.stderr)
            return 2
        names = [args.only]
    for name in names:
        module = importlib.import_module("gen_" + name)
        try:
            module.generate(os.path.abspath(args.root))
        except ResourceError as e:
            print(f"cannot produce {e.name}: {e.reason}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
