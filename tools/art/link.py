"""The link mode's board and stage: the board's squares, their highlight and the stones that block
them, the board's frame, the fight's gate and ground, the red power bar of the boss and the round
frames of the two avatars."""

import random

from palette import (INK, LINE, DETAIL, WHITE, RED, GREEN, LEAF, SAND, STONE, ROCK, WOOD, GOLD, SLATE, FRAME,
                     PAPER, STEEL)
from svgkit import Picture, Path
from ui import _bar_fill

NOTES = {
    "link/cell": "one square of the board, under its soldier",
    "link/cell-glow": "the square's highlight, white so the game can tint it (orange for a start cell, "
                      "cyan when chosen)",
    "link/stone-0": "a blocked square: a boulder (stone-1 a bush, stone-2 a wall of bricks)",
    "link/door": "one half of the gate between the armies; the right half is the same picture mirrored",
    "link/bar-fill-red": "the boss's power bar",
}

SQUARE = 150
INSET = 8


def _pebbles(pic, seed, count, box, size, opacity):
    """Little sand-coloured stones scattered over `box` (x0, y0, x1, y1)."""
    rng = random.Random(seed)
    for _ in range(count):
        x, y = rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3])
        pic.ellipse(x, y, rng.uniform(*size), rng.uniform(size[0] / 2, size[1] / 2.5), fill=SAND.dark,
                    fill_opacity=opacity)


def _cell():
    pic = Picture(SQUARE, SQUARE)
    pic.rect(INSET, INSET + 4, SQUARE - 2 * INSET, SQUARE - 2 * INSET, r=22, fill=SAND.dark, **pic.ink())
    pic.rect(INSET, INSET, SQUARE - 2 * INSET, SQUARE - 2 * INSET - 4, r=22,
             fill=pic.linear([(0, SAND.light), (0.6, SAND.base), (1, SAND.base)]), **pic.ink())
    pic.rect(INSET + 12, INSET + 8, SQUARE - 2 * INSET - 24, 8, r=4, fill=WHITE, fill_opacity=0.55)
    _pebbles(pic, 5, 5, (30, 60, 120, 125), (3, 6), 0.55)
    return pic


def _cell_glow():
    pic = Picture(SQUARE, SQUARE)
    pic.rect(INSET - 2, INSET - 2, SQUARE - 2 * INSET + 4, SQUARE - 2 * INSET + 4, r=24, fill=WHITE,
             fill_opacity=0.55, stroke=WHITE, stroke_width=9, stroke_linejoin="round")
    pic.rect(INSET + 10, INSET + 10, SQUARE - 2 * INSET - 20, SQUARE - 2 * INSET - 20, r=16, fill="none",
             stroke=WHITE, stroke_width=3, stroke_opacity=0.8)
    return pic


def _ground_square(pic):
    pic.rect(INSET, INSET + 4, SQUARE - 2 * INSET, SQUARE - 2 * INSET, r=22, fill=LEAF.dark, **pic.ink())
    pic.rect(INSET, INSET, SQUARE - 2 * INSET, SQUARE - 2 * INSET - 4, r=22,
             fill=pic.linear([(0, LEAF.light), (1, LEAF.base)]), **pic.ink())
    for x, y in ((34, 40), (112, 36), (40, 118), (116, 112)):
        pic.path(Path().M(x - 6, y + 4).L(x - 2, y - 6).L(x + 1, y + 3).L(x + 5, y - 5).L(x + 7, y + 4),
                 fill="none", **pic.ink(DETAIL, LEAF.dark))


def _stone_tile(shadow_y, shadow_rx, shadow_ry):
    """A grass square with the contact shadow of what blocks it."""
    pic = Picture(SQUARE, SQUARE)
    _ground_square(pic)
    pic.shadow(75, shadow_y, shadow_rx, shadow_ry)
    return pic


def _boulder():
    pic = _stone_tile(118, 46, 10)
    rock = Path().M(30, 112).C(22, 80, 40, 44, 72, 40).C(104, 36, 128, 66, 122, 100).C(120, 114, 108, 120, 90, 120) \
        .L(46, 120).C(38, 120, 32, 118, 30, 112).Z()
    pic.path(rock, fill=pic.radial([(0, STONE.light), (0.55, STONE.base), (1, STONE.dark)], cx=36, cy=30, r=80),
             **pic.ink())
    pic.path(Path().M(70, 58).Q(84, 72, 78, 92), **pic.outline(DETAIL, STONE.dark))
    pic.path(Path().M(100, 84).Q(92, 100, 104, 110), **pic.outline(DETAIL, STONE.dark))
    pic.shine(56, 58, 12, 7)
    return pic


def _bush():
    pic = _stone_tile(120, 50, 9)
    pic.blob([(52, 92, 28), (78, 70, 32), (104, 90, 28), (76, 104, 26)], pic.linear([(0, GREEN.light),
                                                                                    (1, GREEN.dark)]))
    for x, y in ((62, 80), (92, 76), (80, 100)):
        pic.circle(x, y, 6, fill=RED.base, **pic.ink(DETAIL))
        pic.circle(x - 2, y - 2, 2, fill=WHITE, fill_opacity=0.7)
    pic.shine(66, 56, 12, 6)
    return pic


def _wall():
    pic = _stone_tile(124, 54, 8)
    pic.rect(22, 34, 106, 88, r=10, fill=pic.tone(ROCK), **pic.ink())
    for row, y in enumerate((56, 78, 100)):
        pic.line(24, y, 126, y, **pic.ink(DETAIL))
        for x in ((58, 92) if row % 2 == 0 else (40, 75, 110)):
            pic.line(x, y, x, y + 22 if y < 100 else y + 20, **pic.ink(DETAIL))
    for x in (58, 92):
        pic.line(x, 36, x, 56, **pic.ink(DETAIL))
    pic.rect(30, 40, 48, 8, r=4, fill=WHITE, fill_opacity=0.45)
    return pic


def _door():
    pic = Picture(160, 250)
    pic.shadow(80, 242, 70, 8)
    pic.rect(10, 10, 140, 232, r=16, fill=pic.tone_across(WOOD), **pic.ink())
    for x in (46, 80, 114):
        pic.line(x, 14, x, 238, **pic.ink(DETAIL, WOOD.dark))
    for y in (50, 200):
        pic.rect(6, y - 12, 148, 24, r=6, fill=pic.tone(STEEL), **pic.ink())
        for x in (24, 80, 136):
            pic.circle(x, y, 5, fill=SLATE.base)
    pic.circle(128, 126, 11, fill=pic.orb(GOLD), **pic.ink(DETAIL))
    pic.rect(22, 18, 8, 200, r=4, fill=WHITE, fill_opacity=0.35)
    return pic


def _ground():
    pic = Picture(1400, 120)
    pic.rect(0, 20, 1400, 100, fill=pic.linear([(0, SAND.base), (1, SAND.dark)]))
    pic.rect(0, 14, 1400, 16, fill=LEAF.base)
    pic.line(0, 20, 1400, 20, **pic.ink())
    _pebbles(pic, 11, 28, (10, 50, 1390, 110), (6, 14), 0.6)
    return pic


def _board():
    pic = Picture(860, 980)
    pic.rect(6, 12, 848, 962, r=56, fill=FRAME.dark, **pic.ink())
    pic.rect(6, 6, 848, 950, r=56, fill=pic.linear([(0, WOOD.light), (0.1, WOOD.base), (1, WOOD.dark)]), **pic.ink())
    pic.rect(30, 30, 800, 902, r=36, fill=pic.linear([(0, PAPER.dark), (1, PAPER.base)]), **pic.ink())
    pic.rect(50, 14, 760, 10, r=5, fill=WHITE, fill_opacity=0.4)
    return pic


def _avatar_back():
    pic = Picture(130, 130)
    pic.circle(65, 65, 58, fill=pic.radial([(0, PAPER.light), (1, PAPER.dark)]))
    return pic


def _avatar_frame():
    pic = Picture(130, 130)
    # a ring: the frame's body as a thick stroke, inked on both edges
    pic.circle(65, 65, 58, fill="none", stroke=INK, stroke_width=18 + 2 * LINE)
    pic.circle(65, 65, 58, fill="none", stroke=GOLD.base, stroke_width=18)
    pic.path(Path().M(20, 40).A(52, 52, 0, 0, 1, 90, 12), fill="none", stroke=WHITE, stroke_width=5,
             stroke_opacity=0.55, stroke_linecap="round")
    return pic


def pictures():
    yield "link/cell", _cell()
    yield "link/cell-glow", _cell_glow()
    yield "link/stone-0", _boulder()
    yield "link/stone-1", _bush()
    yield "link/stone-2", _wall()
    yield "link/door", _door()
    yield "link/ground", _ground()
    yield "link/board", _board()
    yield "link/avatar-back", _avatar_back()
    yield "link/avatar-frame", _avatar_frame()
    yield "link/bar-fill-red", _bar_fill(RED)
