"""The fourteen swords the hero can win, "weapons/2" (a wooden toy) to "weapons/15" (the legend).

Power must read at a glance: blades grow longer and wider, guards grow from a plain bar to wings
and crowns, gems and a glow arrive with the strong ones.
"""

import math
from collections import namedtuple

from palette import (LINE, WHITE, WOOD, BRONZE, STONE, STEEL, GOLD, GREEN, CYAN, ORANGE, RED, PURPLE, SLATE, PINK,
                     BLUE, LEATHER, ICE, FIRE, HOLY, LEGEND, GRIP_BLUE, GRIP_RED, GRIP_PURPLE, GRIP_DARK)
from svgkit import Picture, Path
from parts import round_gem, cut_gem, sparkle

WIDTH, HEIGHT = 120, 360
CX = WIDTH / 2
BLADE_BASE = 272
GUARD_Y = 282
GRIP_TOP, GRIP_BOTTOM = 292, 330

Sword = namedtuple("Sword", "blade shape guard guard_kind grip pommel gems aura fuller edge")

# Index: blade family, blade shape, guard family, guard kind, grip, pommel kind, gem family (or
# None), aura colour (or None), a fuller groove, an edge colour.
SWORDS = {
    2: Sword(WOOD, "straight", WOOD, "bar", LEATHER, "ball", None, None, False, None),
    3: Sword(BRONZE, "leaf", BRONZE, "bar", LEATHER, "ball", None, None, False, None),
    4: Sword(STONE, "straight", STEEL, "bar", LEATHER, "ball", None, None, True, None),
    5: Sword(STEEL, "broad", STEEL, "curved", GRIP_BLUE, "ball", None, None, True, None),
    6: Sword(STEEL, "leaf", GOLD, "curved", GRIP_RED, "gem", RED, None, True, None),
    7: Sword(STEEL, "curved", GOLD, "curved", GRIP_PURPLE, "ball", PURPLE, None, False, None),
    8: Sword(GOLD, "straight", GOLD, "crown", GRIP_BLUE, "gem", BLUE, None, True, None),
    9: Sword(GREEN, "leaf", GOLD, "crown", LEATHER, "gem", RED, GREEN.light, True, None),
    10: Sword(ICE, "crystal", CYAN, "shards", GRIP_BLUE, "gem", CYAN, CYAN.light, False, None),
    11: Sword(FIRE, "flame", SLATE, "horns", GRIP_DARK, "gem", ORANGE, ORANGE.base, False, None),
    12: Sword(PURPLE, "crystal", STEEL, "wings", GRIP_PURPLE, "gem", PURPLE, PURPLE.light, False, None),
    13: Sword(SLATE, "serrated", RED, "horns", GRIP_DARK, "spike", RED, RED.light, True, RED.base),
    14: Sword(HOLY, "holy", GOLD, "wings", GRIP_BLUE, "gem", BLUE, GOLD.light, True, GOLD.base),
    15: Sword(LEGEND, "holy", GOLD, "wings", GRIP_PURPLE, "gem", PINK, PINK.light, True, GOLD.base),
}


def _length(index):
    return 146 + (index - 2) * 8.6


def _width(index):
    return 24 + (index - 2) * 1.7


def _blade_outline(shape, length, width):
    """Left-to-right outline of the blade, from its left foot over the tip to its right foot."""
    w, b, t = width / 2, BLADE_BASE, BLADE_BASE - length
    if shape == "straight":
        half = [(CX - w, b), (CX - w, t + w * 2.2), (CX, t)]
    elif shape == "leaf":
        half = [(CX - w * 0.8, b), (CX - w * 1.12, b - length * 0.5), (CX - w * 0.7, t + length * 0.18), (CX, t)]
    elif shape == "broad":
        half = [(CX - w, b), (CX - w * 0.92, t + w * 1.5), (CX - w * 0.5, t + w * 0.4), (CX, t)]
    elif shape == "crystal":
        half = [(CX - w * 0.7, b), (CX - w * 1.18, b - length * 0.3), (CX - w * 0.86, b - length * 0.62),
                (CX - w * 1.05, t + length * 0.2), (CX, t)]
    elif shape == "holy":
        half = [(CX - w * 0.78, b), (CX - w * 0.86, b - length * 0.62), (CX - w * 1.22, t + length * 0.17),
                (CX - w * 0.5, t + length * 0.06), (CX, t)]
    elif shape == "serrated":
        half = [(CX - w, b)]
        teeth = 7
        span = length - w * 2.4
        for i in range(teeth):
            y0 = b - span * i / teeth
            half += [(CX - w, y0 - span * 0.5 / teeth), (CX - w * 1.35, y0 - span * 0.95 / teeth)]
        half += [(CX - w, t + w * 2.4), (CX, t)]
    elif shape == "flame":
        half = []
        steps = 18
        for i in range(steps + 1):
            f = i / steps
            y = b - f * (length - w * 1.2)
            taper = 1.0 - f * 0.35
            x = CX - w * taper * (1 + 0.22 * math.sin(f * math.pi * 5))
            half.append((x, y))
        half.append((CX, t))
    else:
        raise ValueError(shape)
    return half + [(2 * CX - x, y) for x, y in reversed(half[:-1])]


def _curved_blade(length, width):
    w, b, t = width / 2, BLADE_BASE, BLADE_BASE - length
    outline = (Path().M(CX - w, b).C(CX - w, b - length * 0.55, CX - w * 0.5, t + length * 0.2, CX + w * 1.3, t)
               .C(CX + w * 1.7, t + length * 0.3, CX + w * 1.35, b - length * 0.45, CX + w, b).Z())
    spine = Path().M(CX + w * 0.1, b).C(CX + w * 0.1, b - length * 0.5, CX + w * 0.3, t + length * 0.25,
                                          CX + w * 1.3, t)
    shade = (Path().M(CX + w * 0.1, b).C(CX + w * 0.1, b - length * 0.5, CX + w * 0.3, t + length * 0.25,
                                         CX + w * 1.3, t)
             .C(CX + w * 1.7, t + length * 0.3, CX + w * 1.35, b - length * 0.45, CX + w, b).Z())
    return outline, spine, shade


def _draw_blade(pic, sword, length, width):
    blade = sword.blade
    if sword.shape == "curved":
        outline, spine, shade = _curved_blade(length, width)
        pic.path(outline, fill=pic.tone_across(blade))
        pic.path(shade, fill=blade.dark, fill_opacity=0.45)
        pic.path(spine, **pic.outline(3, blade.dark))
        pic.path(outline, **pic.outline())
        return
    pts = _blade_outline(sword.shape, length, width)
    tip = pts[len(pts) // 2]
    pic.polygon(pts, fill=pic.linear([(0, blade.light), (0.5, blade.base), (1, blade.dark)], x2=100, y2=0))
    right = [p for p in pts if p[0] >= CX - 0.01]
    pic.polygon([(CX, BLADE_BASE)] + right, fill=blade.dark, fill_opacity=0.4)
    if sword.edge:
        pic.polyline(pts, **pic.ink(5, sword.edge))
    if sword.fuller:
        pic.line(CX, BLADE_BASE - 8, CX, tip[1] + length * 0.3, **pic.ink(width * 0.16, blade.dark))
        pic.line(CX - width * 0.05, BLADE_BASE - 10, CX - width * 0.05, tip[1] + length * 0.32,
                 **pic.ink(width * 0.05, WHITE))
    else:
        pic.line(CX, BLADE_BASE - 4, CX, tip[1] + 8, **pic.detail(blade.dark))
    if sword.shape == "crystal":
        d = pic.detail(blade.dark)
        for f in (0.3, 0.62):
            y = BLADE_BASE - length * f
            pic.polyline([(CX - width * 0.55, y + 12), (CX, y - 6), (CX + width * 0.55, y + 12)], **d)
    pic.polygon(pts, **pic.outline())
    pic.line(CX - width * 0.3, BLADE_BASE - length * 0.18, CX - width * 0.3, tip[1] + length * 0.28,
             stroke=WHITE, stroke_opacity=0.7, stroke_width=width * 0.1, stroke_linecap="round")


def _draw_guard(pic, sword, index):
    fam, kind = sword.guard, sword.guard_kind
    gw = 30 + (index - 2) * 2.1  # half width
    y = GUARD_Y
    if kind == "bar":
        pic.rect(CX - gw, y - 8, gw * 2, 16, r=8, fill=pic.tone(fam), **pic.ink())
        pic.rect(CX - gw + 6, y - 5, gw * 2 - 12, 4, r=2, fill=WHITE, fill_opacity=0.5)
    elif kind == "curved":
        bow = Path().M(CX - gw, y - 16).Q(CX, y + 22, CX + gw, y - 16)
        pic.path(bow, **pic.outline(14 + 2 * LINE))
        pic.path(bow, **pic.outline(14, fam.base))
        pic.path(Path().M(CX - gw + 4, y - 16).Q(CX, y + 16, CX + gw - 4, y - 16), **pic.outline(4, fam.light))
        for side in (-1, 1):
            pic.circle(CX + side * gw, y - 18, 8, fill=pic.orb(fam), **pic.ink())
    elif kind == "crown":
        half = [(CX - gw, y - 22), (CX - gw * 0.72, y - 8), (CX - gw * 0.5, y - 20), (CX - gw * 0.3, y - 8)]
        right = [(2 * CX - x, yy) for x, yy in reversed(half)]
        pic.polygon([(CX - gw, y + 10)] + half + [(CX, y - 14)] + right + [(CX + gw, y + 10)], fill=pic.tone(fam),
                    **pic.ink())
        for x in (CX - gw, CX - gw * 0.5, CX + gw * 0.5, CX + gw):
            pic.circle(x, y - 22 if x in (CX - gw, CX + gw) else y - 20, 5, fill=WHITE, **pic.ink(3))
    elif kind == "shards":
        for side in (-1, 1):
            pic.polygon([(CX, y - 8), (CX + side * gw * 0.55, y - 24), (CX + side * gw, y - 34),
                         (CX + side * gw * 0.8, y + 2), (CX + side * gw * 0.3, y + 10), (CX, y + 8)],
                        fill=pic.tone(fam), **pic.ink())
            pic.polyline([(CX + side * gw * 0.35, y), (CX + side * gw * 0.85, y - 26)], **pic.detail(fam.dark))
    elif kind == "horns":
        for side in (-1, 1):
            horn = (Path().M(CX, y - 12).Q(CX + side * gw * 0.85, y - 10, CX + side * gw, y - 46)
                    .Q(CX + side * gw * 1.1, y + 4, CX + side * gw * 0.45, y + 12).L(CX, y + 12).Z())
            pic.path(horn, fill=pic.tone(fam), **pic.ink())
            pic.path(Path().M(CX + side * gw * 0.4, y - 6).Q(CX + side * gw * 0.8, y - 10, CX + side * gw * 0.92, y - 32),
                     **pic.outline(3, fam.light))
    elif kind == "wings":
        for side in (-1, 1):
            def at(dx, dy):
                return CX + side * dx, y + dy
            wing = (Path().M(*at(12, -12)).Q(*at(gw * 0.5, -18), *at(gw, -46))
                    .Q(*at(gw * 1.04, -30), *at(gw * 0.84, -26))
                    .Q(*at(gw * 0.94, -10), *at(gw * 0.66, -8))
                    .Q(*at(gw * 0.72, 6), *at(gw * 0.44, 5))
                    .Q(*at(gw * 0.36, 14), *at(12, 12)).Z())
            pic.path(wing, fill=pic.tone(fam), **pic.ink())
            pic.path(Path().M(*at(16, -8)).Q(*at(gw * 0.5, -12), *at(gw * 0.86, -36)), **pic.outline(3, WHITE))
            pic.polyline([at(gw * 0.6, -20), at(gw * 0.74, -18)], **pic.detail(fam.dark))
            pic.polyline([at(gw * 0.42, -6), at(gw * 0.56, -4)], **pic.detail(fam.dark))
    pic.rect(CX - 15, y - 12, 30, 24, r=10, fill=pic.tone(fam), **pic.ink())
    if sword.gems:
        with pic.placed(CX, y):
            round_gem(pic, 8 + (index - 6) * 0.35, sword.gems)
    else:
        pic.rect(CX - 9, y - 8, 18, 5, r=2.5, fill=WHITE, fill_opacity=0.5)


def _draw_grip(pic, sword):
    grip = sword.grip
    pic.rect(CX - 9, GRIP_TOP - 4, 18, GRIP_BOTTOM - GRIP_TOP + 8, r=6, fill=pic.tone_across(grip), **pic.ink())
    for y in range(GRIP_TOP + 4, GRIP_BOTTOM, 9):
        pic.line(CX - 8, y + 4, CX + 8, y - 2, **pic.detail(grip.dark))


def _draw_pommel(pic, sword, index):
    fam = sword.guard
    y = GRIP_BOTTOM + 10
    if sword.pommel == "spike":
        pic.polygon([(CX, y + 16), (CX - 13, y), (CX, y - 12), (CX + 13, y)], fill=pic.tone(fam), **pic.ink())
        pic.circle(CX, y, 5, fill=WHITE, fill_opacity=0.6)
        return
    r = 11 + min(index, 12) * 0.25
    pic.circle(CX, y, r, fill=pic.orb(fam), **pic.ink())
    if sword.pommel == "gem" and sword.gems:
        with pic.placed(CX, y):
            round_gem(pic, r * 0.55, sword.gems)
    else:
        pic.shine(CX - r * 0.35, y - r * 0.4, r * 0.32, r * 0.18)


def sword(index):
    spec = SWORDS[index]
    pic = Picture(WIDTH, HEIGHT)
    length, width = _length(index), _width(index)
    if spec.aura:
        # Overlapping round glows, because the rasteriser draws every radial gradient as a circle.
        steps = 4
        for i in range(steps):
            y = BLADE_BASE - length * (0.12 + 0.76 * i / (steps - 1))
            pic.glow(CX, y, 58, spec.aura, 0.6)
    _draw_blade(pic, spec, length, width)
    if index >= 14:
        with pic.placed(CX, BLADE_BASE - 26):
            cut_gem(pic, width * 0.62, width * 0.56, spec.gems)
    _draw_grip(pic, spec)
    _draw_guard(pic, spec, index)
    _draw_pommel(pic, spec, index)
    if spec.aura:
        tip = BLADE_BASE - length
        count = 1 + (index - 9) // 2
        spots = [(CX + 30, tip + 36), (CX - 32, tip + length * 0.45), (CX + 34, tip + length * 0.7),
                 (CX - 30, tip + 14)]
        for i, (x, y) in enumerate(spots[:count]):
            sparkle(pic, x, y, 11 - i)
    return pic


def pictures():
    for index in SWORDS:
        yield f"weapons/{index}", sword(index)
