"""Turning a swim plan into one point per frame.

A plan is a start point, a start heading and a list of legs; each leg swims
`length` design points while turning by `turn` degrees at an even rate
(turn 0 is a straight run, a large turn over a short length is a tight arc,
360 is a loop). After the last leg the fish swims straight on until it is
well outside the screen, so every path leaves.

Headings here are mathematical: degrees counter-clockwise from +x, y up.
"""

import math

SCREEN_W = 720
SCREEN_H = 1280
# How far outside the screen a path starts and ends: the largest fish are
# about 550 points long, so half of that keeps them wholly out of sight.
MARGIN = 280
MAX_FRAMES = 3000


def outside(x, y, margin):
    return (x < -margin or x > SCREEN_W + margin
            or y < -margin or y > SCREEN_H + margin)


def swim(start, heading, legs, speed):
    """Positions, one per frame, of a fish following the plan at `speed`
    design points per frame."""
    x, y = start
    theta = math.radians(heading)
    points = [(x, y)]
    seen = False

    def step(d_theta):
        nonlocal x, y, theta, seen
        # Moving along the mid-step heading keeps arcs round.
        x += speed * math.cos(theta + d_theta / 2)
        y += speed * math.sin(theta + d_theta / 2)
        theta += d_theta
        points.append((x, y))
        seen = seen or not outside(x, y, 0)

    for length, turn in legs:
        steps = max(1, round(length / speed))
        for _ in range(steps):
            step(math.radians(turn) / steps)
    # Bounded, so a plan that points away from the screen ends (and is then
    # refused for never showing its fish) instead of swimming forever.
    for _ in range(MAX_FRAMES):
        if seen and outside(x, y, MARGIN):
            break
        step(0.0)
    return points


def node_rotation(points):
    """Rotation of the fish at each point, in the node convention (degrees,
    clockwise positive, picture facing +x), taken from the step to the next
    point so the fish faces where it goes next."""
    rotations = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        rotations.append(-math.degrees(math.atan2(y1 - y0, x1 - x0)))
    rotations.append(rotations[-1])
    return rotations
