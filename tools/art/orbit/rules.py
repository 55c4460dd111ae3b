"""What every built-in path must satisfy, so the generator refuses a bad one."""

from .swim import SCREEN_W, SCREEN_H, outside

FPS = 60
MIN_SECONDS = 8
MAX_SECONDS = 25


def problems(points):
    """Reasons why a path of (x, y) points is unfit; empty when it is fine."""
    found = []
    seconds = len(points) / FPS
    if not MIN_SECONDS <= seconds <= MAX_SECONDS:
        found.append(f"lasts {seconds:.1f} s, not {MIN_SECONDS}-{MAX_SECONDS} s")
    if not outside(*points[0], 0):
        found.append("starts on screen")
    if not outside(*points[-1], 0):
        found.append("ends on screen")
    # The room picks targets among fish in the middle third of their path,
    # so those fish must be visible.
    n = len(points)
    for i in range(int(n * 0.33), int(n * 0.66) + 1):
        x, y = points[i]
        if not (0 <= x <= SCREEN_W and 0 <= y <= SCREEN_H):
            found.append(f"point {i} of {n} ({x:.0f}, {y:.0f}) is off screen in the middle third")
            break
    return found
