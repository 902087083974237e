"""The arena: its ground, the point badges over the two teams, and the clash where they meet.

The ground keeps the level backgrounds' layering (sky, a far wall, the floor the figures stand on)
with the arena's own sand ring in the middle of the screen, where the teams fight.
"""

import math
import random

from palette import (INK, LINE, DETAIL, WHITE, BLUE, RED, GOLD, FIRE, SAND, SANDSTONE, DOORWAY, STONE, CYAN)
from svgkit import Picture, Path, star_points, ring_points
from parts import panel, skull, sparkle

W, H = 1080, 1920
WALL_TOP, WALL_FOOT = 430, 860
RING_Y = 1070  # the feet line of both teams on the screen

NOTES = {
    "arena/ground": "the whole screen behind the arena battle; the teams stand on the ring's middle line",
    "arena/badge-player": "the arena point over the player's team; the number goes right of the emblem",
    "arena/badge-enemy": "a formation's point over the enemy team",
    "arena/clash": "turns between the teams while they trade blows",
}


def _sky(pic):
    pic.rect(0, 0, W, WALL_FOOT, fill=pic.linear_at([(0, CYAN.dark), (0.5, BLUE.light), (1, CYAN.light)], 0, 0, 0,
                                                    WALL_FOOT))
    rng = random.Random(23)
    for _ in range(5):
        x, y, size = rng.uniform(80, W - 80), rng.uniform(110, 330), rng.uniform(50, 90)
        circles = [(x - size * 0.55, y + size * 0.1, size * 0.42), (x, y - size * 0.15, size * 0.55),
                   (x + size * 0.5, y + size * 0.05, size * 0.4)]
        pic.blob(circles, WHITE, CYAN.base, LINE)


def _wall(pic):
    tone = SANDSTONE
    pic.rect(-10, WALL_TOP, W + 20, WALL_FOOT - WALL_TOP, fill=pic.linear_at(
        [(0, tone.light), (0.45, tone.base), (1, tone.dark)], 0, WALL_TOP, 0, WALL_FOOT), **pic.ink(LINE, tone.dark))
    # Two rows of arches, the stands of the crowd.
    for row, (top, height, count) in enumerate(((WALL_TOP + 40, 120, 9), (WALL_TOP + 220, 150, 7))):
        step = W / count
        for i in range(count):
            cx = step * (i + 0.5)
            half = step * 0.3
            arch = (Path().M(cx - half, top + height).L(cx - half, top + half)
                    .A(half, half, 0, 0, 1, cx + half, top + half).L(cx + half, top + height).Z())
            pic.path(arch, fill=pic.linear([(0, DOORWAY.dark), (1, DOORWAY.base)]), **pic.ink(DETAIL, tone.dark))
            if row == 0:
                for k in range(3):
                    pic.circle(cx - half * 0.55 + k * half * 0.55, top + height - 22, half * 0.24,
                               fill=(RED.base, GOLD.base, BLUE.base)[(i + k) % 3], fill_opacity=0.85)
    pic.rect(-10, WALL_TOP - 18, W + 20, 36, r=10, fill=pic.tone(STONE), **pic.ink(LINE, STONE.dark))
    # The two sides' banners.
    for side, family in ((-1, BLUE), (1, RED)):
        for k in range(2):
            x = W / 2 + side * (160 + k * 250)
            banner = Path().M(x - 46, WALL_TOP + 10).L(x + 46, WALL_TOP + 10).L(x + 46, WALL_TOP + 190).L(
                x, WALL_TOP + 160).L(x - 46, WALL_TOP + 190).Z()
            pic.path(banner, fill=pic.tone(family), **pic.ink(LINE, family.dark))
            pic.polygon(star_points(x, WALL_TOP + 80, 24, 11), fill=pic.tone(GOLD), **pic.detail(family.dark))
    pic.rect(-10, WALL_FOOT - 40, W + 20, 40, fill=tone.dark, fill_opacity=0.55)


def _floor(pic):
    pic.rect(0, WALL_FOOT, W, H - WALL_FOOT, fill=pic.linear_at(
        [(0, SAND.dark), (0.2, SAND.base), (0.7, SAND.base), (1, SAND.dark)], 0, WALL_FOOT, 0, H))
    pic.line(-10, WALL_FOOT, W + 10, WALL_FOOT, **pic.ink())
    # The ring the teams meet in, and each side's mark.
    pic.ellipse(W / 2, RING_Y, 500, 190, fill=SAND.light, fill_opacity=0.55, **pic.ink(DETAIL, SAND.dark))
    pic.ellipse(W / 2, RING_Y, 430, 150, fill="none", stroke=WHITE, stroke_opacity=0.7, stroke_width=8,
                stroke_dasharray="26 20", stroke_linecap="round")
    for side, family in ((-1, BLUE), (1, RED)):
        pic.ellipse(W / 2 + side * 290, RING_Y + 6, 120, 38, fill=family.base, fill_opacity=0.28,
                    **pic.ink(DETAIL, family.dark))
    pic.line(W / 2, RING_Y - 150, W / 2, RING_Y + 150, stroke=WHITE, stroke_opacity=0.6, stroke_width=8,
             stroke_linecap="round")
    rng = random.Random(5)
    for _ in range(40):
        x, y = rng.uniform(20, W - 20), rng.uniform(WALL_FOOT + 30, H - 20)
        if abs((x - W / 2) / 520) ** 2 + abs((y - RING_Y) / 210) ** 2 < 1:
            continue
        r = rng.uniform(6, 16)
        pic.ellipse(x, y, r * 1.4, r, fill=SANDSTONE.base, **pic.ink(DETAIL, SANDSTONE.dark))


def _ground():
    pic = Picture(W, H)
    _sky(pic)
    _wall(pic)
    _floor(pic)
    return pic


def _badge(family, emblem):
    pic = Picture(250, 120)
    panel(pic, 34, 18, 210, 90, 40, family, lip=12)
    pic.circle(56, 60, 50, fill=family.dark, **pic.ink())
    pic.circle(56, 56, 48, fill=pic.orb(family), **pic.ink())
    with pic.placed(56, 56):
        emblem(pic)
    return pic


def _sword_emblem(pic):
    blade = [(-6, 24), (-6, -30), (0, -40), (6, -30), (6, 24)]
    pic.polygon(blade, fill=pic.tone_across(STONE), **pic.ink(DETAIL * 1.3))
    pic.rect(-22, 20, 44, 10, r=5, fill=pic.tone(GOLD), **pic.ink(DETAIL * 1.3))
    pic.rect(-5, 30, 10, 14, r=3, fill=pic.tone(RED), **pic.ink(DETAIL * 1.3))
    pic.line(-1, -28, -1, 16, stroke=WHITE, stroke_opacity=0.7, stroke_width=3, stroke_linecap="round")


def _skull_emblem(pic):
    skull(pic, 64)


def _clash():
    pic = Picture(240, 240)
    c = 120
    pic.glow(c, c, 118, FIRE.light, 0.8)
    pic.polygon(star_points(c, c, 110, 52, count=9), fill=pic.radial([(0, FIRE.light), (0.55, FIRE.base),
                                                                    (1, FIRE.dark)]), **pic.ink())
    pic.polygon(star_points(c, c, 62, 30, count=7, start=-70), fill=pic.radial([(0, WHITE), (1, GOLD.light)]),
                **pic.detail(FIRE.dark))
    for x, y, r in ((c - 34, c - 30, 16), (c + 40, c + 18, 11), (c + 12, c - 46, 8)):
        sparkle(pic, x, y, r)
    return pic


def pictures():
    yield "arena/ground", _ground()
    yield "arena/badge-player", _badge(BLUE, _sword_emblem)
    yield "arena/badge-enemy", _badge(RED, _skull_emblem)
    yield "arena/clash", _clash()
