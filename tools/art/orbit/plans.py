"""The swim plans of the built-in paths.

Each plan: (name, start point, start heading in degrees counter-clockwise,
legs of (length, turn in degrees), speed in points per frame). Starts lie
outside the screen; after its legs a fish swims straight out. The room also
plays every path mirrored left-right and top-bottom, so one plan entering
from the left serves the right side too.
"""

import math

M = 290  # start this far outside the screen edge

PLANS = [
    # Straight crossings, left to right, at several heights and slopes.
    ("straight_low", (-M, 300), 4, [], 1.6),
    ("straight_mid", (-M, 640), 0, [], 1.5),
    ("straight_high", (-M, 980), -5, [], 1.7),
    ("straight_rise", (-M, 180), 28, [], 2.0),
    ("straight_fall", (-M, 1120), -30, [], 2.0),
    ("straight_steep", (-M + 60, -M), 62, [], 2.2),
    # Straight crossings bottom to top, the long way.
    ("straight_up_left", (230, -M), 88, [], 2.4),
    ("straight_up_centre", (380, -M), 92, [], 2.2),
    ("straight_up_slant", (80, -M), 74, [], 2.5),
    # Gentle S-curves.
    ("wave_mid", (-M, 620), 0, [(200, 24), (420, -48), (420, 48), (200, -24)], 1.5),
    ("wave_low", (-M, 380), 10, [(260, -30), (520, 60), (300, -30)], 1.6),
    ("wave_high", (-M, 900), -8, [(300, 36), (600, -72), (300, 36)], 1.5),
    ("wave_up", (360, -M), 90, [(400, 30), (600, -60), (600, 60), (400, -30)], 2.3),
    ("wave_up_wide", (200, -M), 80, [(500, -40), (800, 70), (500, -30)], 2.4),
    ("wave_diagonal", (-M, 60), 40, [(300, -25), (500, 50), (300, -25)], 1.9),
    # Arcs.
    ("arc_over", (-M, 240), 38, [(1500, -78)], 1.9),
    ("arc_under", (-M, 1040), -38, [(1500, 78)], 1.9),
    ("arc_up_bend", (120, -M), 80, [(1700, -62)], 2.3),
    ("arc_wide", (-M, 560), 18, [(1300, -40)], 1.6),
    # Half turns: in and back out the same side.
    ("uturn_left", (-M, 420), 0, [(520, 0), (math.pi * 230, 180), (200, 0)], 1.7),
    ("uturn_bottom", (150, -M), 90, [(700, 0), (math.pi * 210, -180), (200, 0)], 2.0),
    ("uturn_wide", (-M, 260), 8, [(450, 0), (math.pi * 300, 172)], 1.8),
    # Loops.
    ("loop_centre", (-M, 560), 0, [(620, 0), (2 * math.pi * 140, 360)], 1.6),
    ("loop_low", (-M, 300), 8, [(560, 0), (2 * math.pi * 120, -360)], 1.7),
    ("loop_high", (-M, 980), -10, [(600, 0), (2 * math.pi * 130, 360), (100, -10)], 1.7),
    ("loop_up", (360, -M), 90, [(900, 0), (2 * math.pi * 150, -360)], 2.1),
    ("loop_double", (-M, 620), 0, [(520, 0), (2 * math.pi * 110, 360), (160, 0),
                                   (2 * math.pi * 110, -360)], 1.8),
    ("loop_curl", (-M, 200), 30, [(720, 0), (2 * math.pi * 150, 330), (300, 20)], 1.9),
    # Meanders that mix the above.
    ("meander_up", (560, -M), 100, [(500, 40), (500, -90), (600, 60)], 2.3),
    ("meander_across", (-M, 760), -15, [(360, 45), (300, -80), (300, 60), (200, -10)], 1.6),
    ("drift_slow", (-M, 480), 6, [(1300, -14)], 1.2),
    ("dash_fast", (-M, 700), -3, [], 2.6),
    ("swoop", (-M, 1180), -50, [(500, 0), (math.pi * 260, 140)], 1.9),
    ("spiral_in", (-M, 640), 0, [(560, 0), (2 * math.pi * 170, 360), (2 * math.pi * 90, 360)], 2.1),
]
