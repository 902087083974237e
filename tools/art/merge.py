"""The merge mode's playfield: the meadow behind the board, the board's wooden frame and the cells
of its two halves (the enemy's in red, the player's in blue)."""

import random

from palette import INK, DETAIL, WHITE, RED, BLUE, WOOD, LEAF, STALK, CYAN, SAND
from svgkit import Picture
from parts import panel

NOTES = {
    "merge/board": "the frame of the merge board; the cells sit inside it",
    "merge/cell-red": "a cell of the enemy's half of the merge board (cell-blue: the player's)",
}


def _background():
    pic = Picture(1080, 1920)
    pic.rect(0, 0, 1080, 1920, fill=pic.linear([(0, CYAN.light), (0.16, CYAN.base), (0.2, LEAF.light), (1, STALK.dark)]))
    pic.rect(0, 360, 1080, 1560, fill=pic.linear([(0, LEAF.base), (1, STALK.dark)]))
    pic.path("M0 380 Q270 330 540 370 Q810 410 1080 360 L1080 400 L0 400 Z", fill=LEAF.light)
    rng = random.Random(22)
    for _ in range(70):
        x, y = rng.uniform(20, 1060), rng.uniform(420, 1900)
        size = rng.uniform(10, 22)
        pic.path(f"M{x - size:.1f} {y:.1f} Q{x - size * 0.3:.1f} {y - size * 1.4:.1f} {x:.1f} {y - size * 1.8:.1f} "
                 f"Q{x + size * 0.2:.1f} {y - size:.1f} {x + size:.1f} {y:.1f} Z", fill=STALK.dark, fill_opacity=0.55)
    for _ in range(14):
        x, y = rng.uniform(40, 1040), rng.uniform(480, 1880)
        pic.circle(x, y, 7, fill=SAND.light, **pic.ink(DETAIL))
    return pic


def _board():
    pic = Picture(970, 1150)
    pic.rect(14, 22, 942, 1120, r=54, fill=INK, fill_opacity=0.22)
    panel(pic, 6, 6, 958, 1132, 52, WOOD, lip=22)
    pic.rect(34, 34, 902, 1066, r=32, fill=WOOD.dark, **pic.ink(DETAIL))
    pic.line(40, 567, 930, 567, stroke=SAND.light, stroke_width=10, stroke_linecap="round", stroke_dasharray="26 18")
    return pic


def _cell(family):
    pic = Picture(180, 180)
    pic.rect(6, 10, 168, 164, r=26, fill=family.dark, **pic.ink())
    pic.rect(6, 6, 168, 156, r=26, fill=pic.linear([(0, family.light), (0.6, family.base), (1, family.base)]),
             fill_opacity=0.85, **pic.ink())
    pic.rect(26, 18, 128, 22, r=11, fill=WHITE, fill_opacity=0.35)
    pic.ellipse(90, 128, 52, 16, fill=INK, fill_opacity=0.22)
    return pic


def pictures():
    yield "merge/background", _background()
    yield "merge/board", _board()
    yield "merge/cell-red", _cell(RED)
    yield "merge/cell-blue", _cell(BLUE)
