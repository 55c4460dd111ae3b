"""MaxRects rectangle packing (best short side fit), optionally rotating boxes by 90 degrees."""


def _intersects(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def _contains(outer, inner):
    return (outer[0] <= inner[0] and outer[1] <= inner[1]
            and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def _split(free, used):
    """The parts of free rect `free` left over after `used` is taken out of it."""
    fx, fy, fw, fh = free
    ux, uy, uw, uh = used
    parts = []
    if ux > fx:
        parts.append((fx, fy, ux - fx, fh))
    if ux + uw < fx + fw:
        parts.append((ux + uw, fy, fx + fw - ux - uw, fh))
    if uy > fy:
        parts.append((fx, fy, fw, uy - fy))
    if uy + uh < fy + fh:
        parts.append((fx, uy + uh, fw, fy + fh - uy - uh))
    return parts


def pack(sizes, width, height, allow_rotation):
    """Place boxes of `sizes` [(w, h), ...] in a width x height area, in the given order.

    Returns [(x, y, rotated), ...] where a rotated box takes h x w, or None when
    they do not all fit.
    """
    free = [(0, 0, width, height)]
    placements = []
    for w, h in sizes:
        best = None
        for rotated in ((False, True) if allow_rotation and w != h else (False,)):
            bw, bh = (h, w) if rotated else (w, h)
            for fx, fy, fw, fh in free:
                if bw <= fw and bh <= fh:
                    short, long_ = sorted((fw - bw, fh - bh))
                    score = (short, long_, fy, fx)
                    if best is None or score < best[0]:
                        best = (score, (fx, fy, bw, bh), rotated)
        if best is None:
            return None
        _, used, rotated = best
        placements.append((used[0], used[1], rotated))
        next_free = []
        for rect in free:
            next_free.extend(_split(rect, used) if _intersects(rect, used) else [rect])
        free = [r for i, r in enumerate(next_free)
                if not any(j != i and _contains(o, r) and (o != r or j < i) for j, o in enumerate(next_free))]
    return placements
