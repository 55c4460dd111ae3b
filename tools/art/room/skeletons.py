"""The room's five skeleton animations: bomb blast, thunder, trap net, torpedo launcher and spear.

Each plays one animation named like the skeleton. Units are pixels at the
scale the room uses: the bomb is drawn at scale 2 in the middle of the screen,
the thunder at scale 1 across the whole screen, the net at scale 1 over a
mermaid, the launcher at 0.65 pointing up its +y axis, and the spear along +x
from 0 to 671 (its head picture continues it).
"""

import math

import numpy as np

from lib import canvas

from lib import paint
from . import cannons, effects, spine
from lib.paint import AMBER, BROWN, CORAL, GOLD, INK, TEAL, WHITE

EASE_OUT = {"curve": 0.25, "c2": 0.9, "c3": 0.45, "c4": 1.0}
EASE_IN_OUT = {"curve": 0.42, "c2": 0.0, "c3": 0.58, "c4": 1.0}
STEPPED = {"curve": "stepped"}


def key(time, curve=None, **values):
    out = {"time": round(time, 4)} if time else {}
    out.update(values)
    if curve:
        out.update(curve)
    return out


def bone(name, parent="root", **setup):
    return dict(name=name, parent=parent, **setup)


# --- region pictures -------------------------------------------------------------

def _radial(size, stops):
    def draw(ctx, w, h):
        paint.circle(ctx, w / 2, h / 2, w / 2)
        ctx.set_source(paint.radial_gradient(w / 2, h / 2, w / 2, stops))
        ctx.fill()
    return paint.picture(size, size, draw)


def _fireball():
    def draw(ctx, w, h):
        c = w / 2
        paint.circle(ctx, c, c, c - 2)
        ctx.set_source(paint.radial_gradient(c, c, c - 2, [(0, (1, 1, 0.85, 1)), (0.35, GOLD + (1,)), (0.7, AMBER + (0.95,)), (1, CORAL + (0.0,))]))
        ctx.fill()
        ctx.set_source_rgba(1, 1, 0.9, 0.6)
        ctx.set_line_width(6)
        for i in range(5):
            a = i * 2 * math.pi / 5
            ctx.move_to(c, c)
            ctx.curve_to(c + 50 * math.cos(a), c + 50 * math.sin(a), c + 90 * math.cos(a + 0.8), c + 90 * math.sin(a + 0.8),
                         c + 110 * math.cos(a + 0.5), c + 110 * math.sin(a + 0.5))
        ctx.stroke()
    return paint.picture(256, 256, draw)


def _ring(size, colour):
    def draw(ctx, w, h):
        c = w / 2
        for width, alpha in ((18, 0.35), (8, 0.9)):
            ctx.new_path()
            ctx.arc(c, c, c - 12, 0, 2 * math.pi)
            ctx.set_source_rgba(*colour, alpha)
            ctx.set_line_width(width)
            ctx.stroke()
    return paint.picture(size, size, draw)


def _smoke():
    def draw(ctx, w, h):
        for x, y, r in ((52, 70, 40), (82, 56, 36), (70, 84, 34), (44, 50, 28)):
            paint.circle(ctx, x, y, r)
            ctx.set_source(paint.radial_gradient(x, y, r, [(0, (0.85, 0.9, 1, 0.9)), (1, (0.55, 0.65, 0.8, 0.0))]))
            ctx.fill()
    return paint.picture(128, 128, draw)


def _star():
    def draw(ctx, w, h):
        paint.star_path(ctx, w / 2, h / 2, 28, 11)
        paint.fill_stroke(ctx, paint.ball(GOLD, w / 2, h / 2, 28), BROWN, 2.5)
    return paint.glow(paint.picture(64, 64, draw), GOLD, 4, 1.2)


def _bolt(seed, height=1150, width=200):
    """A vertical lightning bolt with forks, white core in a blue glow."""
    rng = np.random.default_rng(seed)

    def draw(ctx, w, h):
        def zigzag(x, y, steps, drift, spread):
            points = [(x, y)]
            for _ in range(steps):
                x = float(np.clip(x + rng.uniform(-spread, spread) + drift, 16, w - 16))
                y += h / 14
                points.append((x, y))
            return points
        main = zigzag(w / 2, 0, 14, 0, 38)
        forks = [zigzag(*main[i], 4, rng.choice((-14, 14)), 22) for i in (3, 6, 9)]
        for width_px, colour in ((16, (0.45, 0.75, 1, 0.45)), (8, (0.75, 0.92, 1, 0.9)), (3.5, (1, 1, 1, 1))):
            for line in [main] + forks:
                ctx.move_to(*line[0])
                for p in line[1:]:
                    ctx.line_to(*p)
                ctx.set_source_rgba(*colour)
                ctx.set_line_width(width_px if line is main else width_px * 0.6)
                ctx.stroke()
    return paint.glow(paint.picture(width, height, draw), (0.5, 0.8, 1.0), 10, 1.0)


def _chevron():
    def draw(ctx, w, h):
        ctx.move_to(8, h - 8)
        ctx.line_to(w / 2, 10)
        ctx.line_to(w - 8, h - 8)
        ctx.line_to(w / 2, h - 26)
        ctx.close_path()
        paint.fill_stroke(ctx, paint.linear_gradient(0, 0, 0, h, [(0, WHITE), (1, TEAL)]), INK, 2.5)
    return paint.glow(paint.picture(92, 56, draw), TEAL, 4, 1.2)


def _beam():
    def draw(ctx, w, h):
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(paint.linear_gradient(0, 0, w, 0, [(0, TEAL + (0.0,)), (0.5, (0.7, 1, 1, 0.55)), (1, TEAL + (0.0,))]))
        ctx.fill()
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(paint.linear_gradient(0, 0, 0, h, [(0, (1, 1, 1, 0.0)), (0.3, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0.0))]))
        ctx.fill()
    return paint.picture(120, 700, draw)


def _upright_torpedo():
    """The torpedo (body and drill tip) turned to point up."""
    body, tip = effects.drill_body(0), effects.drill_tip()
    h = max(body.shape[0], tip.shape[0])
    whole = np.zeros((h, body.shape[1] + tip.shape[1] - 30, 4), dtype=np.uint8)
    whole[:body.shape[0], :body.shape[1]] = body
    x = body.shape[1] - 30
    region = whole[:tip.shape[0], x:x + tip.shape[1]]
    whole[:tip.shape[0], x:x + tip.shape[1]] = canvas.over(tip, region)
    return np.ascontiguousarray(np.rot90(whole, k=1))


def _shaft():
    def draw(ctx, w, h):
        paint.rounded_rect(ctx, 2, h / 2 - 9, w - 4, 18, 9)
        paint.fill_stroke(ctx, paint.gold_fill(h / 2 - 9, h / 2 + 9), BROWN, 3)
        for x in range(40, w - 20, 90):
            paint.rounded_rect(ctx, x, h / 2 - 12, 10, 24, 4)
            paint.fill_stroke(ctx, paint.shaded(TEAL, h / 2 - 12, h / 2 + 12), INK, 2)
    return paint.picture(671, 40, draw)


def _shaft_glow():
    def draw(ctx, w, h):
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(paint.linear_gradient(0, 0, 0, h, [(0, TEAL + (0.0,)), (0.5, (0.7, 1, 1, 0.7)), (1, TEAL + (0.0,))]))
        ctx.fill()
    return paint.picture(671, 116, draw)


# --- skeletons -------------------------------------------------------------------

def bom():
    regions = {"flash": _radial(256, [(0, (1, 1, 1, 1)), (0.4, (1, 1, 0.8, 0.9)), (1, (1, 0.9, 0.5, 0))]),
               "fireball": _fireball(), "shockwave": _ring(256, (1, 0.9, 0.6)), "smoke": _smoke(), "star": _star()}
    angles = (30, 120, 210, 300)
    bones = [{"name": "root"}, bone("core"), bone("ring")]
    bones += [bone(f"puff{i}", rotation=a) for i, a in enumerate(angles)]
    bones += [bone(f"spark{i}", rotation=a + 45) for i, a in enumerate(angles)]
    slots = [{"name": "ring", "bone": "ring", "attachment": "shockwave", "blend": "additive"}]
    slots += [{"name": f"puff{i}", "bone": f"puff{i}", "attachment": "smoke"} for i in range(4)]
    slots += [{"name": "core", "bone": "core", "attachment": "fireball"},
              {"name": "flash", "bone": "core", "attachment": "flash", "blend": "additive"}]
    slots += [{"name": f"spark{i}", "bone": f"spark{i}", "attachment": "star"} for i in range(4)]
    attachments = {"ring": {"shockwave": {"region": "shockwave"}}, "core": {"fireball": {"region": "fireball"}},
                   "flash": {"flash": {"region": "flash", "scaleX": 1.4, "scaleY": 1.4}}}
    attachments.update({f"puff{i}": {"smoke": {"region": "smoke"}} for i in range(4)})
    attachments.update({f"spark{i}": {"star": {"region": "star"}} for i in range(4)})
    anim_bones = {
        "core": {"scale": [key(0, EASE_OUT, x=0.2, y=0.2), key(0.3, x=1.2, y=1.2), key(1.2, x=1.5, y=1.5)],
                 "rotate": [key(0, angle=0), key(1.6, angle=90)]},
        "ring": {"scale": [key(0, EASE_OUT, x=0.1, y=0.1), key(0.6, x=2.4, y=2.4)]},
    }
    anim_slots = {
        "flash": {"color": [key(0, color="ffffffff"), key(0.15, color="ffffffff"), key(0.4, color="ffffff00")],
                  "attachment": [key(0, name="flash"), key(0.45, name=None)]},
        "core": {"color": [key(0, color="ffffffff"), key(0.9, EASE_IN_OUT, color="ffffffff"), key(1.5, color="ff804000")]},
        "ring": {"color": [key(0, color="ffffffff"), key(0.6, color="ffffff00")]},
    }
    for i in range(4):
        anim_bones[f"puff{i}"] = {"translate": [key(0, EASE_OUT, x=0, y=0), key(1.4, x=150, y=0)],
                                  "scale": [key(0, x=0.5, y=0.5), key(1.4, x=1.6, y=1.6)]}
        anim_bones[f"spark{i}"] = {"translate": [key(0, EASE_OUT, x=0, y=0), key(0.7, x=230, y=0)],
                                   "rotate": [key(0, angle=0), key(0.7, angle=270)]}
        anim_slots[f"puff{i}"] = {"color": [key(0, color="c8d2e6ff"), key(0.8, EASE_IN_OUT, color="c8d2e6cc"), key(1.6, color="c8d2e600")]}
        # Sparks twinkle: visible, hidden, visible again, then gone.
        anim_slots[f"spark{i}"] = {"color": [key(0, STEPPED, color="ffffffff"), key(0.3, STEPPED, color="ffffff40"),
                                             key(0.4, STEPPED, color="ffffffff"), key(0.7, color="ffffff00")]}
    animations = {"bom": {"bones": anim_bones, "slots": anim_slots}}
    return spine.build("bom", bones, slots, regions, attachments, animations, (-200, -200, 400, 400))


def thunder():
    regions = {"bolt_a": _bolt(11), "bolt_b": _bolt(23), "impact": _radial(256, [(0, (1, 1, 1, 1)), (0.4, (0.7, 0.9, 1, 0.8)), (1, (0.3, 0.6, 1, 0))]),
               "sky": _radial(128, [(0, (0.85, 0.95, 1, 0.8)), (1, (0.6, 0.8, 1, 0))])}
    columns = (("left", -200, 0.0), ("middle", 10, 0.12), ("right", 210, 0.24))
    bones = [{"name": "root"}, bone("sky")]
    bones += [bone(name, x=x) for name, x, _ in columns]
    bones += [bone(name + "_hit", name, y=-560) for name, _, _ in columns]
    slots = [{"name": "sky", "bone": "sky", "attachment": "sky", "blend": "additive"}]
    slots += [{"name": name, "bone": name, "attachment": "bolt_a", "blend": "additive"} for name, _, _ in columns]
    slots += [{"name": name + "_hit", "bone": name + "_hit", "attachment": "impact", "blend": "additive"} for name, _, _ in columns]
    attachments = {"sky": {"sky": {"region": "sky", "scaleX": 6, "scaleY": 10}}}
    for name, _, _ in columns:
        attachments[name] = {"bolt_a": {"region": "bolt_a"}, "bolt_b": {"region": "bolt_b"}}
        attachments[name + "_hit"] = {"impact": {"region": "impact"}}
    anim_slots = {"sky": {"color": [key(0, color="ffffff00"), key(0.05, color="ffffffcc"), key(0.25, EASE_IN_OUT, color="ffffff00"), key(0.8, color="ffffff00")]}}
    anim_bones = {}
    for name, _, delay in columns:
        # Each bolt flickers between two shapes and goes dark, a little after its neighbour.
        anim_slots[name] = {"attachment": [key(0, name=None), key(delay, name="bolt_a"), key(delay + 0.08, name="bolt_b"),
                                           key(delay + 0.16, name="bolt_a"), key(delay + 0.3, name=None)],
                            "color": [key(0, color="ffffffff"), key(delay + 0.16, color="ffffffff"), key(delay + 0.3, color="ffffff00")]}
        anim_slots[name + "_hit"] = {"color": [key(0, color="ffffff00"), key(delay, color="ffffffff"), key(delay + 0.4, color="ffffff00")]}
        anim_bones[name + "_hit"] = {"scale": [key(0, x=0.2, y=0.2), key(delay, EASE_OUT, x=0.4, y=0.3), key(delay + 0.4, x=1.6, y=1.0)]}
        anim_bones[name] = {"translate": [key(0, STEPPED, x=0, y=0), key(delay + 0.08, STEPPED, x=8, y=0), key(delay + 0.16, x=-6, y=0)]}
    animations = {"thunder": {"bones": anim_bones, "slots": anim_slots}}
    return spine.build("thunder", bones, slots, regions, attachments, animations, (-360, -640, 720, 1280))


def tronsang():
    regions = {"net": cannons.net(12), "halo": _ring(320, (1, 0.9, 0.5)), "star": _star()}
    bones = [{"name": "root"}, bone("net"), bone("halo")]
    bones += [bone(f"orbit{i}", rotation=i * 120) for i in range(3)]
    bones += [bone(f"star{i}", f"orbit{i}", x=150) for i in range(3)]
    slots = [{"name": "halo", "bone": "halo", "attachment": "halo", "blend": "additive"},
             {"name": "net", "bone": "net", "attachment": "net"}]
    slots += [{"name": f"star{i}", "bone": f"star{i}", "attachment": "star"} for i in range(3)]
    attachments = {"net": {"net": {"region": "net", "scaleX": 1.25, "scaleY": 1.25}}, "halo": {"halo": {"region": "halo"}}}
    attachments.update({f"star{i}": {"star": {"region": "star", "scaleX": 0.7, "scaleY": 0.7}} for i in range(3)})
    anim_bones = {
        "net": {"rotate": [key(0, EASE_IN_OUT, angle=-6), key(0.5, EASE_IN_OUT, angle=6), key(1.0, angle=-6)],
                "scale": [key(0, EASE_IN_OUT, x=1.0, y=1.0), key(0.5, EASE_IN_OUT, x=1.06, y=1.06), key(1.0, x=1.0, y=1.0)]},
        "halo": {"scale": [key(0, x=0.9, y=0.9), key(0.5, x=1.12, y=1.12), key(1.0, x=0.9, y=0.9)]},
    }
    for i in range(3):
        anim_bones[f"orbit{i}"] = {"rotate": [key(0, angle=0), key(0.5, angle=180), key(1.0, angle=360)]}
    anim_slots = {"halo": {"color": [key(0, color="ffffff80"), key(0.5, EASE_IN_OUT, color="ffffffff"), key(1.0, color="ffffff80")]}}
    animations = {"tronsang": {"bones": anim_bones, "slots": anim_slots}}
    return spine.build("tronsang", bones, slots, regions, attachments, animations, (-170, -170, 340, 340))


def nguloi():
    regions = {"beam": _beam(), "chevron": _chevron(), "torpedo": _upright_torpedo(), "target": _ring(180, (1, 0.5, 0.4))}
    bones = [{"name": "root"}, bone("beam", y=400), bone("torpedo", y=60), bone("target", y=760)]
    bones += [bone(f"chevron{i}", y=140) for i in range(3)]
    slots = [{"name": "beam", "bone": "beam", "attachment": "beam", "blend": "additive"}]
    slots += [{"name": f"chevron{i}", "bone": f"chevron{i}", "attachment": "chevron"} for i in range(3)]
    slots += [{"name": "target", "bone": "target", "attachment": "target"},
              {"name": "torpedo", "bone": "torpedo", "attachment": "torpedo"}]
    attachments = {"beam": {"beam": {"region": "beam"}}, "torpedo": {"torpedo": {"region": "torpedo"}},
                   "target": {"target": {"region": "target"}}}
    attachments.update({f"chevron{i}": {"chevron": {"region": "chevron"}} for i in range(3)})
    anim_bones = {
        "torpedo": {"translate": [key(0, EASE_IN_OUT, x=0, y=0), key(0.5, EASE_IN_OUT, x=0, y=14), key(1.0, x=0, y=0)]},
        "target": {"rotate": [key(0, angle=0), key(0.5, angle=-180), key(1.0, angle=-360)],
                   "scale": [key(0, EASE_IN_OUT, x=1, y=1), key(0.5, EASE_IN_OUT, x=1.15, y=1.15), key(1.0, x=1, y=1)]},
    }
    anim_slots = {"beam": {"color": [key(0, color="ffffff99"), key(0.5, EASE_IN_OUT, color="ffffffff"), key(1.0, color="ffffff99")]}}
    for i in range(3):
        # Three chevrons climb the beam a third of a cycle apart.
        start = i / 3
        climb = [key(0, x=0, y=560 * start)]
        if start:
            # Reach the top, jump back to the bottom, and climb on to where the loop began.
            climb += [key(1.0 - start, STEPPED, x=0, y=560), key(1.0 - start + 0.001, x=0, y=0)]
        anim_bones[f"chevron{i}"] = {"translate": climb + [key(1.0, x=0, y=560 if not start else 560 * start)]}
        anim_slots[f"chevron{i}"] = {"color": [key(0, color="ffffffff"), key(1.0, color="ffffffff")]}
    animations = {"nguloi": {"bones": anim_bones, "slots": anim_slots}}
    return spine.build("nguloi", bones, slots, regions, attachments, animations, (-90, 0, 180, 850))


def thangiao():
    regions = {"shaft": _shaft(), "glow": _shaft_glow(), "star": _star()}
    bones = [{"name": "root"}, bone("shaft", x=335.5), bone("spark")]
    slots = [{"name": "glow", "bone": "shaft", "attachment": "glow", "blend": "additive"},
             {"name": "shaft", "bone": "shaft", "attachment": "shaft"},
             {"name": "spark", "bone": "spark", "attachment": "star"}]
    attachments = {"glow": {"glow": {"region": "glow"}}, "shaft": {"shaft": {"region": "shaft"}},
                   "spark": {"star": {"region": "star", "scaleX": 0.8, "scaleY": 0.8}}}
    anim_bones = {"spark": {"translate": [key(0, x=0, y=0), key(0.6, x=671, y=0)],
                            "rotate": [key(0, angle=0), key(0.6, angle=-360)]},
                  "shaft": {"scale": [key(0, EASE_IN_OUT, x=1, y=1), key(0.3, EASE_IN_OUT, x=1, y=1.2), key(0.6, x=1, y=1)]}}
    anim_slots = {"glow": {"color": [key(0, color="ffffff40"), key(0.3, EASE_IN_OUT, color="ffffffff"), key(0.6, color="ffffff40")]},
                  "spark": {"attachment": [key(0, name="star"), key(0.55, name=None)]}}
    animations = {"thangiao": {"bones": anim_bones, "slots": anim_slots}}
    return spine.build("thangiao", bones, slots, regions, attachments, animations, (0, -58, 671, 116))


SKELETONS = {"bom": bom, "thunder": thunder, "tronsang": tronsang, "nguloi": nguloi, "thangiao": thangiao}
