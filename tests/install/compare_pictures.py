#!/usr/bin/python3
"""compare_pictures.py PICTURE [REFERENCE]: exits 0 when PICTURE is not blank (it holds more than
one colour) and, when REFERENCE is given, shows what REFERENCE shows: the same size, and on
average less than one level (of 255) apart per channel. Otherwise prints why and exits 1."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))

import numpy as np  # noqa: E402

from lib.png import read_png  # noqa: E402


def main(picture_path, reference_path=None):
    picture = read_png(picture_path)
    if (picture == picture[0, 0]).all():
        print(f"{picture_path} is blank: every pixel is {tuple(picture[0, 0])}")
        return 1
    if reference_path is None:
        return 0
    reference = read_png(reference_path)
    if picture.shape != reference.shape:
        print(f"{picture_path} is {picture.shape[1]} x {picture.shape[0]}, "
              f"{reference_path} is {reference.shape[1]} x {reference.shape[0]}")
        return 1
    difference = np.abs(picture.astype(np.int16) - reference.astype(np.int16)).mean()
    if difference >= 1.0:
        print(f"{picture_path} differs from {reference_path} by {difference:.2f} levels on average")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
