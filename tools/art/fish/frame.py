"""Where a fish is drawn: picture size, hit-polygon fractions and the swim phase."""

import math
from dataclasses import dataclass


@dataclass(frozen=True)
class Frame:
    """One picture of a swim cycle.

    Positions inside the picture are given as fractions of its size about the
    centre, x to the right and y up (the game's hit polygons use the same
    fractions), and turned into pixels by `px`/`py`.
    """
    width: int
    height: int
    phase: float  # 0..1 over the cycle

    def px(self, fx):
        return self.width / 2 + fx * self.width

    def py(self, fy):
        return self.height / 2 - fy * self.height

    def pt(self, fx, fy):
        return self.px(fx), self.py(fy)

    def wave(self, shift=0.0, turns=1):
        """sin of the cycle angle, `shift` in cycles; whole `turns` keep the loop seamless."""
        return math.sin(2 * math.pi * (turns * self.phase - shift))
